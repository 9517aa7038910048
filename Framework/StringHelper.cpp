// The number-text cache and the delimiter cuts.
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

std::string StringHelper::RemoveBetweenString(std::string_view input, std::string_view start,
                                              std::string_view end) {
  if (start.empty() || end.empty()) return std::string(input);
  const std::size_t s = input.find(start);
  const std::size_t e = input.rfind(end);
  if (s == std::string_view::npos || e == std::string_view::npos) return std::string(input);
  const std::size_t a = s + start.size();
  if (e <= a) return std::string(input);
  std::string out(input);
  out.erase(a - 1, e - (a - 1) + 1);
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
