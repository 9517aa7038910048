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
  // A zero-ended copy for strtod: on the stack for any usual number.
  std::size_t size = static_cast<std::size_t>(last - first);
  const std::size_t digitsAt = static_cast<std::size_t>(p - first);
  if (size > digitsAt + 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    size = digitsAt + 1; // "0x1p3" reads as 0, as from_chars does
  char small[128];
  std::string large;
  char* text = small;
  if (size >= sizeof small) {
    large.assign(first, size);
    text = large.data();
  } else {
    std::memcpy(small, first, size);
    small[size] = '\0';
  }
  char* end = nullptr;
  errno = 0;
  const Real parsed = Convert(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  const char* stop = first + (end - text);
  // strtod reports a subnormal result as a range error too; it is a value.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, errc::result_out_of_range};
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

// The shortest digits that read back as `value` (finite, > 0) into `digits`
// (no point) and the decimal exponent, from printf's correctly rounded
// scientific texts; nothing is allocated.
template <class Real, Real (*Convert)(const char*, char**)>
inline int WebShortestDigits(Real value, char (&digits)[32], int& exponent) {
  constexpr int kMaxDigits = sizeof(Real) == 4 ? 9 : 17;
  char text[48];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
    if (Convert(text, nullptr) == value) break;
  }
  const char* e = std::strchr(text, 'e');
  int count = 0;
  for (const char* c = text; c != e; ++c)
    if (*c != '.') digits[count++] = *c;
  exponent = std::atoi(e + 1);
  return count;
}

template <class Real, Real (*Convert)(const char*, char**)>
inline to_chars_result WebToChars(char* first, char* last, Real value) {
  char text[64]; // the longest: "-" and 17 digits with point and exponent, or 22 integer digits
  int size = 0;
  auto put = [&](const char* from, int n) {
    std::memcpy(text + size, from, static_cast<std::size_t>(n));
    size += n;
  };
  if (std::signbit(value)) put("-", 1);
  const Real magnitude = std::fabs(value);
  if (std::isnan(value)) put("nan", 3);
  else if (std::isinf(value)) put("inf", 3);
  else if (magnitude == 0) put("0", 1);
  else {
    char digits[32];
    int exponent = 0;
    const int count = WebShortestDigits<Real, Convert>(magnitude, digits, exponent);
    const int expDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificSize = count + (count > 1 ? 1 : 0) + 2 + expDigits;
    const int fixedSize = exponent >= count - 1 ? exponent + 1 : exponent >= 0 ? count + 1 : count + 1 - exponent;
    if (fixedSize <= scientificSize) {
      if (exponent >= count - 1) {
        // An integer: its exact digits (as close as a text of that length gets).
        size += std::snprintf(text + size, sizeof text - static_cast<std::size_t>(size), "%.0f",
                              static_cast<double>(magnitude));
      } else if (exponent >= 0) {
        put(digits, exponent + 1);
        put(".", 1);
        put(digits + exponent + 1, count - exponent - 1);
      } else {
        put("0.", 2);
        for (int i = 0; i < -exponent - 1; ++i) put("0", 1);
        put(digits, count);
      }
    } else {
      put(digits, 1);
      if (count > 1) {
        put(".", 1);
        put(digits + 1, count - 1);
      }
      size += std::snprintf(text + size, sizeof text - static_cast<std::size_t>(size), "e%c%0*d",
                            exponent < 0 ? '-' : '+', expDigits, std::abs(exponent));
    }
  }
  if (size > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(size));
  return {first + size, errc{}};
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
  if (size < last - first) { // room for printf's closing zero
    std::snprintf(first, static_cast<std::size_t>(size) + 1, pattern, precision, value);
    return {first + size, errc{}};
  }
  char text[512];
  if (size >= static_cast<int>(sizeof text)) return {last, errc::value_too_large};
  std::snprintf(text, sizeof text, pattern, precision, value);
  std::memcpy(first, text, static_cast<std::size_t>(size));
  return {first + size, errc{}};
}

} // namespace std
#endif
