// vexa-test: alloc-counter
// Display texts by decimal pattern, scientific form and padded integers.
// The expected texts were computed once outside this code with Python's
// decimal module: the exact decimal expansion of the binary value, taken to
// 15 significant digits (7 for a float) with ROUND_HALF_EVEN, then quantized
// to the pattern's decimals with ROUND_HALF_UP (halves away from zero); the
// layout of literals and extra integer digits follows the pattern rules by hand.
#include "Engine/Text/DecimalFormat.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using Engine::DecimalFormat::Exponent;
using Engine::DecimalFormat::Padded;
using Engine::DecimalFormat::Pattern;
using Engine::DecimalFormat::PatternTo;

struct Row {
  double value;
  const char* pattern;
  const char* text;
};

TEST(DecimalFormat, PatternsRoundTheDisplayDigitsHalfAwayFromZero) {
  const Row rows[] = {
      // Binary values just below the half (2.67499999999999982..., 1.00499999999999989...,
      // 0.14999999999999999...) round up: their 15 display digits end in 5.
      {2.675, "0.##", "2.68"},
      {1.005, "0.##", "1.01"},
      {0.15, "0.#", "0.2"},
      {-2.675, "0.##", "-2.68"},
      {0.125, "0.##", "0.13"},
      {0.005, "0.##", "0.01"},
      {123.456, "0.##", "123.46"},
      {9.999, "0.##", "10"},
      {1e20, "0.##", "100000000000000000000"},
      {1.25, "0.#", "1.3"},
      {2.0, "0.#", "2"},
      {16.66666, "0.0", "16.7"},
      {2.0, "0.0", "2.0"},
      {59.7, "0.", "60"},
      {0.4, "0.", "0"},
      {0.5, "0", "1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      // A negative value that rounds to zero has no minus sign.
      {0.004, "0.##", "0"},
      {-0.004, "0.##", "0"},
      {-0.04, "0.#", "0"},
      {-0.04, "0.0", "0.0"},
      {-0.0, "0.##", "0"},
      // Literals stand where they are; extra integer digits go before the first placeholder.
      {1234, "# ##0", "1 234"},
      {1000, "# ##0", "1 000"},
      {1000000, "# ##0", "1000 000"},
      {123, "# ##0", " 123"},
      {999, "##0", "999"},
      {0, "##0", "0"},
      {-6, "##0", "-6"},
      {0.25, "#.##", ".25"},
      {12.5, "$0.00 each", "$12.50 each"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Pattern(row.value, row.pattern), row.text) << row.value << " " << row.pattern;
}

TEST(DecimalFormat, AFloatKeepsSevenDigits) {
  // 2.675f is 2.6749999523...: seven digits read 2.675000, fifteen 2.67499995231628.
  EXPECT_EQ(Pattern(2.675f, "0.##"), "2.68");
  EXPECT_EQ(Pattern(static_cast<double>(2.675f), "0.##"), "2.67");
  EXPECT_EQ(Pattern(0.1f, "0.##########"), "0.1");
  EXPECT_EQ(Pattern(static_cast<double>(0.1f), "0.##########"), "0.1000000015");
  EXPECT_EQ(Pattern(16.666666f, "0.0"), "16.7");
}

TEST(DecimalFormat, NonFiniteValuesAndUnsupportedPatterns) {
  EXPECT_EQ(Pattern(std::numeric_limits<double>::quiet_NaN(), "0.##"), "NaN");
  EXPECT_EQ(Pattern(std::numeric_limits<double>::infinity(), "0.##"), "Infinity");
  EXPECT_EQ(Pattern(-std::numeric_limits<float>::infinity(), "0.#"), "-Infinity");
  for (const char* bad : {"0.0.0", "#,##0", "0%", "0;-0", "0.0E+0", "'0'", "\\0"})
    EXPECT_THROW(Pattern(1.0, bad), std::invalid_argument) << bad;
}

TEST(DecimalFormat, TheBufferFormWritesTheSameTextWithoutAllocating) {
  char buffer[32];
  char* end = buffer + sizeof buffer;
  VexaTest::AllocationScope scope;
  char* p = PatternTo(buffer, end, 16.66666, "0.0");
  p = PatternTo(p, end, 1'000'000, " # ##0");
  p = PatternTo(p, end, -0.004, " 0.##");
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(p - buffer)), "16.7 1000 000 0");
  char small[3];
  EXPECT_EQ(std::string_view(small, static_cast<std::size_t>(PatternTo(small, small + 3, 12345.0, "0") - small)),
            "123");
}

TEST(DecimalFormat, ExponentFormAndPaddedIntegers) {
  const std::pair<double, const char*> exponents[] = {
      {12345, "1.2E+004"}, {12500, "1.3E+004"},     {1.25, "1.3E+000"},   {9960, "1.0E+004"},
      {0, "0.0E+000"},     {-0.00123, "-1.2E-003"}, {1e-300, "1.0E-300"}, {1.5e300, "1.5E+300"},
  };
  for (const auto& [value, text] : exponents)
    EXPECT_EQ(Exponent(value, 1, 3), text) << value;
  EXPECT_EQ(Exponent(std::numeric_limits<double>::quiet_NaN(), 1, 3), "NaN");

  EXPECT_EQ(Padded(5, 2), "05");
  EXPECT_EQ(Padded(-5, 2), "-05");
  EXPECT_EQ(Padded(123, 2), "123");
  EXPECT_EQ(Padded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");
}

} // namespace
