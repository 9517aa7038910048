// Durations: the standard text both ways, the parts and totals, and whole
// seconds held to the range. Expected values worked out by hand from the tick
// counts (10^7 ticks a second).
#include "Engine/Time/Duration.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::Duration;

namespace {

TEST(DurationText, StandardTextBothWays) {
  using std::chrono::hours, std::chrono::minutes, std::chrono::seconds, std::chrono::milliseconds;
  // The day part appears only when there are days, and a fraction is written with all seven
  // digits, one per tick place. The smallest value has no positive counterpart in 64 bits, so
  // neither direction may simply negate it.
  const std::pair<Duration, const char*> written[] = {
      {Duration(0), "00:00:00"},
      {hours(1) + minutes(2) + seconds(3), "01:02:03"},
      {hours(24 * 3 + 4) + milliseconds(500), "3.04:00:00.5000000"},
      {-seconds(1), "-00:00:01"},
      {Duration(std::numeric_limits<Duration::rep>::max()), "10675199.02:48:05.4775807"},
      {Duration(std::numeric_limits<Duration::rep>::min()), "-10675199.02:48:05.4775808"},
  };
  for (const auto& [value, text] : written) {
    EXPECT_EQ(Engine::FormatDuration(value), text);
    EXPECT_EQ(Engine::ParseDuration(text), value) << text;
  }
  // Shorter forms that are read but never written this way: a lone number is days, two parts are
  // hours and minutes, outer blanks are skipped, and ".5" means 5'000'000 ticks.
  const std::pair<const char*, Duration> read[] = {
      {"2", hours(48)},
      {" 1:5 ", hours(1) + minutes(5)},
      {"00:00:01.5", milliseconds(1500)},
      {"1.02:03", hours(26) + minutes(3)},
  };
  for (const auto& [text, value] : read)
    EXPECT_EQ(Engine::ParseDuration(text), value) << text;
  // "24:00" and "1:60" exceed their fields instead of carrying over, and "10675200" is one day
  // more than the range holds.
  for (const char* bad : {"", "-", "1:60", "24:00", "1:2:3.12345678", "1.2", "a", "1:02:03x", "10675200"})
    EXPECT_FALSE(Engine::ParseDuration(bad).has_value()) << bad;
}

TEST(Duration, PartsAreTruncatedTowardZeroAndCarryTheSign) {
  using std::chrono::hours, std::chrono::minutes, std::chrono::seconds, std::chrono::milliseconds;
  // The 999 ms must not round 7 s up to 8.
  const Duration span = hours(24 * 2 + 5) + minutes(3) + seconds(7) + milliseconds(999);
  const Engine::DurationParts parts = Engine::PartsOf(span);
  EXPECT_EQ(parts.days, 2);
  EXPECT_EQ(parts.hours, 5);
  EXPECT_EQ(parts.minutes, 3);
  EXPECT_EQ(parts.seconds, 7);
  const Engine::DurationParts negative = Engine::PartsOf(-span);
  // Rounding down would give -3 here; truncation gives -2, and the smaller parts are negative too.
  EXPECT_EQ(negative.days, -2);
  EXPECT_EQ(negative.hours, -5);
  EXPECT_EQ(negative.minutes, -3);
  EXPECT_EQ(negative.seconds, -7);
  // 36 h = 1.5 days = 2160 min = 129600 s.
  EXPECT_DOUBLE_EQ(Engine::TotalDays(hours(36)), 1.5);
  // Totals express the whole span in one unit, fraction included, unlike the parts above.
  EXPECT_DOUBLE_EQ(Engine::TotalHours(minutes(90)), 1.5);
  EXPECT_DOUBLE_EQ(Engine::TotalMinutes(hours(36)), 2160.0);
  EXPECT_DOUBLE_EQ(Engine::TotalSeconds(milliseconds(1500)), 1.5);
}

TEST(Duration, WholeSecondsBeyondTheRangeAreHeldToIt) {
  // The last whole second that fits: times 10^7 it stays 4'775'807 ticks below the maximum, so one
  // second more has to be held at Duration::max().
  constexpr auto limit = std::numeric_limits<std::int64_t>::max() / 10'000'000; // 922337203685 s
  EXPECT_EQ(Engine::DurationFromSeconds(limit).count(), limit * 10'000'000);
  EXPECT_EQ(Engine::DurationFromSeconds(limit + 1), Duration::max());
  EXPECT_EQ(Engine::DurationFromSeconds(-limit).count(), -limit * 10'000'000);
  // This count cannot even be negated in 64 bits, so the lower bound needs its own comparison.
  EXPECT_EQ(Engine::DurationFromSeconds(std::numeric_limits<std::int64_t>::min()), Duration::min());
  EXPECT_EQ(Engine::DurationFromSeconds(-3).count(), -30'000'000);
}

} // namespace
