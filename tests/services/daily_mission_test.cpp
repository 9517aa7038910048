// Daily missions over the plain store in a SQLite file, on a manual wall
// clock in the test zone (CET/CEST), hour of day change 4: the mission day,
// resets a year later and not for a clock set back, the countdown across
// daylight saving, progress and claims, the stored text, restarts, a changed
// mission list and unknown names; a last day missing, unreadable or far
// ahead, progress at the top of the int range, and stored records read one
// by one.
#include "Engine/Core/Log.h"
#include "Engine/Platform/WallClock.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Services/DailyMission/DailyMissionModule.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;
using Vexa::DailyMissionConfig;
using Vexa::DailyMissionModule;

namespace {

constexpr const char* SAVE_KEY = "DailyMission";
constexpr const char* LAST_DAY_KEY = "DailyMissionLastDay";

std::shared_ptr<DailyMissionConfig> Mission(std::string name, int condition, int reward = 10) {
  auto config = std::make_shared<DailyMissionConfig>();
  config->KeyName = std::move(name);
  config->ConditionValue = condition;
  config->RewardEarn = reward;
  return config;
}

class DailyMissionTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = VexaTest::MakeTempDir("missions");
    WallClock::Use(clock);
    Restart();
  }
  void TearDown() override {
    module.reset();
    PlayerPrefs::Use(nullptr);
    WallClock::Use(nullptr);
  }

  // A local wall-clock reading of the test zone.
  static DateTime Local(const char* civil) { return WallClock::LocalAt(DateTime::ParseIso(civil)->Ticks()); }
  void At(const char* civil) { clock->Set(Local(civil)); }

  // What a new run of the game sees: the store as last saved, a fresh module
  // configured with `configs`.
  void Restart(std::vector<std::shared_ptr<DailyMissionConfig>> configs = {Mission("win3", 3), Mission("lines10", 10)}) {
    module.reset();
    PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir));
    auto store = std::make_shared<Vexa::PrefsModule>(std::make_shared<Vexa::JsonSerializerModule>());
    module = std::make_unique<DailyMissionModule>(SAVE_KEY, LAST_DAY_KEY, 4, store);
    module->SetConfig(configs);
  }

  std::string dir;
  std::shared_ptr<ManualClockSource> clock = std::make_shared<ManualClockSource>(Local("2024-03-05T10:00:00"));
  std::unique_ptr<DailyMissionModule> module;
};

TEST_F(DailyMissionTest, TheMissionDayBeginsAtTheHourOfDayChange) {
  module->AddValue("win3", 2);
  module->ClaimReward("win3");
  At("2024-03-06T03:30:00"); // the next calendar day, still the previous mission day
  module->AddValue("win3", 1);
  EXPECT_EQ(module->GetValue("win3"), 3);
  EXPECT_TRUE(module->IsClaimedReward("win3"));
  At("2024-03-06T04:00:00"); // the first operation from 04:00 resets every mission
  EXPECT_EQ(module->GetValue("win3"), 0);
  EXPECT_FALSE(module->IsClaimedReward("win3"));
  module->AddValue("lines10", 4);
  At("2024-03-07T03:59:59");
  EXPECT_EQ(module->GetValue("lines10"), 4);
  EXPECT_EQ(PlayerPrefs::GetString(LAST_DAY_KEY), "\"2024-03-06T04:00:00+01:00\"");
}

TEST_F(DailyMissionTest, AYearLaterOnTheSameDayNumberIsANewDay) {
  module->AddValue("win3", 2);
  At("2025-03-05T10:00:00"); // day 64 of both years
  EXPECT_EQ(module->GetValue("win3"), 0);
  module->AddValue("win3", 2);
  At("2026-03-04T10:00:00"); // 364 days later
  EXPECT_EQ(module->GetValue("win3"), 0);
}

TEST_F(DailyMissionTest, AClockSetBackResetsNothingAndSaysSoOnce) {
  At("2024-03-08T10:00:00");
  module->AddValue("win3", 3);
  module->ClaimReward("win3");
  ScopedLogCapture log;
  At("2024-03-06T12:00:00");
  EXPECT_EQ(module->GetValue("win3"), 3);
  At("2024-03-07T12:00:00");
  EXPECT_TRUE(module->IsClaimedReward("win3"));
  EXPECT_FALSE(module->IsRewardUnClaim("win3"));
  ASSERT_EQ(log->Texts(LogType::Warning).size(), 1u);
  EXPECT_EQ(log->Texts(LogType::Warning)[0], "DailyMission: the clock reads 2024-03-06T12:00:00+01:00, a mission day "
                                              "before the last reset (2024-03-08T10:00:00+01:00); the missions are not "
                                              "reset");
  At("2024-03-08T23:00:00"); // back on the day of the last reset
  EXPECT_TRUE(module->IsClaimedReward("win3"));
  At("2024-03-09T04:00:00");
  EXPECT_FALSE(module->IsClaimedReward("win3"));
}

TEST_F(DailyMissionTest, SecondsToTheNextDayChangeAreRealSeconds) {
  const struct {
    const char* now;
    std::uint32_t seconds;
  } cases[] = {
      {"2024-03-05T03:00:00", 3600},
      {"2024-03-05T04:00:00", 86400},
      {"2024-03-05T23:00:00", 18000},
      {"2024-03-05T03:59:59", 1},
      {"2024-03-05T03:59:59.5", 0},    // fractions dropped
      {"2024-03-31T01:00:00", 7200},   // summer time begins at 02:00
      {"2024-10-27T01:00:00", 14400},  // and ends at 03:00
      {"2024-10-26T04:00:00", 90000},  // a 25-hour mission day
  };
  for (const auto& c : cases) {
    At(c.now);
    EXPECT_EQ(module->GetSecondsRemainTime(), c.seconds) << c.now;
  }
}

TEST_F(DailyMissionTest, ProgressDoneAndClaims) {
  module->SetValueIfHigher("win3", 2);
  module->SetValueIfHigher("win3", 1);
  EXPECT_EQ(module->GetValue("win3"), 2);
  EXPECT_FALSE(module->IsProgressDone("win3"));
  module->ClaimReward("win3"); // before done: the flag is set all the same
  module->AddValue("win3", 1);
  EXPECT_TRUE(module->IsProgressDone("win3"));
  EXPECT_FALSE(module->IsRewardUnClaim("win3"));

  module->SetValue("lines10", 12);
  EXPECT_TRUE(module->IsRewardUnClaim("lines10"));
  module->ClaimReward("lines10");
  EXPECT_FALSE(module->IsRewardUnClaim("lines10"));
  EXPECT_EQ(module->GetConditionValue("lines10"), 10);
  EXPECT_EQ(module->GetReward("lines10"), 10);
}

TEST_F(DailyMissionTest, StoredFormsAreExact) {
  Restart({Mission("win3", 3)});
  module->AddValue("win3", 2);
  module->SaveData();
  EXPECT_EQ(PlayerPrefs::GetString(SAVE_KEY), R"({"win3":{"KeyName":"win3","Value":2,"IsClaimed":false,"IsDone":false}})");
  EXPECT_EQ(PlayerPrefs::GetString(LAST_DAY_KEY), "\"2024-03-05T10:00:00+01:00\"");
}

TEST_F(DailyMissionTest, ARestartKeepsSavedProgressAndLosesUnsaved) {
  module->AddValue("win3", 2);
  module->SaveData();
  module->AddValue("win3", 1);
  module->ClaimReward("lines10");
  Restart();
  EXPECT_EQ(module->GetValue("win3"), 2);
  EXPECT_FALSE(module->IsClaimedReward("lines10"));
}

TEST_F(DailyMissionTest, TheFirstRunRecordsItsResetSoTheNextMissionDayResetsAfterARestart) {
  EXPECT_TRUE(PlayerPrefs::HasKey(LAST_DAY_KEY));
  module->AddValue("win3", 2);
  module->SaveData();
  At("2024-03-06T05:00:00");
  Restart();
  EXPECT_EQ(module->GetValue("win3"), 0);
}

TEST_F(DailyMissionTest, AChangedMissionListKeepsStoredProgress) {
  module->AddValue("win3", 2);
  module->SaveData();
  Restart({Mission("lines10", 10), Mission("oneLine", 1)}); // win3 dropped, oneLine new
  EXPECT_EQ(module->GetValue("oneLine"), 0);
  module->AddValue("oneLine", 1);
  module->SaveData();
  EXPECT_EQ(PlayerPrefs::GetString(SAVE_KEY),
            R"({"win3":{"KeyName":"win3","Value":2,"IsClaimed":false,"IsDone":false},)"
            R"("lines10":{"KeyName":"lines10","Value":0,"IsClaimed":false,"IsDone":false},)"
            R"("oneLine":{"KeyName":"oneLine","Value":1,"IsClaimed":false,"IsDone":false}})");
  At("2024-03-06T04:00:00"); // a reset keeps only the configured missions
  EXPECT_EQ(module->GetValue("lines10"), 0);
  EXPECT_EQ(module->Missions().size(), 2u);
}

TEST_F(DailyMissionTest, ALaterMissionOfTheSameNameReplacesTheEarlierOne) {
  Restart({Mission("win3", 3), Mission("lines10", 10), Mission("win3", 5)});
  EXPECT_EQ(module->GetConditionValue("win3"), 5);
  EXPECT_EQ(module->Missions().size(), 2u);
  module->SetConfig({Mission("lines10", 20)}); // a later call replaces it too, keeping the rest
  EXPECT_EQ(module->GetConditionValue("lines10"), 20);
  EXPECT_EQ(module->GetConditionValue("win3"), 5);
}

TEST_F(DailyMissionTest, UnknownNamesAndNullEntriesFail) {
  EXPECT_THROW(module->AddValue("nope", 1), std::out_of_range);
  EXPECT_THROW(module->GetValue("nope"), std::out_of_range);
  EXPECT_THROW(module->GetReward("nope"), std::out_of_range);
  EXPECT_THROW(module->IsCanSkip("nope"), std::out_of_range);
  EXPECT_EQ(module->Missions().size(), 2u); // nothing was inserted
  EXPECT_THROW(module->SetConfig({Mission("a", 1), nullptr}), std::invalid_argument);
  EXPECT_THROW(module->GetValue("a"), std::out_of_range);
}

TEST_F(DailyMissionTest, UnreadableStoredProgressStartsFreshWithOneWarning) {
  PlayerPrefs::SetString(SAVE_KEY, "{\"win3\":");
  PlayerPrefs::Save();
  ScopedLogCapture log;
  Restart();
  EXPECT_EQ(module->GetValue("win3"), 0);
  EXPECT_EQ(log->Texts(LogType::Warning).size(), 1u);
}

// Progress stored without a readable last day: the first run records one
// (one warning) and keeps the progress, and the next mission day resets it,
// after restarts too.
TEST_F(DailyMissionTest, AMissingOrUnreadableLastDayIsRecordedAndTheNextDayResets) {
  for (const char* lastDay : {static_cast<const char*>(nullptr), "not a date", "\"2024-13-45T99:00:00\""}) {
    At("2024-03-05T10:00:00");
    dir = VexaTest::MakeTempDir("lastday");
    Restart();
    module->AddValue("win3", 2);
    module->SaveData();
    if (lastDay) PlayerPrefs::SetString(LAST_DAY_KEY, lastDay);
    else PlayerPrefs::DeleteKey(LAST_DAY_KEY);
    PlayerPrefs::Save();
    At("2024-03-05T18:00:00");
    {
      ScopedLogCapture log;
      Restart();
      EXPECT_EQ(module->GetValue("win3"), 2) << (lastDay ? lastDay : "missing");
      EXPECT_EQ(log->Texts(LogType::Warning).size(), 1u);
      module->SaveData();
    }
    EXPECT_EQ(PlayerPrefs::GetString(LAST_DAY_KEY), "\"2024-03-05T18:00:00+01:00\"");
    Restart();
    EXPECT_EQ(module->GetValue("win3"), 2);
    At("2024-03-06T04:00:00");
    Restart();
    EXPECT_EQ(module->GetValue("win3"), 0) << (lastDay ? lastDay : "missing");
  }
}

// A last reset more than two mission days ahead of the clock is a clock that
// ran ahead and was set right: one warning, the missions start again and
// the new day is recorded, so they go on resetting daily. Two days ahead is
// still a clock set back a little (nothing resets).
TEST_F(DailyMissionTest, ALastDayFarAheadIsAClockThatRanAhead) {
  At("2024-03-20T10:00:00");
  module->AddValue("win3", 3);
  module->ClaimReward("win3");
  module->SaveData();
  At("2024-03-05T12:00:00");
  ScopedLogCapture log;
  Restart();
  EXPECT_EQ(module->GetValue("win3"), 0);
  EXPECT_FALSE(module->IsClaimedReward("win3"));
  ASSERT_EQ(log->Texts(LogType::Warning).size(), 1u);
  EXPECT_NE(log->Texts(LogType::Warning)[0].find("ran ahead"), std::string::npos);
  module->AddValue("win3", 1);
  EXPECT_EQ(module->GetValue("win3"), 1); // one reset, not one at every operation
  module->SaveData();
  EXPECT_EQ(PlayerPrefs::GetString(LAST_DAY_KEY), "\"2024-03-05T12:00:00+01:00\"");
  At("2024-03-06T04:00:00");
  EXPECT_EQ(module->GetValue("win3"), 0);
}

TEST_F(DailyMissionTest, ProgressStaysAtTheTopOfTheIntRange) {
  constexpr int top = std::numeric_limits<int>::max();
  module->SetValue("win3", top - 1);
  module->AddValue("win3", 5);
  EXPECT_EQ(module->GetValue("win3"), top);
  module->AddValue("win3", top);
  EXPECT_EQ(module->GetValue("win3"), top);
  EXPECT_TRUE(module->IsProgressDone("win3"));
}

// One bad record (a fraction, a wrong kind) is dropped with one warning each
// and starts again; the others keep their progress and claims (so no reward
// can be claimed twice in a day); a null record is dropped and not saved back.
TEST_F(DailyMissionTest, StoredRecordsAreReadOneByOne) {
  Restart({Mission("win3", 3), Mission("lines10", 10), Mission("one", 1)});
  PlayerPrefs::SetString(SAVE_KEY, R"({"win3":{"KeyName":"win3","Value":2.5,"IsClaimed":true,"IsDone":false},)"
                                   R"("lines10":{"KeyName":"lines10","Value":10,"IsClaimed":true,"IsDone":false},)"
                                   R"("one":{"KeyName":"one","Value":"x"},"gone":null})");
  PlayerPrefs::Save();
  ScopedLogCapture log;
  Restart({Mission("win3", 3), Mission("lines10", 10), Mission("one", 1)});
  EXPECT_EQ(log->Texts(LogType::Warning).size(), 2u);
  EXPECT_EQ(module->GetValue("win3"), 0);
  EXPECT_EQ(module->GetValue("lines10"), 10);
  EXPECT_TRUE(module->IsClaimedReward("lines10"));
  EXPECT_FALSE(module->IsRewardUnClaim("lines10"));
  module->SaveData();
  EXPECT_EQ(PlayerPrefs::GetString(SAVE_KEY),
            R"({"lines10":{"KeyName":"lines10","Value":10,"IsClaimed":true,"IsDone":false},)"
            R"("win3":{"KeyName":"win3","Value":0,"IsClaimed":false,"IsDone":false},)"
            R"("one":{"KeyName":"one","Value":0,"IsClaimed":false,"IsDone":false}})");
}

} // namespace
