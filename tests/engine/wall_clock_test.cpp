// The wall clock: UTC and local time with the zone's offset (the tests run in
// CET/CEST), moved by a manual source across midnight, daylight saving and
// days, and local readings turned into moments.
#include "Engine/Platform/WallClock.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Engine;

namespace {
DateTime Utc(const char* iso) { return *DateTime::ParseIso(iso); }
} // namespace

class WallClockTest : public ::testing::Test {
protected:
  void SetUp() override {
    clock = std::make_shared<ManualClockSource>(Utc("2026-03-29T00:30:00Z"));
    WallClock::Use(clock);
  }
  void TearDown() override { WallClock::Use(nullptr); }
  std::shared_ptr<ManualClockSource> clock;
};

TEST_F(WallClockTest, LocalTimeCarriesTheZoneOffsetAcrossDaylightSaving) {
  EXPECT_EQ(WallClock::UtcNow().ToIsoString(), "2026-03-29T00:30:00Z");
  EXPECT_EQ(WallClock::LocalNow().ToIsoString(), "2026-03-29T01:30:00+01:00");
  clock->AdvanceSeconds(3600); // summer time begins at 01:00 UTC
  EXPECT_EQ(WallClock::LocalNow().ToIsoString(), "2026-03-29T03:30:00+02:00");
  EXPECT_EQ(WallClock::UnixSeconds(), WallClock::UtcNow().ToUnixSeconds());
}

TEST_F(WallClockTest, MovesForwardBackAcrossMidnightAndByDays) {
  clock->Set(Utc("2026-07-01T22:10:00Z"));
  EXPECT_EQ(WallClock::LocalNow().ToIsoString(), "2026-07-02T00:10:00+02:00");
  clock->AdvanceSeconds(-20 * 60);
  EXPECT_EQ(WallClock::LocalNow().ToIsoString(), "2026-07-01T23:50:00+02:00");
  clock->AdvanceDays(3);
  EXPECT_EQ(WallClock::LocalNow().ToIsoString(), "2026-07-04T23:50:00+02:00");
  clock->AdvanceDays(-1);
  EXPECT_EQ(WallClock::UtcNow().ToIsoString(), "2026-07-03T21:50:00Z");
  clock->Set(*DateTime::ParseIso("2026-12-24T08:00:00+01:00")); // a local value names its instant
  EXPECT_EQ(WallClock::UtcNow().ToIsoString(), "2026-12-24T07:00:00Z");
  EXPECT_EQ(WallClock::UnixSeconds(), 1798095600);
}

TEST_F(WallClockTest, OffsetFollowsAChangedTimeZone) {
  VexaTest::ScopedEnv tz("TZ", "UTC0");
  EXPECT_EQ(WallClock::LocalNow().ToIsoString(), "2026-03-29T00:30:00+00:00");
  VexaTest::ScopedEnv east("TZ", "XYZ-5:30");
  EXPECT_EQ(WallClock::LocalOffsetMinutes(WallClock::UtcNow()), 330);
}

TEST_F(WallClockTest, ALocalReadingNamesItsMomentAcrossTheClockChanges) {
  const auto at = [](const char* civil) { return WallClock::LocalAt(DateTime::ParseIso(civil)->Ticks()).ToIsoString(); };
  EXPECT_EQ(at("2024-03-31T01:30:00"), "2024-03-31T01:30:00+01:00");
  EXPECT_EQ(at("2024-03-31T02:30:00"), "2024-03-31T03:30:00+02:00"); // skipped: moved on by the hour lost
  EXPECT_EQ(at("2024-03-31T04:00:00"), "2024-03-31T04:00:00+02:00");
  EXPECT_EQ(at("2024-10-27T02:30:00"), "2024-10-27T02:30:00+02:00"); // shown twice: the earlier moment
  EXPECT_EQ(at("2024-10-27T03:00:00"), "2024-10-27T03:00:00+01:00");
  EXPECT_EQ(at("2024-07-01T12:00:00.25"), "2024-07-01T12:00:00.25+02:00");
}

TEST_F(WallClockTest, SystemSourceIsTheRealClock) {
  WallClock::Use(nullptr);
  // std::time reads the coarse clock, which can lag the precise one by a
  // tick across a second boundary; bound the reading by the precise clock.
  const auto unixNow = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = unixNow();
  const std::int64_t now = WallClock::UnixSeconds();
  EXPECT_GE(now, before);
  EXPECT_LE(now, unixNow());
  EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
}
