// What the web build's C++ library (libc++ 14) lacks of the C++20 that the
// engine uses: std::bit_cast, and std::from_chars and std::to_chars for
// floating point. Included
// first in every file of the web build, and written to give the standard
// calls' texts: from_chars takes no leading space, '+' or hexadecimal prefix
// and leaves the value alone when the text is no number or out of range;
// to_chars writes the shortest text that reads back as the same value (fixed
// or scientific, whichever is shorter, fixed on a tie), or printf's text for a
// given precision. The C library (C locale only on the web) does the digits.
#pragma once
#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

template <class Real, Real (*Convert)(const char*, char**)>
inline from_chars_result WebFromChars(const char* first, const char* last, Real& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  std::string text(first, last);
  const std::size_t digitsAt = static_cast<std::size_t>(p - first);
  if (text.size() > digitsAt + 1 && text[digitsAt] == '0' && (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X'))
    text.resize(digitsAt + 1); // "0x1p3" reads as 0, as from_chars does
  char* end = nullptr;
  errno = 0;
  const Real parsed = Convert(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return WebFromChars<double, &std::strtod>(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return WebFromChars<float, &std::strtof>(first, last, value);
}

// The shortest digits that read back as `value` (finite, > 0): "d.ddd" and the
// decimal exponent, from printf's correctly rounded scientific texts.
template <class Real, Real (*Convert)(const char*, char**)>
inline void WebShortestDigits(Real value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = sizeof(Real) == 4 ? 9 : 17;
  char text[64];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    if (Convert(text, nullptr) == value || precision == kMaxDigits) break;
  }
  const char* e = std::strchr(text, 'e');
  digits.clear();
  for (const char* c = text; c != e; ++c)
    if (*c != '.') digits += *c;
  exponent = std::atoi(e + 1);
}

template <class Real, Real (*Convert)(const char*, char**)>
inline to_chars_result WebToChars(char* first, char* last, Real value) {
  std::string out;
  if (std::signbit(value)) out += '-';
  const Real magnitude = std::fabs(value);
  if (std::isnan(value)) out += "nan";
  else if (std::isinf(value)) out += "inf";
  else if (magnitude == 0) out += '0';
  else {
    std::string digits;
    int exponent = 0;
    WebShortestDigits<Real, Convert>(magnitude, digits, exponent);
    const int count = static_cast<int>(digits.size());
    char expText[16];
    std::snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    scientific += expText;
    std::string fixed;
    if (exponent >= count - 1) {
      // An integer: its exact digits (as close as a text of that length gets).
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
      fixed = whole;
    } else if (exponent >= 0) {
      fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
      fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    out += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (out.size() > static_cast<std::size_t>(last - first)) return {last, errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  return WebToChars<double, &std::strtod>(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return WebToChars<float, &std::strtof>(first, last, value);
}
// printf's text for the given precision ("%.*e", "%.*f" or "%.*g").
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* pattern = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
  const int size = std::snprintf(nullptr, 0, pattern, precision, value);
  if (size < 0 || size > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, precision, value);
  std::memcpy(first, text.data(), static_cast<std::size_t>(size));
  return {first + size, errc{}};
}

} // namespace std
#endif
