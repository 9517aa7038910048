// Display texts of numbers by decimal pattern, in the invariant form (a dot
// as the separator). The number is first taken to its display digits, 15
// significant decimal digits for a double and 7 for a float, and those digits
// are then rounded half away from zero to what the pattern shows: 2.675 with
// "0.##" reads "2.68" although its binary value lies below the half.
// A value that rounds to zero reads without a minus sign.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::DecimalFormat {

// Custom patterns: '0' a digit always shown, '#' a digit shown when
// significant, '.' the decimal point (written only when a decimal digit
// follows it), anything else a literal copied where it stands. Integer digits
// beyond the placeholders go before the first one: 1000000 with "# ##0" reads
// "1000 000", 123 reads " 123". NaN and infinities read "NaN", "Infinity" and
// "-Infinity". Throws std::invalid_argument for a pattern with more than one
// point, with one of the characters , % ; ' " \ or with an exponent (E or e
// before 0, + or -), which are not supported.
std::string Pattern(double value, std::string_view pattern);
std::string Pattern(float value, std::string_view pattern);
// The same text of a double written into [first, last) as std::to_chars
// does, cut short when it does not fit; returns the end of what was written.
// Allocates nothing (per-frame texts).
char* PatternTo(char* first, char* last, double value, std::string_view pattern);

// Scientific form: one digit, `decimals` decimals, "E", the exponent's sign and
// at least `exponentDigits` digits: 12345 with (1, 3) reads "1.2E+004".
std::string Exponent(double value, int decimals, int exponentDigits);

// At least `digits` digits, zeros in front, a "-" before them when negative:
// (5, 2) reads "05", (-5, 2) "-05".
std::string Padded(std::int64_t value, int digits);

} // namespace Engine::DecimalFormat
