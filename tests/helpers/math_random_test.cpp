// The math and random helpers: clamping and vector arithmetic, the weighted
// and avoiding index draws, samples and shuffles, and which generator each
// draw takes its numbers from (the engine's global one, a class's own seeded
// one), checked by replaying the same seeds by hand.
#include "Engine/Random/Random.h"
#include "Engine/Random/SeededRandom.h"
#include "Helpers/MathHelper.h"
#include "Helpers/RandomHelper.h"
#include "Helpers/RandomPro.h"
#include "Helpers/RandomUtils.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {
using Engine::Vec3;

std::vector<int> Iota(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(MathHelper, ClampAndComponentWiseArithmetic) {
  const int cases[][4] = {{5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {5, 10, 3, 3}, {1, 10, 3, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(MathHelper::ClampInt(c[0], c[1], c[2]), c[3]) << c[0];
  EXPECT_EQ(MathHelper::DivideVector({1, 6, -9}, {2, 3, 3}), (Vec3{0.5f, 2, -3}));
  EXPECT_EQ(MathHelper::MultiplyVector({1, 6, -9}, {2, 3, 3}), (Vec3{2, 18, -27}));
  EXPECT_TRUE(std::isinf(MathHelper::DivideVector({1, 1, 1}, {0, 1, 1}).x));
}

TEST(MathHelper, RatioDrawsChooseOnlyPositiveWeights) {
  MathHelper::SetRandomSeed(11);
  const std::vector<int> onlyLast{0, 0, 5};
  const std::vector<float> negativeFirst{-1.0f, 0.0f, 2.5f};
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(onlyLast, 3), 2);
    EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(std::span<const float>(negativeFirst), 3), 2);
  }
  // Weights 1 and 3: index 1 about three times in four.
  const std::vector<float> oneToThree{1.0f, 3.0f};
  int ones = 0;
  for (int i = 0; i < 4000; ++i)
    ones += MathHelper::GetRandomIndexByRatioList(std::span<const float>(oneToThree), 2);
  EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);
}

TEST(MathHelper, RatioDrawFallsBackToAUniformIndexFromTheGlobalGenerator) {
  const std::vector<int> zeros{0, 0, 0};
  // The fallback draws the float first (over a total of 0), then the index.
  MathHelper::SetRandomSeed(5);
  std::vector<int> drawn;
  for (int i = 0; i < 50; ++i)
    drawn.push_back(MathHelper::GetRandomIndexByRatioList(zeros, 7));
  Engine::Random::InitState(5);
  for (int i = 0; i < 50; ++i) {
    Engine::Random::Range(0.0f, 0.0f);
    EXPECT_EQ(drawn[static_cast<std::size_t>(i)], Engine::Random::Range(0, 7));
  }
  // No weights at all: only the index is drawn.
  MathHelper::SetRandomSeed(5);
  const int fromEmpty = MathHelper::GetRandomIndexByRatioList(std::span<const int>(), 7);
  Engine::Random::InitState(5);
  EXPECT_EQ(fromEmpty, Engine::Random::Range(0, 7));
  // No items to fall back on is an argument error, never a negative index.
  EXPECT_THROW(MathHelper::GetRandomIndexByRatioList(zeros, 0), std::invalid_argument);
  EXPECT_THROW(MathHelper::GetRandomIndexByRatioList(std::span<const float>(), -3), std::invalid_argument);
}

TEST(MathHelper, IndexAvoidingUsedOnes) {
  const std::vector<int> used{0, 1, 2};
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(MathHelper::GetRandomIndexByList(used, 4), 3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i)
    seen.insert(MathHelper::GetRandomIndexByList({1, 3}, 5));
  EXPECT_EQ(seen, (std::set<int>{0, 2, 4}));
  EXPECT_THROW(MathHelper::GetRandomIndexByList(used, 3), std::out_of_range);
  EXPECT_THROW(MathHelper::GetRandomIndexByList({}, 0), std::out_of_range);
}

TEST(RandomHelper, GlobalDrawsSeededDrawAndPointInBox) {
  MathHelper::SetRandomSeed(42);
  const int i = RandomHelper::Range(3, 9);
  const float f = RandomHelper::Range(-1.0f, 1.0f);
  Engine::Random::InitState(42);
  EXPECT_EQ(i, Engine::Random::Range(3, 9));
  EXPECT_EQ(f, Engine::Random::Range(-1.0f, 1.0f));

  EXPECT_EQ(RandomHelper::RangeWithSeed(7, 0, 1000), RandomHelper::RangeWithSeed(7, 0, 1000));
  EXPECT_EQ(RandomHelper::RangeWithSeed(7, 0, 1000), Engine::SeededRandom(7).Next(0, 1000));
  EXPECT_THROW(RandomHelper::RangeWithSeed(7, 5, 4), std::invalid_argument);

  const Engine::Bounds box({1, 2, 3}, {2, 4, 6}); // x 0..2, y 0..4, z 0..6
  MathHelper::SetRandomSeed(9);
  const Vec3 p = RandomHelper::RandomPointInBounds(box);
  EXPECT_TRUE(box.Contains(p));
  Engine::Random::InitState(9);
  const float x = Engine::Random::Range(0.0f, 2.0f);
  const float y = Engine::Random::Range(0.0f, 4.0f);
  const float z = Engine::Random::Range(0.0f, 6.0f);
  EXPECT_EQ(p, (Vec3{x, y, z}));
}

TEST(RandomUtils, WeightRandomSkipsZeroWeights) {
  MathHelper::SetRandomSeed(3);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(RandomUtils::WeightRandom({0.0f, 1.0f}), 1);
  EXPECT_EQ(RandomUtils::WeightRandom({}), 0);
  EXPECT_EQ(RandomUtils::WeightRandom({0.0f, 0.0f}), 0);
}

TEST(RandomUtils, SampleFromTheGlobalGeneratorAndShuffleFromItsOwn) {
  const std::vector<int> items = Iota(10);
  MathHelper::SetRandomSeed(21);
  const int sampled = RandomUtils::Sample(items);
  Engine::Random::InitState(21);
  EXPECT_EQ(sampled, items[static_cast<std::size_t>(Engine::Random::Range(0, 10))]);

  // SampleWithSeed restarts rng: the following shuffle is the same every time,
  // and it is the shuffle of a generator seeded alike, after the sample's draw.
  std::vector<int> first = Iota(10), second = Iota(10), byHand = Iota(10);
  const int a = RandomUtils::SampleWithSeed(items, 77);
  RandomUtils::Shuffle(first);
  const int b = RandomUtils::SampleWithSeed(items, 77);
  RandomUtils::Shuffle(second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(first, second);
  Engine::SeededRandom generator(77);
  EXPECT_EQ(a, items[static_cast<std::size_t>(generator.Next(10))]);
  for (int n = 10; n > 1;) {
    const int k = generator.Next(n);
    --n;
    std::swap(byHand[static_cast<std::size_t>(k)], byHand[static_cast<std::size_t>(n)]);
  }
  EXPECT_EQ(first, byHand);
  EXPECT_NE(first, Iota(10));

  // Shuffles of 0 or 1 items draw nothing; no shuffle touches the global sequence.
  RandomUtils::SampleWithSeed(items, 5); // rng restarted with 5, one draw made
  MathHelper::SetRandomSeed(1);
  std::vector<int> one{4}, none;
  RandomUtils::Shuffle(one);
  RandomUtils::Shuffle(none);
  Engine::SeededRandom expected(5);
  expected.Next(10);
  EXPECT_EQ(RandomUtils::rng().NextBits(), expected.NextBits());
  std::vector<int> five = Iota(5);
  RandomUtils::Shuffle(five);
  const int global = Engine::Random::Range(0, 1000);
  Engine::Random::InitState(1);
  EXPECT_EQ(global, Engine::Random::Range(0, 1000));

  EXPECT_THROW(RandomUtils::Sample(none), std::out_of_range);
  EXPECT_THROW(RandomUtils::SampleWithSeed(none, 1), std::out_of_range);
}

TEST(RandomPro, ItsOwnSeededSequence) {
  Vexa::RandomPro pro(1234);
  Engine::SeededRandom same(1234);
  EXPECT_EQ(pro.Range(10, 20), same.Next(10, 20));
  const float f = pro.Range(2.0f, 6.0f);
  EXPECT_EQ(f, 4.0f * static_cast<float>(same.NextDouble()) + 2.0f);
  const std::vector<int> items = Iota(6);
  EXPECT_EQ(pro.Sample(items), items[static_cast<std::size_t>(same.Next(0, 6))]);
  std::vector<int> shuffled = Iota(6), byHand = Iota(6);
  pro.Shuffle(shuffled);
  for (int n = 6; n > 1;) {
    const int k = same.Next(n);
    --n;
    std::swap(byHand[static_cast<std::size_t>(k)], byHand[static_cast<std::size_t>(n)]);
  }
  EXPECT_EQ(shuffled, byHand);

  Vexa::RandomPro a(99), b(99);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  for (int i = 0; i < 1000; ++i) {
    const float v = a.Range(-1.0f, 1.0f);
    EXPECT_TRUE(v >= -1.0f && v <= 1.0f) << v;
  }
  EXPECT_THROW(a.Sample(std::vector<int>{}), std::out_of_range);
  EXPECT_THROW(a.Range(5, 4), std::invalid_argument);
}

} // namespace
