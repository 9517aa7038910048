// The number-text cache and the delimiter cuts, on whole UTF-8 characters.
#include "Framework/StringHelper.h"

std::unordered_map<int, std::string>& StringHelper::MapNumber() {
  static std::unordered_map<int, std::string> s_MapNumber;
  return s_MapNumber;
}

const std::string& StringHelper::GetNumber(int number) {
  auto& map = MapNumber();
  auto it = map.find(number);
  if (it == map.end()) it = map.emplace(number, std::to_string(number)).first;
  return it->second;
}

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the last UTF-8 character of `text` (not empty); a stray
// continuation byte counts as a character of its own.
std::size_t LastCharacterSize(std::string_view text) {
  std::size_t size = 1;
  while (size < text.size() && size < 4 && IsContinuationByte(text[text.size() - size])) ++size;
  return IsContinuationByte(text[text.size() - size]) ? 1 : size;
}

// Bytes of the first UTF-8 character of `text` (not empty).
std::size_t FirstCharacterSize(std::string_view text) {
  std::size_t size = 1;
  while (size < text.size() && size < 4 && IsContinuationByte(text[size])) ++size;
  return size;
}
} // namespace

std::string StringHelper::RemoveBetweenString(std::string_view input, std::string_view start,
                                              std::string_view end) {
  if (start.empty() || end.empty()) return std::string(input);
  const std::size_t s = input.find(start);
  const std::size_t e = input.rfind(end);
  if (s == std::string_view::npos || e == std::string_view::npos) return std::string(input);
  const std::size_t a = s + start.size();
  if (e <= a) return std::string(input);
  // Whole characters: the last one of `start` through the first one of `end`.
  const std::size_t from = a - LastCharacterSize(start);
  const std::size_t to = e + FirstCharacterSize(end);
  std::string out(input);
  out.erase(from, to - from);
  return out;
}

std::string StringHelper::RemoveBetweenParenthesis(std::string_view input) {
  return RemoveBetweenString(input, "(", ")");
}

std::string StringHelper::GetBetweenString(std::string_view input, std::string_view start,
                                           std::string_view end) {
  if (start.empty() || end.empty()) return {};
  const std::size_t s = input.find(start);
  if (s == std::string_view::npos) return {};
  const std::size_t e = input.find(end, s + start.size());
  if (e == std::string_view::npos) return {};
  return std::string(input.substr(s, e + end.size() - s));
}
