// Clock text: seconds split into fields and written with two-digit fields,
// with and without spaces, and the three-field form.
#include "Services/Time/TimeModule.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeModule, TextsForEachFieldCount) {
  struct Case {
    int seconds;
    const char* plain;
    const char* spaced;
    const char* min3;
  };
  const Case cases[] = {
      {3725, "01:02:05", "01 : 02 : 05", "01:02:05"},
      {65, "01:05", "01 : 05", "00:01:05"},
      {5, "05", "05", "00:00:05"},
      {0, "00", "00", "00:00:00"},
      {90061, "01:01:01:01", "01 : 01 : 01 : 01", "01:01:01:01"},
      {100 * 86400 + 59, "100:00:00:59", "100 : 00 : 00 : 59", "100:00:00:59"},
      {-65, "-05", "-05", "00:-01:-05"}, // negative fields keep their sign
  };
  Vexa::TimeModule time;
  for (const Case& c : cases) {
    time.SetTotalSeconds(c.seconds);
    EXPECT_EQ(time.GetTimeString(false), c.plain) << c.seconds;
    EXPECT_EQ(time.GetTimeString(true), c.spaced) << c.seconds;
    EXPECT_EQ(time.GetTimeStringMin3(false), c.min3) << c.seconds;
  }
}

TEST(TimeModule, FieldsSplitTheTotal) {
  Vexa::TimeModule time;
  time.SetTotalSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
  EXPECT_EQ(time.days, 2);
  EXPECT_EQ(time.GetHours(), 3); // hours within the day
  EXPECT_EQ(time.GetMinutes(), 4);
  EXPECT_EQ(time.GetSeconds(), 5);
  EXPECT_EQ(time.totalSeconds, 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
}

} // namespace
