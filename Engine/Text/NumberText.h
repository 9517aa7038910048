// Number texts in the invariant form: integers in plain decimal, floats in the
// general format ("G7" for float, "G15" for double), and strict parsers that
// also accept "," as the decimal separator. Nothing here reads the C locale.
#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::NumberText {

std::string FormatInt(int64_t value);
// The shortest of fixed or exponent form with at most `significantDigits`
// (1..17) digits, rounded half away from zero: 0.00001 -> "1E-05",
// 12345678 -> "1.234568E+07" (7 digits). Exponent form is used when the
// decimal exponent is below -4 or at least the digit count; it always carries
// a sign and two or more digits. NaN and infinities read "NaN", "Infinity",
// "-Infinity"; negative zero reads "0".
std::string FormatGeneral(double value, int significantDigits);
inline std::string FormatFloat(float value) { return FormatGeneral(value, 7); }
inline std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

// Surrounding ASCII white space and a leading "+" or "-" are accepted; anything
// else that is not a digit, or a value out of T's range, gives nullopt.
template <std::integral T> std::optional<T> ParseInt(std::string_view text);

// Decimal numbers with "." or "," as the separator and an optional exponent
// ("1,5", "-2.5e3", ".5"), and "NaN" / "Infinity" in any letter case, with
// surrounding white space. A value too large for the type gives nullopt; one
// too small to represent reads as zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view TrimAsciiSpace(std::string_view text);

template <std::integral T> std::optional<T> ParseInt(std::string_view text) {
  text = TrimAsciiSpace(text);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

} // namespace Engine::NumberText
