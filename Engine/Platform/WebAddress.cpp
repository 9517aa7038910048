// The web-address check shared by OpenURL and the settings loader.
#include "Engine/Platform/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {
// Decides by text alone, with no lookup, whether an address is an http or https one with a usable
// host. IsWebAddress refuses characters outside printable ASCII, strips the scheme and cuts the
// rest at the first path, query or fragment mark. What remains goes to IsValidAuthority, which
// splits host from port and has IsValidPort check the port.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           // Only the text is lowered, so the prefix must be passed in lower case.
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsValidPort(std::string_view port) {
  // At most five digits keeps the sum below within 99999, so it cannot overflow; "host:" with
  // nothing after the colon is refused.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  int value = 0;
  for (char c : port) value = value * 10 + (c - '0');
  return value <= 65535;
}

bool IsValidAuthority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  bool hasPort = false;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    // In "[]" the closing bracket is at 1, so close < 2 refuses an empty address.
    if (close == std::string_view::npos || close < 2) return false;
    const auto inside = authority.substr(1, close - 1);
    if (!std::all_of(inside.begin(), inside.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        }))
      return false;
    const auto after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      hasPort = true;
      port = after.substr(1);
    }
    return !hasPort || IsValidPort(port);
  }
  // Splitting at the first colon also refuses user info: "user:pw@host" leaves "pw@host" as the
  // port, and in "user@host" the '@' is no name character.
  if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    hasPort = true;
  }
  if (host.empty() || !std::all_of(host.begin(), host.end(), IsNameChar)) return false;
  return !hasPort || IsValidPort(port);
}
} // namespace

bool IsWebAddress(std::string_view address) {
  if (!std::all_of(address.begin(), address.end(), [](char c) { return c > 0x20 && c < 0x7f; }))
    return false;
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) rest = address.substr(8);
  else if (StartsWithNoCase(address, "http://")) rest = address.substr(7);
  else return false;
  // With none of these marks, end is npos and substr keeps the whole rest.
  const auto end = rest.find_first_of("/?#");
  return IsValidAuthority(rest.substr(0, end));
}

} // namespace Engine
