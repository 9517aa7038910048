// Checks a web address before it is opened or requested: an absolute http or
// https address with a host, printable ASCII only.
#pragma once
#include <string_view>

namespace Engine {

// True for "http://host[:port][/path][?query][#fragment]" and the same with
// https (scheme in any case). The host is a name, an IPv4 address or a
// bracketed IPv6 address; user info, spaces and control characters are refused.
bool IsWebAddress(std::string_view address);

} // namespace Engine
