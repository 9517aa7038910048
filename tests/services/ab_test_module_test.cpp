// The A/B test module on the plain store: every validation message, the
// weighted draw (its distribution with seeded generators, and independence
// from the game's seeded global generator), when nothing is drawn, forced
// values, GetValue's rules, the version key and overriding tests, and the
// default-ratio editing aid.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Random/Random.h"
#include "Services/ABTest/AnalyticABTestModule.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"

#include <gtest/gtest.h>

#include <set>

using namespace Vexa;
using Engine::LogType;
using Engine::PlayerPrefs;

namespace {

// Names and weights are passed separately so that a test can also build lists of different
// lengths.
std::shared_ptr<ABTestConfig> AbTest(std::string key, std::vector<std::string> variants, std::vector<int> ratio) {
  auto config = std::make_shared<ABTestConfig>();
  config->KeyName = std::move(key);
  config->IsActive = true;
  config->ListEventsAB = std::move(variants);
  config->ListRandomRatio = std::move(ratio);
  return config;
}

// The tests run on PlayerPrefs' in-memory store. `store` goes through PlayerPrefs on each call, so
// the same object keeps working after PlayerPrefs::Use swaps what lies beneath it.
class ABTestModule : public ::testing::Test {
protected:
  ABTestModule() { PlayerPrefs::Use(nullptr); }
  ~ABTestModule() override { PlayerPrefs::Use(nullptr); }

  // A fresh installation's module (an empty in-memory store) drawing from `seed`.
  std::unique_ptr<AnalyticABTestModule> Install(std::int64_t seed) {
    PlayerPrefs::Use(nullptr);
    return std::make_unique<AnalyticABTestModule>(store, Engine::SeededRandom(seed));
  }

  // Sets up `config` and returns the variant names handed to the callback.
  std::vector<std::string> SetUp(AnalyticABTestModule& module, std::shared_ptr<ABTestConfig> config,
                                 bool isNewInstall = true, int version = 7) {
    // The callback holds a reference to this local, so the result covers the names reported before
    // SetUpTest returns.
    std::vector<std::string> assigned;
    module.SetUpTest(std::move(config), version, isNewInstall,
                     [&](const std::string& name) { assigned.push_back(name); });
    return assigned;
  }

  Engine::ScopedLogCapture cap;
  // Declared before `module`, which is built from it; members are initialised in the order of
  // declaration.
  std::shared_ptr<IDataService> store = std::make_shared<PrefsModule>(std::make_shared<JsonSerializerModule>());
  AnalyticABTestModule module{store, Engine::SeededRandom(1)};
};

TEST_F(ABTestModule, EveryValidationProblemIsOneErrorAndKeepsTheTestOut) {
  // Errors and warnings are compared as whole lists, so an extra message fails a case just as a
  // missing one does.
  struct Case {
    const char* what;
    std::shared_ptr<ABTestConfig> config;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };
  // Two variants make 0 and 1 the valid forced values, so the cases with 2 and -1 lie just outside
  // the range at each end.
  auto forced = [](int value) {
    auto c = AbTest("K", {"a", "b"}, {1, 1});
    c->IsForceValue = true;
    c->ForceValue = value;
    return c;
  };
  // Each row isolates its problem. In the repeated-variants row, positions 1, 2 and 3 each give
  // one error in list order, while four names and four weights avoid the size error. {2, -1, 1}
  // sums to 2, so the negative weight is reported without a zero-sum error. A zero weight is
  // merely a warning, and where it has no matching name the text after the comma stays empty.
  const Case cases[] = {
      {"blank key", AbTest(" \t", {"a"}, {1}), {"AB Key name is empty"}, {}},
      {"blank and repeated variants", AbTest("K", {"a", "", "a", " "}, {1, 1, 1, 1}),
       {"AB event name is empty:K", "AB Duplicate event name:K", "AB event name is empty:K"}, {}},
      {"sizes differ", AbTest("K", {"a", "b"}, {1}), {"AB Event array and ratio array are not same size:K"}, {}},
      {"no weights", AbTest("K", {}, {}), {"AB Sum ratio = 0:K"}, {}},
      {"zero sum", AbTest("K", {"a", "b"}, {0, 0}), {"AB Sum ratio = 0:K"},
       {"AB ratio = 0: K,a (warning)", "AB ratio = 0: K,b (warning)"}},
      {"a weight past the names", AbTest("K", {"a"}, {1, 0}), {"AB Event array and ratio array are not same size:K"},
       {"AB ratio = 0: K, (warning)"}},
      {"negative weight", AbTest("K", {"a", "b", "c"}, {2, -1, 1}), {"AB ratio < 0:K"}, {}},
      {"forced past the variants", forced(2), {"AB Force value out of range:K"}, {}},
      {"forced below the variants", forced(-1), {"AB Force value out of range:K"}, {}},
  };
  for (const Case& c : cases) {
    // A new store and a new module for each case: most cases share the key "K", and a registered
    // or stored "K" would change the next result.
    PlayerPrefs::Use(nullptr);
    AnalyticABTestModule fresh(store, Engine::SeededRandom(1));
    cap.Sink().Clear();
    EXPECT_TRUE(SetUp(fresh, c.config).empty()) << c.what;
    EXPECT_EQ(cap->Texts(LogType::Error), c.errors) << c.what;
    EXPECT_EQ(cap->Texts(LogType::Warning), c.warnings) << c.what;
    EXPECT_FALSE(fresh.GetConfig(c.config->KeyName)) << c.what;
    EXPECT_FALSE(fresh.IsActive(c.config->KeyName)) << c.what;
    // A rejected test is unknown to the module, so the caller's own default, 42, comes back.
    EXPECT_EQ(fresh.GetValue(c.config->KeyName, 42), 42) << c.what;
    EXPECT_FALSE(store->HasKey(c.config->KeyName)) << c.what;
  }
}

TEST_F(ABTestModule, ASecondTestWithTheSameKeyIsRejected) {
  EXPECT_EQ(SetUp(module, AbTest("K", {"a"}, {1})), std::vector<std::string>{"a"});
  auto second = AbTest("K", {"x", "y"}, {1, 1});
  EXPECT_TRUE(SetUp(module, second).empty());
  EXPECT_EQ(cap->Texts(LogType::Error), std::vector<std::string>{"AB Duplicate key name"});
  // Compares pointers: the first configuration stays registered under the key and the second does
  // not replace it.
  EXPECT_NE(module.GetConfig("K"), second);
  // Comes after the exact comparison of the error list, because a null entry logs a message of its
  // own.
  EXPECT_TRUE(SetUp(module, nullptr).empty()); // a missing entry of the list
  EXPECT_TRUE(cap->Contains("AB test configuration is missing"));
}

TEST_F(ABTestModule, ADrawStoresTheIndexAndTheVersionAndReportsTheName) {
  // The weights sum to 1 and all of it belongs to index 1, so the draw is certain. The index goes
  // under the key itself and version 12 under "VerLevel".
  const auto assigned = SetUp(module, AbTest("Level", {"Level_v1", "Level_v2"}, {0, 1}), true, 12);
  EXPECT_EQ(assigned, std::vector<std::string>{"Level_v2"});
  EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("VerLevel", -1), 12);
  // A zero weight in a valid test is reported as a warning but does not keep the test out.
  EXPECT_EQ(cap->Texts(LogType::Warning), std::vector<std::string>{"AB ratio = 0: Level,Level_v1 (warning)"});
  EXPECT_TRUE(cap->Contains("AB Test: Level"));
  EXPECT_TRUE(cap->Contains("AB Value: 1"));
  EXPECT_TRUE(module.IsActive("Level"));
  EXPECT_EQ(module.GetValue("Level", 0), 1);
}

TEST_F(ABTestModule, WeightsDecideTheShareOfInstallations) {
  int zeroWeightPicks = 0;
  for (int install = 0; install < 2000; ++install) {
    auto m = Install(install);
    // The zero weight sits between two equal shares: the running sums are 50, 50 and 100, so index
    // 1 has an empty range, and a draw right on the 50 boundary is where a wrong comparison would
    // pick it.
    SetUp(*m, AbTest("T", {"a", "b", "c"}, {50, 0, 50}));
    zeroWeightPicks += PlayerPrefs::GetInt("T", -1) == 1;
  }
  EXPECT_EQ(zeroWeightPicks, 0);

  // Equal weights: chi-square with 2 degrees of freedom below its 0.1 % critical value.
  constexpr int installs = 3000;
  int counts[3] = {};
  for (int install = 0; install < installs; ++install) {
    // Seeds 1000 to 3999 are fixed, so the counts, and with them the verdict, are the same in each
    // run.
    auto m = Install(1000 + install);
    SetUp(*m, AbTest("T", {"a", "b", "c"}, {1, 1, 1}));
    ++counts[PlayerPrefs::GetInt("T", -1)];
  }
  // With 1000 expected per variant, counts of 1050, 1000 and 950 would give 2.5 + 0 + 2.5 = 5,
  // well under the limit.
  double chiSquare = 0;
  for (int count : counts)
    chiSquare += (count - installs / 3.0) * (count - installs / 3.0) / (installs / 3.0);
  EXPECT_LT(chiSquare, 13.82) << counts[0] << " " << counts[1] << " " << counts[2];
}

TEST_F(ABTestModule, InstallationsDrawApartEvenWhenTheGameSeedsItsGeneratorTheSame) {
  std::set<int> variants;
  for (int install = 0; install < 16; ++install) {
    PlayerPrefs::Use(nullptr);
    Engine::Random::InitState(20240607); // what every run of the game does first
    // No generator is passed, so the module uses its default one. If that followed the global seed
    // set above, all 16 installations would draw the same variant and the set would hold one
    // value.
    AnalyticABTestModule fresh(store);
    SetUp(fresh, AbTest("T", {"a", "b"}, {1, 1}));
    variants.insert(PlayerPrefs::GetInt("T", -1));
  }
  // With fair, independent draws, 16 equal results in a row have a chance of 2 in 65536, so a
  // false failure is rare.
  EXPECT_EQ(variants, (std::set<int>{0, 1}));
}

TEST_F(ABTestModule, NothingIsDrawnForAnInactiveTestALaterRunOfANewInstallTestOrAStoredVariant) {
  auto inactive = AbTest("Off", {"a", "b"}, {1, 1});
  inactive->IsActive = false;
  inactive->DefaultValue = 1;
  EXPECT_TRUE(SetUp(module, inactive).empty());
  EXPECT_TRUE(module.GetConfig("Off")); // registered all the same
  EXPECT_FALSE(module.IsActive("Off"));
  // The configuration's DefaultValue, 1, wins over the 0 passed by the caller when nothing is
  // stored.
  EXPECT_EQ(module.GetValue("Off", 0), 1);

  auto newOnly = AbTest("New", {"a", "b"}, {1, 1});
  newOnly->IsOnlyNewInstall = true;
  newOnly->DefaultValue = 1;
  EXPECT_TRUE(SetUp(module, newOnly, /*isNewInstall=*/false).empty());
  EXPECT_FALSE(module.HasValue("New"));
  EXPECT_EQ(module.GetValue("New", 0), 1);

  // The weights {0, 1} could only draw 1, so reading 0 afterwards shows that the stored variant
  // was kept. No version key is written either, since that happens with a draw.
  PlayerPrefs::SetInt("Kept", 0);
  EXPECT_TRUE(SetUp(module, AbTest("Kept", {"a", "b"}, {0, 1})).empty());
  EXPECT_EQ(module.GetValue("Kept", 5), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("VerKept"));
  // The log is not cleared in between, so this covers all three set-ups above.
  EXPECT_FALSE(cap->ContainsSubstring("AB Test:"));
}

TEST_F(ABTestModule, AForcedValueIsStoredReportedAndAlwaysReturned) {
  // The weights alone would pick index 0; forcing index 1 works although its weight is zero.
  auto forced = AbTest("F", {"a", "b", "c"}, {1, 0, 0});
  forced->IsForceValue = true;
  forced->ForceValue = 1;
  EXPECT_EQ(SetUp(module, forced), std::vector<std::string>{"b"});
  EXPECT_EQ(PlayerPrefs::GetInt("F", -1), 1);
  // The store is changed behind the module's back: GetValue still answers 1, so for a forced test
  // it goes by the configuration and not by the stored index.
  store->SetInt("F", 2);
  EXPECT_EQ(module.GetValue("F", 0), 1);
}

TEST_F(ABTestModule, GetValueFoldsStoredIndicesAndKeepsNegativeOnes) {
  auto test = AbTest("G", {"a", "b", "c"}, {1, 1, 1});
  // An inactive test is registered without a draw, which leaves the stored index entirely to the
  // loop below.
  test->IsActive = false;
  SetUp(module, test);
  // With three variants, 5 folds to 5 % 3 = 2. Negative indices are handed back as they are: -7
  // stays -7, where a plain % in C++ would give -1.
  const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {5, 2}, {-1, -1}, {-7, -7}};
  for (auto [stored, expected] : cases) {
    store->SetInt("G", stored);
    EXPECT_EQ(module.GetValue("G", 9), expected) << stored;
  }
  // HasValue looks at the store alone, while GetValue also needs a registered configuration and
  // otherwise returns the caller's default.
  store->SetInt("Unregistered", 4);
  EXPECT_TRUE(module.HasValue("Unregistered"));
  EXPECT_EQ(module.GetValue("Unregistered", 9), 9);
  EXPECT_FALSE(module.GetConfig("Unregistered"));
}

TEST_F(ABTestModule, AnOverridingTestDrawsAgainOnlyUnderANewBundleVersion) {
  auto test = AbTest("O", {"a", "b"}, {1, 0});
  test->IsOverride = true;
  EXPECT_EQ(SetUp(module, test, true, 1), std::vector<std::string>{"a"});

  // A new module over the same store stands for a later run; the old one would reject the key as a
  // duplicate.
  AnalyticABTestModule sameVersion(store, Engine::SeededRandom(2));
  EXPECT_TRUE(SetUp(sameVersion, test, false, 1).empty());

  // The weights are flipped so that a new draw must give "b" and cannot be mistaken for the stored
  // "a". `test` is shared, so the modules above see the change as well.
  test->ListRandomRatio = {0, 1};
  AnalyticABTestModule newVersion(store, Engine::SeededRandom(3));
  // Version 2 differs from the stored 1, which triggers the draw even though this is not a new
  // installation.
  EXPECT_EQ(SetUp(newVersion, test, false, 2), std::vector<std::string>{"b"});
  EXPECT_EQ(PlayerPrefs::GetInt("VerO", -1), 2);
  EXPECT_TRUE(cap->Contains("AB Override: O was drawn under version 1; drawn again"));

  test->IsOverride = false; // without the flag a stored variant always stays
  AnalyticABTestModule plain(store, Engine::SeededRandom(4));
  // Version 3 differs from the stored 2, so the missing flag is what prevents a draw here.
  EXPECT_TRUE(SetUp(plain, test, false, 3).empty());
}

TEST_F(ABTestModule, TheRatioDrawSkipsZeroAndNegativeWeightsAndIsUniformWithout) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    // Negative weights count in the sum (here 0), so the draw lands on the first positive weight.
    EXPECT_EQ(module.GetRandomIndexByRatioList({-5, 3, 0, 2}, 4), 1);
    // Without weights, the second argument alone sets the range, here 0 to 2. The generator is
    // seeded with 1, so the 200 draws are the same in each run.
    seen.insert(module.GetRandomIndexByRatioList({}, 3));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  for (int i = 0; i < 200; ++i)
    EXPECT_NE(module.GetRandomIndexByRatioList({0, 4, -1, 4}, 4) % 2, 0); // positions 1 and 3 only
  // With no positions to choose from the answer is still 0, so a caller cannot take the result as
  // proof that index 0 exists.
  EXPECT_EQ(module.GetRandomIndexByRatioList({}, 0), 0);
}

TEST_F(ABTestModule, DefaultRatioNumbersTheVariantsAfterTheFirst) {
  auto test = AbTest("Level", {"Level_v1", "x", "y"}, {5, 0, 2});
  EXPECT_TRUE(test->SetDefaultRatioAndAB());
  // The first name is kept and its number, 1, is counted on from: "x" and "y" become _v2 and _v3,
  // and the old weights are replaced by ones.
  EXPECT_EQ(test->ListEventsAB, (std::vector<std::string>{"Level_v1", "Level_v2", "Level_v3"}));
  EXPECT_EQ(test->ListRandomRatio, (std::vector<int>{1, 1, 1}));

  // The new names are built from the key and not from the first name: "Old_v10" stays, and the
  // next is "Speed" with 10 + 1. The empty weight list is filled to the number of names.
  auto other = AbTest("Speed", {"Old_v10", "n"}, {});
  EXPECT_TRUE(other->SetDefaultRatioAndAB());
  EXPECT_EQ(other->ListEventsAB, (std::vector<std::string>{"Old_v10", "Speed_v11"}));
  EXPECT_EQ(other->ListRandomRatio, (std::vector<int>{1, 1}));
}

TEST_F(ABTestModule, DefaultRatioRefusesAFirstNameWithoutANumberAndLeavesTheTestAlone) {
  // In turn: no "_v", nothing after "_v", two "_v" parts, a letter where the number belongs, and
  // no variants at all.
  const std::vector<std::string> firstNames[] = {{"Level", "x"}, {"Level_v", "x"}, {"a_v1_v2", "x"}, {"a_vx", "x"}, {}};
  for (const auto& names : firstNames) {
    cap.Sink().Clear();
    auto test = AbTest("Level", names, {3, 4});
    // A copy of the object and not of the pointer, so a partial change before the refusal would
    // show.
    const ABTestConfig before = *test;
    EXPECT_FALSE(test->SetDefaultRatioAndAB());
    EXPECT_EQ(cap->Texts(LogType::Error).size(), 1u) << (names.empty() ? "" : names[0]);
    EXPECT_EQ(test->ListEventsAB, before.ListEventsAB);
    EXPECT_EQ(test->ListRandomRatio, before.ListRandomRatio);
  }
  // The sink is cleared in each pass, so it now holds the messages of the last case, the empty
  // list.
  EXPECT_TRUE(cap->Contains("AB Default ratio: no variants:Level"));
}

} // namespace
