// Display digits from std::to_chars (correctly rounded to 15 or 7 significant
// digits), then decimal rounding on those digits and the pattern layout,
// written through a sink so that the buffer form allocates nothing.
#include "Engine/Text/DecimalFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Engine::DecimalFormat {
namespace {

// A finite number as 0.d1d2d3... x 10^scale; no digits means zero.
struct Digits {
  bool negative = false;
  char digits[20] = {}; // no leading and no trailing zeros; at most 16 (a carry)
  int count = 0;
  int scale = 0;

  // Positions outside the stored digits read as '0'. That supplies stripped trailing zeros and, at
  // negative positions, the zeros after the point: 0.05 has scale -1, so its decimals are At(-1) =
  // '0' and At(0) = '5'.
  char At(int position) const { return position >= 0 && position < count ? digits[position] : '0'; }
  bool IsZero() const { return count == 0; }
};

template <class T> Digits DisplayDigits(T value, int significant) {
  Digits d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[64];
  // Scientific form gives one digit before the point, hence `significant - 1` after it. 1234.5
  // with 15 digits prints as "1.23450000000000e+03" and ends up as digits 12345 with scale 4.
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                  std::chars_format::scientific, significant - 1)
                        .ptr;
  const char* e = static_cast<const char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(end - buffer)));
  for (const char* c = buffer; c < e; ++c)
    if (*c != '.') d.digits[d.count++] = *c;
  int exponent = 0;
  std::from_chars(e + 2, end, exponent);
  // One more than the printed exponent, since Digits has its point before the first digit, not
  // after it.
  d.scale = (e[1] == '-' ? -exponent : exponent) + 1;
  while (d.count > 0 && d.digits[d.count - 1] == '0')
    --d.count;
  return d;
}

// Keeps the first `count` digits, rounding half away from zero on the next.
void KeepDigits(Digits& d, int count) {
  if (count >= d.count) return;
  // The first digit lies at least one place below the rounding digit, so the value rounds to zero:
  // 0.004 to one decimal has scale -2 and count -1. A count of 0 still rounds, so 0.05 to one
  // decimal becomes 0.1.
  if (count < 0) {
    d.count = 0;
    return;
  }
  const bool up = d.digits[count] >= '5';
  d.count = count;
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[i] == '9')
      d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // Every kept digit was 9, or none was kept, so a 1 goes in front and the scale grows. 9.96
      // to one decimal keeps 99, which turns into 00 and then 100 with scale 2, that is 10.
      std::memmove(d.digits + 1, d.digits, static_cast<std::size_t>(d.count));
      d.digits[0] = '1';
      ++d.count;
      ++d.scale;
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0')
    --d.count;
}

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

struct Layout {
  bool hasPoint = false;
  int integerSlots = 0;
  int minInteger = 0;
  int maxDecimals = 0;
  int minDecimals = 0;
};

// Counts the placeholders in advance, because the layout needs the totals before the first
// character is written. A '#' after an integer '0' counts towards the minimum, as does a '#'
// before a decimal '0': "0.#0" shows at least two decimals.
Layout ReadPattern(std::string_view pattern) {
  Layout layout;
  bool zeroSeen = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // E or e is a literal unless 0, + or - follows it.
    const bool exponent = (c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                          std::string_view("0+-").find(pattern[i + 1]) != std::string_view::npos;
    if (exponent || std::string_view(",%;'\"\\").find(c) != std::string_view::npos)
      throw std::invalid_argument("DecimalFormat: unsupported character in pattern \"" +
                                  std::string(pattern) + "\"");
    if (c == '.') {
      if (layout.hasPoint)
        throw std::invalid_argument("DecimalFormat: more than one point in pattern \"" +
                                    std::string(pattern) + "\"");
      layout.hasPoint = true;
    } else if (IsPlaceholder(c) && !layout.hasPoint) {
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

void PutText(auto& put, std::string_view text) {
  for (const char c : text)
    put(c);
}

// Writes `value` by `pattern` through put(char).
template <class T, class Put>
void WritePattern(T value, std::string_view pattern, int significant, Put& put) {
  // Read first, so a bad pattern throws for NaN and infinities too, and before anything is put.
  const Layout layout = ReadPattern(pattern);
  if (std::isnan(value)) return PutText(put, "NaN");
  if (std::isinf(value)) return PutText(put, value > 0 ? "Infinity" : "-Infinity");
  Digits d = DisplayDigits(value, significant);
  // The scale is the number of integer digits, so this keeps those plus the decimals: 2.675 with
  // "0.##" keeps 3 of 2675 and becomes 268. A carry can raise the scale, so it is read again only
  // after this step.
  KeepDigits(d, d.scale + layout.maxDecimals);

  // The integer digits: the number's own, after zeros that fill the pattern's minimum.
  const int own = d.scale > 0 ? d.scale : 0;
  const int whole = own > layout.minInteger ? own : layout.minInteger;
  // Index 0 is the leftmost digit shown. For 5 with "000", own is 1 and whole is 3, so indexes 0
  // and 1 give fill zeros and index 2 gives the 5.
  const auto wholeDigit = [&](int i) { return i < whole - own ? '0' : d.At(i - (whole - own)); };
  int shownDecimals = layout.maxDecimals;
  // Drops optional zeros from the right: 1.5 with "0.0##" goes from 3 decimals to 1.
  while (shownDecimals > layout.minDecimals && d.At(d.scale + shownDecimals - 1) == '0')
    --shownDecimals;

  // Tested after rounding, so -0.004 with "0.00" reads "0.00". The sign goes before any leading
  // literal.
  if (d.negative && !d.IsZero()) put('-');
  const int slots = layout.integerSlots;
  int slot = 0;    // integer placeholders met so far
  int decimal = 0; // decimal placeholders met so far
  bool afterPoint = false;
  const auto putWhole = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      put(wholeDigit(i));
  };
  for (const char c : pattern) {
    if (c == '.') {
      // Without integer placeholders the integer digits go right before the point: with ".00",
      // 12.5 reads "12.50" and 0.5 reads ".50".
      if (slots == 0) putWhole(0, whole);
      if (shownDecimals > 0) put('.');
      afterPoint = true;
    } else if (IsPlaceholder(c) && !afterPoint) {
      const int fromRight = slots - 1 - slot++;
      if (slot == 1) {
        // 12345 with "# ##0" has 3 placeholders to the right of the first, so the first writes
        // "12" and the rest give "12 345". The range is empty when the number is shorter.
        putWhole(0, whole - fromRight); // and every digit beyond the placeholders
      } else if (fromRight < whole) {
        put(wholeDigit(whole - 1 - fromRight));
      }
    } else if (IsPlaceholder(c)) {
      if (decimal < shownDecimals) put(d.At(d.scale + decimal));
      ++decimal;
    } else {
      put(c);
    }
  }
  if (slots == 0 && !afterPoint) putWhole(0, whole);
}

template <class T> std::string PatternText(T value, std::string_view pattern, int significant) {
  std::string out;
  auto put = [&](char c) { out += c; };
  WritePattern(value, pattern, significant, put);
  return out;
}

} // namespace

std::string Pattern(double value, std::string_view pattern) { return PatternText(value, pattern, 15); }
std::string Pattern(float value, std::string_view pattern) { return PatternText(value, pattern, 7); }

char* PatternTo(char* first, char* last, double value, std::string_view pattern) {
  auto put = [&](char c) {
    // Characters that do not fit are dropped while the pattern runs on, so the result is a prefix
    // of the full text. No terminator is written.
    if (first < last) *first++ = c;
  };
  WritePattern(value, pattern, 15, put);
  return first;
}

std::string Exponent(double value, int decimals, int exponentDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Digits d = DisplayDigits(value, 15);
  KeepDigits(d, decimals + 1);
  std::string out = d.negative && !d.IsZero() ? "-" : "";
  out += d.At(0);
  if (decimals > 0) out += '.';
  for (int i = 1; i <= decimals; ++i)
    out += d.At(i);
  // Zero keeps scale 0, which would otherwise read as exponent -1.
  const int exponent = d.IsZero() ? 0 : d.scale - 1;
  out += exponent < 0 ? "E-" : "E+";
  out += Padded(exponent < 0 ? -exponent : exponent, exponentDigits);
  return out;
}

std::string Padded(std::int64_t value, int digits) {
  // Negated as unsigned, because the smallest int64_t has no positive counterpart and negating it
  // as signed would overflow.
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
