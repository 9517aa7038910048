// The general number format and the decimal parsers, built on std::to_chars
// and std::from_chars so that the C locale never changes a text.
#include "Engine/Text/NumberText.h"

#include <cmath>
#include <limits>

namespace Engine::NumberText {
namespace {

// Turns doubles into general-format text and decimal text back into numbers. FormatGeneral gets
// its digits from RoundedDigits, which prints more digits than needed and rounds them itself, then
// lays them out in plain or scientific form. ParseFloat and ParseDouble share ParseReal, which
// trims the text, tries the special words, lets NormalizeDecimal check and rewrite the rest, and
// converts that with from_chars. Text that is not accepted gives an empty optional.
bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Only `text` is folded to lower case, so `word` has to be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

struct Decimal {
  std::string digits; // significant digits, no leading zero
  int exponent = 0;   // power of ten of the first digit
};

// Splits a scientific to_chars text "d.ddde+XX" into digits and exponent.
Decimal SplitScientific(std::string_view text) {
  Decimal d;
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  // Starts after the 'e' and its sign, since from_chars does not accept a '+'; the sign is applied
  // next. "1.25e-03" gives digits 125 and exponent -3.
  std::from_chars(text.data() + e + 2, text.data() + text.size(), d.exponent);
  if (text[e + 1] == '-') d.exponent = -d.exponent;
  return d;
}

Decimal Scientific(double magnitude, int digitsAfterPoint) {
  // Room for the longest request here: one digit, the point, 800 decimals and the exponent.
  char buffer[1100];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    digitsAfterPoint);
  return SplitScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// `precision` significant digits of a finite positive value, rounded half away
// from zero on its exact binary value.
Decimal RoundedDigits(double magnitude, int precision) {
  constexpr int guard = 20;
  Decimal d = Scientific(magnitude, precision - 1 + guard);
  std::string_view rest = std::string_view(d.digits).substr(static_cast<std::size_t>(precision));
  // Anything above 5, or a 5 with a non-zero digit after it, rounds up. A 5 followed by zeros
  // alone is left to the exact check below.
  bool up = rest.front() > '5' || (rest.front() == '5' && rest.find_first_not_of('0', 1) != rest.npos);
  if (rest.front() == '5' && !up) {
    // A guard run of "5000..." may be a rounded printout of "4999...": decide
    // on the exact expansion (every double has at most 767 significant digits).
    up = Scientific(magnitude, 800).digits[static_cast<std::size_t>(precision)] >= '5';
  }
  d.digits.resize(static_cast<std::size_t>(precision));
  if (up) {
    int i = precision - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i)
      d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      // Every digit was 9 and is now 0. The 1 goes in front, the last zero drops to keep the
      // length, and the exponent rises: 9.96 to two digits goes from 99 to 10 with exponent 1.
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  // Keeps at least one digit, which FormatGeneral relies on when it reads digits[0].
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

// Checks the syntax of a decimal text and rewrites it for from_chars: no "+",
// "." as the separator. `leadExponent` is the power of ten of the first
// non-zero digit (the exponent saturates), used to tell underflow from overflow.
bool NormalizeDecimal(std::string_view text, std::string& out, long& leadExponent, bool& allZero) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out += '-';
    ++i;
  }
  int digits = 0;
  long wholeSignificant = 0; // integer digits from the first non-zero one on
  long fractionPosition = 0;
  bool seenSeparator = false;
  allZero = true;
  leadExponent = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (!seenSeparator) {
        // Leading zeros do not count: "0012" has two significant integer digits, so its lead
        // exponent is 1.
        if (!allZero || c != '0') ++wholeSignificant;
      } else {
        ++fractionPosition;
        // Set once, at the first non-zero digit: in "0.00012" that is the fourth decimal, giving
        // -4.
        if (allZero && c != '0') leadExponent = -fractionPosition;
      }
      if (c != '0') allZero = false;
      ++digits;
      out += c;
    } else if ((c == '.' || c == ',') && !seenSeparator) {
      // A comma counts as the decimal separator, never as grouping: "1,234" reads as 1.234. A
      // second separator ends the scan, so "1,234.5" fails the final length test.
      seenSeparator = true;
      out += '.';
    } else {
      break;
    }
  }
  // ".5" and "5." pass, while a lone sign or separator does not.
  if (digits == 0) return false;
  if (wholeSignificant > 0) leadExponent = wholeSignificant - 1;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    out += 'e';
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (negative) out += '-';
    const std::size_t start = i;
    long exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      out += text[i];
      // Stops growing once it reaches a million, so a long run of exponent digits cannot overflow;
      // the digits themselves are still copied to `out`.
      if (exponent < 1'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    // An 'e' without digits, as in "1e", rejects the whole text.
    if (i == start) return false;
    leadExponent += negative ? -exponent : exponent;
  }
  return i == text.size();
}

template <class T> std::optional<T> ParseReal(std::string_view text) {
  text = TrimAsciiSpace(text);
  std::string_view word = text;
  const bool negative = !word.empty() && word.front() == '-';
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  // The sign is ignored here, so "-nan" gives the same value as "nan".
  if (EqualsIgnoringCase(word, "nan")) return std::numeric_limits<T>::quiet_NaN();
  if (EqualsIgnoringCase(word, "infinity"))
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();

  std::string normal;
  long leadExponent = 0;
  bool allZero = true;
  if (!NormalizeDecimal(text, normal, leadExponent, allZero)) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error == std::errc::result_out_of_range) {
    // from_chars reports too large and too small with the same error, so the lead exponent
    // decides: "-1e-400" underflows to -0, while "1e400" gives no value.
    if (allZero || leadExponent < 0) return negative ? -T(0) : T(0);
    return std::nullopt;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return value;
}

} // namespace

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view TrimAsciiSpace(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string FormatInt(int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatGeneral(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  // 17 significant digits are enough to tell any two doubles apart.
  const int precision = significantDigits < 1 ? 1 : significantDigits > 17 ? 17 : significantDigits;
  const Decimal d = RoundedDigits(std::fabs(value), precision);
  const int count = static_cast<int>(d.digits.size());

  std::string out = value < 0 ? "-" : "";
  // Plain form covers first-digit powers from -4 to precision - 1. With 7 digits, 0.0001 stays
  // "0.0001" and 0.00001 becomes "1E-05"; 12345678 becomes "1.234568E+07".
  if (d.exponent > -5 && d.exponent < precision) {
    if (d.exponent < 0) {
      out += "0.";
      // Zeros between the point and the first digit: 0.00125 has exponent -3 and gets two.
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += d.digits;
    } else {
      const int whole = d.exponent + 1;
      out.append(d.digits, 0, static_cast<std::size_t>(std::min(whole, count)));
      // Restores integer zeros that RoundedDigits stripped: 1200 has digits 12 and exponent 3, so
      // two are added.
      if (whole > count) out.append(static_cast<std::size_t>(whole - count), '0');
      if (count > whole) {
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(whole));
      }
    }
    return out;
  }
  out += d.digits[0];
  if (count > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  out += d.exponent < 0 ? "E-" : "E+";
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  // The exponent has at least two digits, so 7 is written as "07" and 100 stays as it is.
  if (magnitude < 10) out += '0';
  out += FormatInt(magnitude);
  return out;
}

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

} // namespace Engine::NumberText
