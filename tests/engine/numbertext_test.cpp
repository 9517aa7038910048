// Number texts: the general format's digits, rounding and switch to exponent
// form, strict integer parsing, and decimal parsing with either separator.
#include "Engine/Text/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

using namespace Engine::NumberText;

TEST(NumberText, FloatsInGeneralFormatWithSevenDigits) {
  // Plain form covers magnitudes from 0.0001 up to below 1E+07, and exponent form takes over
  // outside that with at least two exponent digits. Trailing zeros are dropped, and negative zero
  // loses its sign.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1234567.f, "1234567"},
      {12345678.f, "1.234568E+07"},
      {-2.5f, "-2.5"},
      {1e20f, "1E+20"},
      {0.f, "0"},
      {-0.f, "0"},
      {100.f, "100"},
      {1e6f, "1000000"},
      {1e7f, "1E+07"},
      {3.14159265f, "3.141593"},
      {2.f / 3.f, "0.6666667"},
      {0.000123456789f, "0.0001234568"},
      {-1.5e-5f, "-1.5E-05"},
      {1e-10f, "1E-10"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {1234568.5f, "1234569"}, // an exact tie rounds away from zero
      {-1234568.5f, "-1234569"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(FormatFloat(value), text) << text;

  // Doubles get fifteen digits, so the switch to exponent form moves up to 1E+15. The last case
  // rounds up to 0.0001 and is then written in plain form, so the form has to be chosen after
  // rounding.
  const std::pair<double, const char*> doubles[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.9999999999999999, "1"}, // rounding carries into a new digit
      {-9.9999999999999995e-5, "-0.0001"},
  };
  for (const auto& [value, text] : doubles)
    EXPECT_EQ(FormatDouble(value), text) << text;
  // The lowest value has no positive counterpart in int64_t, so negating it before printing would
  // overflow.
  EXPECT_EQ(FormatInt(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatInt(-5), "-5");
}

// The seven digits must be the correctly rounded ones: a text read back and
// printed with seven digits by the C library matches the value's own.
TEST(NumberText, FloatDigitsAreCorrectlyRounded) {
  std::mt19937 random(12345);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Zero has no leading digit to compare, and NaN and infinity have no digits at all.
    if (!std::isfinite(value) || value == 0) continue;
    char exact[64], expected[32], actual[32];
    // Without the sign, one digit, the point and six more digits fill positions 0 to 7, so
    // position 8 starts at the first digit to be rounded off.
    std::snprintf(exact, sizeof exact, "%.40e", std::fabs(value));
    if (std::strncmp(exact + 8, "50000000000000000000", 20) == 0)
      continue; // exact tie: rounding rules differ
    std::snprintf(expected, sizeof expected, "%.6e", value);
    // Going through a double keeps the seven digits intact, because it holds at least fifteen.
    std::snprintf(actual, sizeof actual, "%.6e", std::strtod(FormatFloat(value).c_str(), nullptr));
    ASSERT_STREQ(actual, expected) << FormatFloat(value);
    ++checked;
  }
  // Guards against a loop that skips nearly everything and so passes without testing much.
  EXPECT_GT(checked, 15000);
}

TEST(NumberText, IntegersParseStrictly) {
  EXPECT_EQ(ParseInt<int32_t>("42"), 42);
  // Spaces and tabs around the number are allowed, but not inside it, as "1 2" below shows.
  EXPECT_EQ(ParseInt<int32_t>(" -2147483648\t"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ParseInt<int32_t>("+7"), 7);
  EXPECT_EQ(ParseInt<int64_t>("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseInt<uint8_t>("255"), 255);
  // Includes the first value beyond each int32_t limit, which must be refused and not wrapped.
  for (const char* bad : {"", " ", "2147483648", "-2147483649", "1.0", "1,0", "12a", "a12", "1 2", "+-1",
                          "--1", "+", "-", "0x10", "1e3"})
    EXPECT_FALSE(ParseInt<int32_t>(bad).has_value()) << bad;
  // A negative number must not wrap round to a large unsigned one.
  EXPECT_FALSE(ParseInt<uint32_t>("-1").has_value());
  EXPECT_FALSE(ParseInt<uint8_t>("256").has_value());
}

TEST(NumberText, DecimalsParseWithEitherSeparator) {
  // Values too small to represent, such as 1e-50, are accepted as zero. The huge exponent in
  // "0e999999999" is harmless because the digits are zero.
  const std::pair<const char*, double> cases[] = {
      {"1,5", 1.5}, {"1.5", 1.5},    {" -2.5e3 ", -2500}, {".5", 0.5},        {"5.", 5},
      {"+3", 3},    {"1E-05", 1e-5}, {"0,0001", 1e-4},    {"-0", 0},          {"1.234568E+07", 12345680},
      {"007", 7},   {"1e-50", 0},    {"-1e-50", 0},       {"0e999999999", 0}, {"100000e-5", 1},
  };
  for (const auto& [text, value] : cases) {
    const auto parsed = ParseFloat(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, static_cast<float>(value)) << text;
  }
  EXPECT_EQ(ParseFloat("0.1"), 0.1f); // read straight to float, not through double
  EXPECT_EQ(ParseDouble("0,1"), 0.1);
  // Equality cannot see the sign of zero, so the table above does not prove that it is kept.
  EXPECT_TRUE(std::signbit(*ParseFloat("-1e-50")));
  EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
  EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDouble(" infinity"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseDouble("1e300"), 1e300);
  // At most one separator is allowed, of either kind, and it needs a digit beside it. "Infinity"
  // is accepted but the short "inf" is not.
  for (const char* bad : {"", " ", "1.2.3", "1,2.3", "1e", "e5", "abc", "1 2", "0x10", "--1", "+-1", "1e+",
                          "inf", ".", ",", "-", "1.5f", "1_000"})
    EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
  // Overflow is a failure, unlike underflow. -3.5e38 lies just beyond the float range, and 1e400
  // beyond that of a double.
  EXPECT_FALSE(ParseFloat("1e50").has_value());
  EXPECT_FALSE(ParseFloat("-3.5e38").has_value());
  EXPECT_FALSE(ParseDouble("1e400").has_value());
}

// A German locale makes the C library's number functions use a decimal comma, which would turn
// -2.5 into "-2,5".
TEST(NumberText, IndependentOfTheCLocale) {
  const char* german = nullptr;
  // The locale's name differs between systems. The first setlocale that succeeds also switches the
  // process over, so the loop has to stop there.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
    if (std::setlocale(LC_ALL, name)) {
      german = name;
      break;
    }
  if (!german) GTEST_SKIP() << "no German locale installed";
  const std::string formatted = FormatFloat(-2.5f);
  const auto parsed = ParseFloat("0.25");
  // Both results are taken first and the locale is put back before the checks, so that the rest of
  // the run uses the C locale again.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(formatted, "-2.5");
  EXPECT_EQ(parsed, 0.25f);
}
