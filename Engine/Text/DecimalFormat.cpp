// Display digits from std::to_chars (correctly rounded to 15 or 7 significant
// digits), then decimal rounding on those digits and the pattern layout.
#include "Engine/Text/DecimalFormat.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Engine::DecimalFormat {
namespace {

// A finite number as 0.d1d2d3... x 10^scale; no digits means zero.
struct Digits {
  bool negative = false;
  std::string digits; // no leading and no trailing zeros
  int scale = 0;
};

template <class T> Digits DisplayDigits(T value, int significant) {
  Digits d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, significant - 1)
                       .ptr;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
  d.scale = (text[e + 1] == '-' ? -exponent : exponent) + 1;
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

// Keeps the first `count` digits, rounding half away from zero on the next.
void KeepDigits(Digits& d, int count) {
  if (count >= static_cast<int>(d.digits.size())) return;
  if (count < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  d.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
      d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
}

char DigitAt(const Digits& d, int position) { // position 0 is the first digit after 0.
  return position >= 0 && position < static_cast<int>(d.digits.size())
             ? d.digits[static_cast<std::size_t>(position)]
             : '0';
}

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

struct Layout {
  std::size_t point = std::string_view::npos;
  int integerSlots = 0;
  int minInteger = 0;
  int maxDecimals = 0;
  int minDecimals = 0;
};

Layout ReadPattern(std::string_view pattern) {
  Layout layout;
  bool zeroSeen = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const bool exponent = (c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                          std::string_view("0+-").find(pattern[i + 1]) != std::string_view::npos;
    if (exponent || std::string_view(",%;'\"\\").find(c) != std::string_view::npos)
      throw std::invalid_argument("DecimalFormat: unsupported character in pattern \"" +
                                  std::string(pattern) + "\"");
    if (c == '.') {
      if (layout.point != std::string_view::npos)
        throw std::invalid_argument("DecimalFormat: more than one point in pattern \"" +
                                    std::string(pattern) + "\"");
      layout.point = i;
    } else if (IsPlaceholder(c) && layout.point == std::string_view::npos) {
      ++layout.integerSlots;
      zeroSeen = zeroSeen || c == '0';
      if (zeroSeen) ++layout.minInteger;
    } else if (IsPlaceholder(c)) {
      ++layout.maxDecimals;
      if (c == '0') layout.minDecimals = layout.maxDecimals;
    }
  }
  return layout;
}

template <class T> std::string FormatPattern(T value, std::string_view pattern, int significant) {
  const Layout layout = ReadPattern(pattern);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Digits d = DisplayDigits(value, significant);
  KeepDigits(d, d.scale + layout.maxDecimals);

  std::string whole;
  for (int i = 0; i < d.scale; ++i)
    whole += DigitAt(d, i);
  if (static_cast<int>(whole.size()) < layout.minInteger)
    whole.insert(0, static_cast<std::size_t>(layout.minInteger) - whole.size(), '0');
  std::string fraction;
  for (int i = 0; i < layout.maxDecimals; ++i)
    fraction += DigitAt(d, d.scale + i);
  while (static_cast<int>(fraction.size()) > layout.minDecimals && fraction.back() == '0')
    fraction.pop_back();

  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  const int slots = layout.integerSlots;
  const int count = static_cast<int>(whole.size());
  int slot = 0;    // integer placeholders met so far
  int decimal = 0; // decimal placeholders met so far
  bool afterPoint = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '.') {
      if (slots == 0) out += whole;
      if (!fraction.empty()) out += '.';
      afterPoint = true;
    } else if (IsPlaceholder(c) && !afterPoint) {
      const int fromRight = slots - 1 - slot++;
      if (slot == 1) {
        if (count > fromRight) out.append(whole, 0, static_cast<std::size_t>(count - fromRight));
      } else if (fromRight < count) {
        out += whole[static_cast<std::size_t>(count - 1 - fromRight)];
      }
    } else if (IsPlaceholder(c)) {
      if (decimal < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(decimal)];
      ++decimal;
    } else {
      out += c;
    }
  }
  if (slots == 0 && !afterPoint) out += whole;
  return out;
}

} // namespace

std::string Pattern(double value, std::string_view pattern) { return FormatPattern(value, pattern, 15); }
std::string Pattern(float value, std::string_view pattern) { return FormatPattern(value, pattern, 7); }

std::string Exponent(double value, int decimals, int exponentDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Digits d = DisplayDigits(value, 15);
  KeepDigits(d, decimals + 1);
  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  out += DigitAt(d, 0);
  if (decimals > 0) out += '.';
  for (int i = 1; i <= decimals; ++i)
    out += DigitAt(d, i);
  const int exponent = d.digits.empty() ? 0 : d.scale - 1;
  out += exponent < 0 ? "E-" : "E+";
  out += Padded(exponent < 0 ? -exponent : exponent, exponentDigits);
  return out;
}

std::string Padded(std::int64_t value, int digits) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  std::string out = value < 0 ? "-" : "";
  const auto length = static_cast<int>(end - buffer);
  if (length < digits) out.append(static_cast<std::size_t>(digits - length), '0');
  out.append(buffer, end);
  return out;
}

} // namespace Engine::DecimalFormat
