// Every text of the number formatter and the log helper. The expected texts
// of the suffix, income and price forms were computed once with Python's
// decimal module (exact binary value -> 15 significant digits half-even ->
// the pattern's decimals half away from zero; the price as the float32
// difference rounded half away to 7 digits); the money bands and durations
// were worked out by hand by integer division.
#include "Engine/Core/Log.h"
#include "Helpers/LogHelper.h"
#include "Helpers/NumberFormatter.h"
#include "support/SampleRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using TimeSuffix = NumberFormatter::TimeSuffix;
using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;

// Entry i stands for 10^(3(i+1)), so K at 0 is 10^3, T at 3 is 10^12 and cz at 81 is 10^246. From
// entry 4 on, each first letter covers 26 entries: aa to az fill 4 to 29, and ba follows at 30.
TEST(NumberFormatter, SuffixTablesAsBuilt) {
  const auto& suffixes = NumberFormatter::_suffixes();
  EXPECT_EQ(suffixes[0], "K");
  EXPECT_EQ(suffixes[3], "T");
  EXPECT_EQ(suffixes[4], "aa");
  EXPECT_EQ(suffixes[29], "az");
  EXPECT_EQ(suffixes[30], "ba");
  EXPECT_EQ(suffixes[81], "cz");
  // The bands rise by a factor of 1000 from entry to entry: 12 + 25 x 3 = 87 gives the last
  // exponent.
  const auto& bands = NumberFormatter::ListBigNumber();
  ASSERT_EQ(bands.size(), 26u);
  EXPECT_EQ(bands[0], 1e12);
  EXPECT_EQ(bands[25], 1e87);
}

TEST(NumberFormatter, MinifyAndMinifyFormat) {
  // Minify picks the unit before it rounds, so 999999 stays in thousands and reads 1000K. Above
  // the last suffix the number itself grows, as in 1000cz, and negative values are not scaled.
  // 2.675 has no exact double and lies just below the half; taking 15 significant digits first
  // restores the half, which then rounds up to 2.68.
  const std::pair<double, const char*> minify[] = {
      {999, "999"},       {1000, "1K"},      {1500, "1.5K"},   {999999, "1000K"},
      {1234567, "1.23M"}, {12345, "12.35K"}, {2675, "2.68K"},  {1015, "1.02K"},
      {1005000, "1.01M"}, {1e12, "1T"},      {1e15, "1aa"},    {1e18, "1ab"},
      {1e246, "1cz"},     {1e249, "1000cz"}, {-5000, "-5000"}, {0.5, "0.5"},
      {HUGE_VAL, "Infinity"}, {-HUGE_VAL, "-Infinity"}, {std::nan(""), "NaN"},
  };
  // Comparing texts lets NaN be checked like the others, since NaN does not equal itself as a
  // number.
  for (const auto& [value, text] : minify)
    EXPECT_EQ(NumberFormatter::Minify(value), text) << value;

  // Three significant digits first, exact halves to the even digit.
  const std::pair<double, const char*> minifyFormat[] = {
      {12345, "12.3K"}, {999999, "1M"}, {3125, "3.12K"}, {1875, "1.88K"},
      {1500, "1.5K"},   {0, "0"},       {-5, "-5"},   {HUGE_VAL, "Infinity"},
  };
  // Here the rounding comes before the choice of unit: 999999 becomes 1000000 and reads 1M, where
  // Minify gives 1000K. 3125 becomes 3120 and 1875 becomes 1880, each tie going to the even digit.
  for (const auto& [value, text] : minifyFormat)
    EXPECT_EQ(NumberFormatter::MinifyFormat(value), text) << value;
  // The integer and float overloads must agree with the double one. 2675 is 267.5 tens, and the
  // tie goes to the even 268, hence 2.68K.
  EXPECT_EQ(NumberFormatter::MinifyFormat(std::int64_t{2675}), "2.68K");
  EXPECT_EQ(NumberFormatter::MinifyFormat(1500), "1.5K");
  EXPECT_EQ(NumberFormatter::MinifyFormat(1500.0f), "1.5K");

  // The flag is static and changes what MinifyFormat returns for every caller, so it has to be set
  // back before the test ends. EXPECT_EQ does not stop the test, so the reset runs even after a
  // mismatch.
  NumberFormatter::DebugNumberFormat = true;
  EXPECT_EQ(NumberFormatter::MinifyFormat(12345.0), "1.2E+004"); // of 12300
  NumberFormatter::DebugNumberFormat = false;
  EXPECT_EQ(NumberFormatter::DebugNumberFormation(12345), "1.2E+004");
}

TEST(NumberFormatter, RoundKeepsSignificantDigits) {
  // The compared results come from scaling by powers of ten, so a few units in the last place are
  // allowed.
  EXPECT_DOUBLE_EQ(NumberFormatter::Round(3125, 3), 3120);
  EXPECT_DOUBLE_EQ(NumberFormatter::Round(1875, 3), 1880);
  EXPECT_DOUBLE_EQ(NumberFormatter::Round(0.000123456, 2), 0.00012);
  EXPECT_DOUBLE_EQ(NumberFormatter::Round(987654321, 1), 1e9);
  // Zero and negative input come back unchanged: -1234.5 is not cut to -1200.
  EXPECT_EQ(NumberFormatter::Round(0, 3), 0);
  EXPECT_EQ(NumberFormatter::Round(-1234.5, 2), -1234.5);
  EXPECT_THROW(NumberFormatter::Round(5, 16), std::out_of_range);
  EXPECT_THROW(NumberFormatter::Round(5, -1), std::out_of_range);
}

// Below 100000 the digits are written in full; above that the value is divided as an integer and
// the rest is dropped, so 9999999 / 1000 reads 9999K. The names differ from Minify's: 10^12 is 1aa
// here and 1T there. Negative values stay plain, which also covers the minimum, whose positive
// counterpart does not fit in 64 bits.
TEST(NumberFormatter, MoneyBandsOnBothSidesOfEachBoundary) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::pair<std::int64_t, const char*> long64[] = {
      {99'999, "99999"},
      {100'000, "100K"},
      {9'999'999, "9999K"},
      {10'000'000, "10M"},
      {9'999'999'488, "9999M"},
      {9'999'999'999, "9999M"}, // compared as an integer, not as the float 1e10
      {10'000'000'000, "10B"},
      {999'999'999'999, "999B"},
      {1'000'000'000'000, "1aa"},
      {999'999'999'999'999, "999aa"},
      {1'000'000'000'000'000, "1bb"},
      {999'999'999'999'999'999, "999bb"}, // not "0cc": 10^18 - 1 is below 10^18
      {1'000'000'000'000'000'000, "1cc"},
      {kMax, "9cc"},
      {-100'000, "-100000"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& [value, text] : long64)
    EXPECT_EQ(NumberFormatter::FormatMoney(value, false), text) << value;
  // With true as the second argument the bands are bypassed and all digits are written.
  EXPECT_EQ(NumberFormatter::FormatMoney(std::int64_t{1'000'000'000'000}, true), "1000000000000");

  // The 32-bit overload ends in the M band, because its largest value is below 10^10.
  const std::pair<std::int32_t, const char*> int32[] = {
      {99'999, "99999"},        {100'000, "100K"},
      {9'999'999, "9999K"},     {10'000'000, "10M"},
      {2'147'483'647, "2147M"}, {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const auto& [value, text] : int32)
    EXPECT_EQ(NumberFormatter::FormatMoney(value, false), text) << value;
  EXPECT_EQ(NumberFormatter::FormatMoney(std::int32_t{2'147'483'647}, true), "2147483647");
}

TEST(NumberFormatter, PriceSuperCashIncomeAndPlainTexts) {
  // The price is one hundredth below the given number, in float32. For 123456 that is about
  // 123455.99, which seven digits round back to 123456; at 10000000 the hundredth is lost
  // altogether. 16777217 has no float32 of its own and becomes 16777216 first.
  const std::pair<int, const char*> prices[] = {
      {5, "4.99"},   {0, "-0.01"},       {1, "0.99"},           {100, "99.99"},
      {-5, "-5.01"}, {123456, "123456"}, {10'000'000, "1E+07"}, {16'777'217, "1.677722E+07"},
  };
  for (const auto& [value, text] : prices)
    EXPECT_EQ(NumberFormatter::FormatPriceText(value), text) << value;

  // The value is floored first, which is why -0.5 gives -1 and 1000000.5 still counts as 1000000.
  // The M form starts only above one million, so exactly one million is split into 1000 thousands
  // and 000.
  const std::pair<double, const char*> superCash[] = {
      {999.7, "999"},
      {1234.9, "1 234"},
      {1000, "1 000"},
      {1'000'000, "1000 000"},
      {1'000'000.5, "1000 000"},
      {1'000'001, "1M"},
      {1'500'000, "1.5M"},
      {0.3, "0"},
      {-0.5, "-1"},
  };
  for (const auto& [value, text] : superCash)
    EXPECT_EQ(NumberFormatter::MinifySuperCashValue(value), text) << value;

  // One decimal at most, with halves away from zero, and a result that rounds to zero loses its
  // minus sign.
  const std::pair<double, const char*> income[] = {
      {1.25, "1.3"}, {2.0, "2"}, {0.05, "0.1"}, {0.15, "0.2"}, {2.25, "2.3"}, {-0.04, "0"},
  };
  for (const auto& [value, text] : income)
    EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(value), text) << value;

  EXPECT_EQ(NumberFormatter::ToInvariantCultureString(1234.5678), "1234.5678");
  // The double sum is 0.30000000000000004; limited to 15 significant digits it reads 0.3.
  EXPECT_EQ(NumberFormatter::ToInvariantCultureString(0.1 + 0.2), "0.3");
}

TEST(NumberFormatter, SmallArithmetic) {
  // Division cuts toward zero, so -119 seconds are -1 minute and not -2.
  EXPECT_EQ(NumberFormatter::SecondsToMinutes(119), 1);
  EXPECT_EQ(NumberFormatter::SecondsToMinutes(-119), -1);
  EXPECT_EQ(NumberFormatter::SecondsToHours(7199), 1);
  // Both ends belong to the range.
  EXPECT_TRUE(NumberFormatter::InRange(3, 3, 5));
  EXPECT_TRUE(NumberFormatter::InRange(5, 3, 5));
  EXPECT_FALSE(NumberFormatter::InRange(6, 3, 5));
}

TEST(NumberFormatter, DurationTextsWithTheirTrailingSpaces) {
  struct Case {
    double seconds;
    bool full;
    const char* text;
  };
  // The short form shows the two largest units that are not zero: 3725 s is 1h 2m 5s and loses its
  // seconds, while 86405 s skips empty hours and minutes and keeps them. Each unit is followed by
  // a space, but the zero text has none. Fractions are cut, so 59.9 is 59s.
  const Case cases[] = {
      {0, false, "0s"},
      {59, false, "59s "},
      {3600, false, "1h "},
      {3725, false, "1h 2m "},
      {3725, true, "1h 2m 5s "},
      {90'061, false, "1d 1h "},
      {90'061, true, "1d 1h 1m 1s "},
      {86'405, false, "1d 5s "},
      {59.9, false, "59s "},
      {-5, false, "0s"},
      {-0.5, false, "0s"},
      // Beyond the range of durations: held to the largest one.
      {1e300, false, "10675199d 2h "},
      {1e300, true, "10675199d 2h 48m 5s "},
      {std::numeric_limits<double>::quiet_NaN(), true, "0s"},
      {std::numeric_limits<double>::infinity(), true, "0s"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberFormatter::FormatTimeString(c.seconds, c.full), c.text) << c.seconds << " " << c.full;
  // The 64-bit overload holds its extremes to the same limits as the double one, and a plain int
  // argument must compile without ambiguity.
  EXPECT_EQ(NumberFormatter::FormatTimeString(std::int64_t{3725}, true), "1h 2m 5s ");
  EXPECT_EQ(NumberFormatter::FormatTimeString(std::numeric_limits<std::int64_t>::max(), false),
            "10675199d 2h ");
  EXPECT_EQ(NumberFormatter::FormatTimeString(std::numeric_limits<std::int64_t>::min(), false), "0s");
  EXPECT_EQ(NumberFormatter::FormatTimeString(45, false), "45s ");

  // Two neighbouring units are shown, chosen by the largest one filled: 53 hours are 2d 5h and the
  // 3 minutes are dropped. Minutes and seconds are the lowest pair, so zero gives both.
  EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(hours(53) + minutes(3)), "2d 5h");
  EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(hours(5) + minutes(3) + seconds(2)), "5h 3m");
  EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(minutes(3) + seconds(2)), "3m 2s");
  EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(Engine::Duration(0)), "0m 0s");

  // Hours are not wrapped at 24, so 26 hours stay 26, and two digits are a minimum width, not a
  // limit.
  EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(hours(26) + minutes(5) + seconds(3)),
            "26:05:03");
  EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(Engine::Duration(0)), "00:00:00");
  EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(hours(100)), "100:00:00");
}

TEST(NumberFormatter, UnitsToShow) {
  using List = std::vector<TimeSuffix>;
  // The second argument caps how many units are listed and the third is the largest unit allowed.
  // 51 hours are 2 days and 3 hours; in the next check the 4 seconds would be a third unit and are
  // left out.
  EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(hours(51), 2, TimeSuffix::d),
            (List{TimeSuffix::d, TimeSuffix::h}));
  EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(hours(51) + seconds(4), 2, TimeSuffix::d),
            (List{TimeSuffix::d, TimeSuffix::h}));
  // Two days, hours at most: the hours qualify through the days they fill.
  EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(hours(48), 1, TimeSuffix::h), (List{TimeSuffix::h}));
  // A higher cap does not add empty units, and below, the zero minutes between hour and seconds
  // are skipped.
  EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(hours(48), 4, TimeSuffix::h), (List{TimeSuffix::h}));
  EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(hours(1) + seconds(30), 3, TimeSuffix::d),
            (List{TimeSuffix::h, TimeSuffix::s}));
  // The list is not empty even for no time at all: seconds stand in.
  EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(Engine::Duration(0), 2, TimeSuffix::d),
            (List{TimeSuffix::s}));
}

TEST(NumberFormatter, JsonSerializeWritesCompactJson) {
  VexaTest::SampleSecret record;
  // Only gold is assigned; the other values in the expected text are those the record is
  // constructed with.
  record.gold = 1500;
  EXPECT_EQ(NumberFormatter::JsonSerialize(record),
            R"({"lastVersion":"0","isNoAds":false,"gold":1500,"level":1})");
}

TEST(LogHelper, WritesTheLabelAndBothComponents) {
  // The capture has to exist before the calls whose entries it collects. Label, x and y are three
  // separate entries, and floats are written with up to seven digits, so a third ends after seven
  // threes.
  Engine::ScopedLogCapture capture;
  LogHelper::Log(1.5f, -2.25f, "pos");
  LogHelper::Log(Engine::Vec2{0.1f, 1.0f / 3.0f}, "v");
  EXPECT_EQ(capture.Sink().Texts(Engine::LogType::Log),
            (std::vector<std::string>{"pos", "x: 1.5", "y: -2.25", "v", "x: 0.1", "y: 0.3333333"}));
}

} // namespace
