// Text helpers: cached integer texts (one string per number for the whole
// run, so per-frame counters allocate nothing) and cutting or taking the text
// between two delimiters (ordinal matching, cutting on whole UTF-8
// characters).
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

class StringHelper {
public:
  StringHelper() = delete;

  // Decimal text of `number`; equal numbers give the very same string.
  static const std::string& GetNumber(int number);

  // Removes from the last character of the first `start` through the first
  // character of the last `end`. Unchanged when either is missing or empty,
  // or when `end` does not come after `start`.
  static std::string RemoveBetweenString(std::string_view input, std::string_view start,
                                         std::string_view end);
  // RemoveBetweenString(input, "(", ")"): "Gold (x2)" gives "Gold ".
  static std::string RemoveBetweenParenthesis(std::string_view input);
  // The first `start` through the first `end` after it, both included; empty
  // when either is missing or empty.
  static std::string GetBetweenString(std::string_view input, std::string_view start, std::string_view end);

private:
  static std::unordered_map<int, std::string>& MapNumber();
};
