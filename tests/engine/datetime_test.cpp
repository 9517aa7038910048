// DateTime: calendar conversions at the edges of the range, Unix time, and the
// ISO 8601 round-trip text in both directions.
#include "Engine/Time/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {
// There are 10^7 ticks in a second, so half of this prints as ".5" in the text cases below.
constexpr int64_t kSecond = DateTime::TicksPerSecond;
// 1600000000 s after the epoch: 2020-09-13 12:26:40 UTC, a Sunday.
const DateTime kSample = *DateTime::FromUnixSeconds(1'600'000'000);
} // namespace

TEST(DateTime, UnixTimeAndCivilFields) {
  // Ticks count from 0001-01-01: 719162 days of 86400 s make 62135596800 s, times 10^7.
  EXPECT_EQ(DateTime::FromUnixSeconds(0)->Ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(kSample.Civil(), (CivilDateTime{2020, 9, 13, 12, 26, 40, 0}));
  EXPECT_EQ(kSample.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(kSample.DayOfWeek(), 0);
  EXPECT_EQ(DateTime().DayOfWeek(), 1); // 0001-01-01 was a Monday
  // The inverse of FromUnixSeconds for a whole second. The next check, one tick before the epoch,
  // must give -1, where plain integer division would give 0.
  EXPECT_EQ(kSample.ToUnixSeconds(), 1'600'000'000);
  // Before the epoch the seconds round toward the past.
  EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc).ToUnixSeconds(), -1);
  // One second before 0001-01-01, and below it the first second of year 10000: each is the nearest
  // value outside the range.
  EXPECT_FALSE(DateTime::FromUnixSeconds(-62'135'596'801).has_value());
  EXPECT_FALSE(DateTime::FromUnixSeconds(253'402'300'800).has_value());

  // The leap rule at its edges: 1600 and 2000 divide by 400 and have a 29 February, 1900 does not,
  // and 2024-12-31 is day 366. The last field counts ticks within the second, up to 9'999'999.
  const CivilDateTime edges[] = {{1, 1, 1, 0, 0, 0, 0},         {9999, 12, 31, 23, 59, 59, 9'999'999},
                                 {2000, 2, 29, 12, 0, 0, 1},    {1900, 3, 1, 0, 0, 0, 0},
                                 {2024, 12, 31, 23, 59, 59, 0}, {1600, 2, 29, 6, 7, 8, 5'000'000}};
  for (const CivilDateTime& c : edges) {
    const auto d = DateTime::FromCivil(c);
    ASSERT_TRUE(d.has_value()) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(d->Civil(), c);
  }
  EXPECT_EQ(DateTime::FromCivil({9999, 12, 31, 23, 59, 59, 9'999'999})->Ticks(), DateTime::MaxTicks);
  EXPECT_FALSE(DateTime::FromCivil({1900, 2, 29}).has_value());
  EXPECT_FALSE(DateTime::FromCivil({2021, 4, 31}).has_value());
  // Hour 24 is refused and not carried into the next day.
  EXPECT_FALSE(DateTime::FromCivil({2021, 1, 1, 24, 0, 0, 0}).has_value());
}

TEST(DateTime, LocalOffsetsAndArithmetic) {
  const DateTime local = kSample.ToLocal(120);
  EXPECT_EQ(local.Civil().hour, 14);
  // Ticks of a local value hold the wall clock; UtcTicks takes the 120 minutes off again.
  EXPECT_EQ(local.UtcTicks(), kSample.Ticks());
  EXPECT_EQ(local.ToUtc(), kSample);
  EXPECT_NE(local, kSample); // same instant, different wall clock
  // A UTC value drops the offset it is given, so 90 reads back as 0.
  EXPECT_EQ(DateTime(5, DateTimeKind::Utc, 90).OffsetMinutes(), 0);

  // Crossing midnight backwards keeps kind and offset.
  const DateTime before = local.Date().AddSeconds(-1);
  // Date() is 00:00 on the 13th by the local clock, so one second less falls on the 12th.
  EXPECT_EQ(before.Civil(), (CivilDateTime{2020, 9, 12, 23, 59, 59, 0}));
  EXPECT_EQ(before.OffsetMinutes(), 120);
  EXPECT_EQ(local.AddDays(3).TicksSince(local) / DateTime::TicksPerDay, 3);

  // The constructor and the arithmetic throw when out of range, while the From functions return an
  // empty optional.
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
  // Scaled to ticks this number does not fit in 64 bits, and the result must still be
  // out_of_range, not a wrapped value.
  EXPECT_THROW(kSample.AddSeconds(INT64_MAX), std::out_of_range);
  // A local reading whose UTC instant would precede year 1.
  EXPECT_FALSE(DateTime::FromTicks(0, DateTimeKind::Local, 60).has_value());
  // Here the instant is well inside the range; the 15-hour offset alone is refused, as it is in
  // the text "+15:00".
  EXPECT_FALSE(DateTime::FromTicks(kSample.Ticks(), DateTimeKind::Local, 15 * 60).has_value());
}

TEST(DateTime, IsoTextRoundTrips) {
  const struct {
    // The ending follows the kind: "Z" for UTC, an offset for local time even when it is zero,
    // nothing for a value built from ticks alone. Trailing zeros of the fraction are dropped, so
    // 1'234'500 ticks read ".12345".
    DateTime value;
    const char* text;
  } cases[] = {
      {kSample.ToLocal(120), "2020-09-13T14:26:40+02:00"},
      {kSample.AddTicks(kSecond / 2).ToLocal(120), "2020-09-13T14:26:40.5+02:00"},
      {kSample.AddTicks(1), "2020-09-13T12:26:40.0000001Z"},
      {kSample.AddTicks(1'234'500), "2020-09-13T12:26:40.12345Z"},
      {kSample.ToLocal(-330), "2020-09-13T06:56:40-05:30"},
      {kSample.ToLocal(0), "2020-09-13T12:26:40+00:00"},
      {DateTime(kSample.Ticks()), "2020-09-13T12:26:40"},
      {DateTime(), "0001-01-01T00:00:00"},
      {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    const auto parsed = DateTime::ParseIso(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
}

TEST(DateTime, IsoParseRejectsMalformedText) {
  // Among the less plain cases, eight fraction digits are finer than a tick, and the last text is
  // a valid wall clock whose UTC instant falls an hour before year 1.
  for (const char* text :
       {"", "2020-09-13", "2020-09-13 14:26:40", "2020-09-13T14:26", "2020-09-13T14:26:40.",
        "2020-09-13T14:26:40.12345678Z", "2020-02-30T00:00:00", "2020-09-13T24:00:00",
        "2020-09-13T14:26:40+02", "2020-09-13T14:26:40+02:60", "2020-09-13T14:26:40+15:00",
        "2020-09-13T14:26:40Zjunk", "0000-01-01T00:00:00", "2020-9-13T14:26:40", "0001-01-01T00:00:00+01:00"})
    EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
}
