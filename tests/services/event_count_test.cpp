// Per-event counters on the plain store: keys, counting from an absent
// counter, reset, and the top of the range.
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Analytics/EventCountModule.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::PlayerPrefs;

TEST(EventCountModule, CountsEachEventUnderItsOwnKey) {
  // Starts from a store with no counters, so the first read below gives 0 and the first increase
  // gives 1.
  PlayerPrefs::Use(nullptr);
  Vexa::EventCountModule counts(std::make_shared<Vexa::PrefsModule>(std::make_shared<Vexa::JsonSerializerModule>()));
  EXPECT_EQ(counts.GetSaveKey("show_full_ad"), "EventCount.show_full_ad");
  EXPECT_EQ(counts.GetCount("show_full_ad"), 0);
  EXPECT_EQ(counts.IncreaseCount("show_full_ad"), 1);
  // The call above made the count 1 and these eight bring it to 9, so the next increase must
  // return 10.
  for (int i = 0; i < 8; ++i) counts.IncreaseCount("show_full_ad");
  EXPECT_EQ(counts.IncreaseCount("show_full_ad"), 10);
  EXPECT_EQ(PlayerPrefs::GetInt("EventCount.show_full_ad"), 10);
  EXPECT_EQ(counts.GetCount("reward_15"), 0);

  // A reset counter keeps its key and reads 0, unlike reward_15 above, which reads 0 without ever
  // being written.
  counts.ResetCount("show_full_ad");
  EXPECT_EQ(counts.GetCount("show_full_ad"), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("EventCount.show_full_ad"));

  // Written straight to the store, since reaching the top by counting would take too long.
  PlayerPrefs::SetInt("EventCount.inter_50", std::numeric_limits<int>::max());
  EXPECT_EQ(counts.IncreaseCount("inter_50"), std::numeric_limits<int>::max()); // no overflow
  PlayerPrefs::Use(nullptr);
}
