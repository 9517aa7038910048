// Retention counters over the plain store with a stand-in time source: date
// and day counts across dates, 24 hours, a clock set back, the stored tick
// texts, and stored times that are not tick counts.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Time/RetentionModule.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vexa::RetentionModule;

namespace {

// Answers the local time the test sets.
class StandInTime final : public Vexa::ITimeServer {
public:
  // Tests set this directly; it must be a local time, since GetTimeNow converts it to UTC.
  DateTime now;
  void SetCheckType(Vexa::TimeCheckType) override {}
  void RequestTimeAuto(float, std::function<void(bool)>) override {}
  void RequestTimeNow(std::function<void(bool)>) override {}
  bool IsHaveTimeNow() override { return true; }
  DateTime GetTimeNowToLocal() override { return now; }
  DateTime GetTimeNow() override { return now.ToUtc(); }
  void SetServerURL(std::string_view) override {}
};

// The last argument is the offset from UTC in minutes, so these times are one hour ahead. The
// result is dereferenced unchecked, so pass only dates that exist.
DateTime Local(int y, int mo, int d, int h, int mi) {
  return *DateTime::FromCivil({y, mo, d, h, mi, 0}, DateTimeKind::Local, 60);
}

class RetentionTest : public ::testing::Test {
protected:
  void SetUp() override { PlayerPrefs::Use(nullptr); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // Moves the clock, runs one update and returns the date count first and the day count second,
  // the order in which the tests write their expected pairs.
  std::pair<int, int> UpdateAt(const DateTime& now) {
    time->now = now;
    retention.UpdateTimeNow();
    return {retention.GetCountDate(), retention.GetCountDay()};
  }

  // Must stay above retention: members are built in declaration order, and retention is
  // constructed from both the store and the time source.
  std::shared_ptr<Vexa::PrefsModule> store =
      std::make_shared<Vexa::PrefsModule>(std::make_shared<Vexa::JsonSerializerModule>());
  std::shared_ptr<StandInTime> time = std::make_shared<StandInTime>();
  RetentionModule retention{store, time};
};

using Counts = std::pair<int, int>; // date count, day count

TEST_F(RetentionTest, CountsDatesAndDaysSinceTheFirstRecord) {
  // Before any update both counts already read 1, the same as after the first one.
  EXPECT_EQ(Counts(retention.GetCountDate(), retention.GetCountDay()), Counts(1, 1));
  const DateTime first = Local(2021, 3, 1, 23, 50);
  EXPECT_EQ(UpdateAt(first), Counts(1, 1));
  EXPECT_EQ(PlayerPrefs::GetString("Retention.FirstTime"), std::to_string(first.Ticks()));
  // The literal pins the stored form: midnight of that date is 637501536000000000 ticks, and 23:50
  // adds 85800 seconds of 10000000 ticks each. The local reading is stored, not the UTC one.
  EXPECT_EQ(PlayerPrefs::GetString("Retention.FirstTime"), "637502394000000000");
  EXPECT_EQ(UpdateAt(Local(2021, 3, 1, 23, 55)), Counts(1, 1));  // same date
  EXPECT_EQ(UpdateAt(Local(2021, 3, 2, 0, 10)), Counts(2, 1));   // new date, under 24 hours
  EXPECT_EQ(UpdateAt(Local(2021, 3, 2, 23, 50)), Counts(2, 2));  // 24 hours after the first
  // The date count goes up by one per update on a new date, so the skipped dates from 3 to 11
  // March add nothing. The day count comes from elapsed time: 10 days, 8 hours and 10 minutes give
  // 10 whole days, plus 1.
  EXPECT_EQ(UpdateAt(Local(2021, 3, 12, 8, 0)), Counts(3, 11));
  EXPECT_EQ(PlayerPrefs::GetString("Retention.FirstTime"), std::to_string(first.Ticks()));
  EXPECT_EQ(PlayerPrefs::GetString("Retention.LastTime"), std::to_string(Local(2021, 3, 12, 8, 0).Ticks()));
  EXPECT_EQ(PlayerPrefs::GetInt("Retention.CountDate"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Retention.CountDay"), 11);
}

TEST_F(RetentionTest, AClockSetBackKeepsTheDayCountForAWholeDayAndCountsTheDate) {
  UpdateAt(Local(2021, 3, 1, 12, 0));
  // Exactly four days after the first record, so the day count is 4 + 1 = 5.
  EXPECT_EQ(UpdateAt(Local(2021, 3, 5, 12, 0)), Counts(2, 5));
  EXPECT_EQ(UpdateAt(Local(2021, 2, 27, 12, 0)), Counts(3, 5));  // two days before the first
  // This is 18 hours before the first record, which makes zero whole days, and the day count
  // becomes 0 + 1 = 1. The date differs from the last one, so the date count still rises.
  EXPECT_EQ(UpdateAt(Local(2021, 2, 28, 18, 0)), Counts(4, 1));  // under a day before it
  EXPECT_EQ(UpdateAt(Local(2021, 2, 28, 19, 0)), Counts(4, 1));
}

TEST_F(RetentionTest, StoredTimesThatAreNotTickCountsStartTheRecordAgain) {
  // Besides plain non-numbers, the list has a sign in front, a value too large for 64 bits, the
  // first tick past the year 9999, and digits split by a space.
  const char* bad[] = {"abc", "", "-5", "+637502394000000000", "99999999999999999999", "3155378976000000000",
                       "12 34"};
  const DateTime now = Local(2021, 3, 10, 9, 0);
  for (const char* key : {"Retention.FirstTime", "Retention.LastTime"})
    for (const char* text : bad) {
      // Made anew in each round, so the single warning expected below belongs to this text alone.
      ScopedLogCapture capture;
      // A valid record is laid down first and then only one of its two times is spoiled. Left
      // intact, it would give 8 dates and 10 days on 10 March, so counts of 1 and 1 can only come
      // from a restart.
      PlayerPrefs::SetString("Retention.FirstTime", std::to_string(Local(2021, 3, 1, 9, 0).Ticks()));
      PlayerPrefs::SetString("Retention.LastTime", std::to_string(Local(2021, 3, 2, 9, 0).Ticks()));
      PlayerPrefs::SetInt("Retention.CountDate", 7);
      PlayerPrefs::SetInt("Retention.CountDay", 2);
      PlayerPrefs::SetString(key, text);
      EXPECT_EQ(UpdateAt(now), Counts(1, 1)) << key << " = " << text;
      EXPECT_EQ(PlayerPrefs::GetString("Retention.FirstTime"), std::to_string(now.Ticks()));
      EXPECT_EQ(capture->Texts(LogType::Warning).size(), 1u);
    }
}

} // namespace
