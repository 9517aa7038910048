// The global generator and seeded generator objects: fixed sequences, ranges
// with the right ends included, rejection of bad bounds.
#include "Engine/Random/Random.h"
#include "Engine/Random/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

using namespace Engine;

// Pinned outputs: the algorithm must not change with compiler or library
// (values from an independent xoshiro256**/splitmix64 implementation).
TEST(SeededRandom, SequenceIsFixedByTheAlgorithm) {
  SeededRandom a(42);
  EXPECT_EQ(a.NextBits(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(a.NextBits(), 0x6104d9866d113a7eull);
  EXPECT_EQ(a.NextBits(), 0xae17533239e499a1ull);
  SeededRandom negative(-7);
  EXPECT_EQ(negative.NextBits(), 0xf305399b3b63f2c2ull);

  SeededRandom b(42);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(b.Next(1000));
  EXPECT_EQ(draws, (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));
  SeededRandom c(42);
  EXPECT_DOUBLE_EQ(c.NextDouble(), 0.08386297105988216);
}

TEST(SeededRandom, SameSeedSameSequenceDifferentSeedDiffers) {
  SeededRandom a(7), b(7), c(8);
  int same = 0, differ = 0;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Next(-50, 50);
    same += x == b.Next(-50, 50);
    differ += x != c.Next(-50, 50);
  }
  EXPECT_EQ(same, 100);
  EXPECT_GT(differ, 80);
}

TEST(SeededRandom, DrawsStayInTheirRanges) {
  SeededRandom r(1);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = r.Next(5);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 5);
    const int m = r.Next(-3, 2);
    ASSERT_GE(m, -3);
    ASSERT_LT(m, 2);
    sawMin |= m == -3;
    sawMaxMinusOne |= m == 1;
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const int wide = r.Next(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_THROW(r.Next(-1), std::invalid_argument);
  EXPECT_THROW(r.Next(3, 2), std::invalid_argument);
}

// Counts over 6 buckets: a biased reduction (e.g. a plain modulo of few bits)
// or a stuck bit shows up as a chi-square far above 20.5 (p = 0.001, 5 dof).
TEST(SeededRandom, IntegerDrawsAreUniform) {
  SeededRandom r(2024);
  int counts[6] = {};
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[r.Next(6)];
  double chi = 0;
  for (int c : counts) chi += (c - draws / 6.0) * (c - draws / 6.0) / (draws / 6.0);
  EXPECT_LT(chi, 20.5);
}

TEST(GlobalRandom, ReseedingRestartsTheSequence) {
  Random::InitState(99);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-2.5f, 2.5f));
  first.push_back(static_cast<float>(Random::Range(0, 10)));
  Random::InitState(99);
  std::vector<float> again;
  for (int i = 0; i < 5; ++i) again.push_back(Random::Range(-2.5f, 2.5f));
  again.push_back(static_cast<float>(Random::Range(0, 10)));
  EXPECT_EQ(first, again);
}

TEST(GlobalRandom, IntegerRangeIncludesMinExcludesMax) {
  Random::InitState(5);
  bool sawMin = false;
  for (int i = 0; i < 5000; ++i) {
    const int up = Random::Range(3, 6);
    ASSERT_GE(up, 3);
    ASSERT_LT(up, 6);
    sawMin |= up == 3;
    const int down = Random::Range(6, 3); // reversed: 6 included, 3 excluded
    ASSERT_GT(down, 3);
    ASSERT_LE(down, 6);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(INT_MIN, INT_MIN + 1), INT_MIN);
}

// Both ends of the float range are reachable: the unit draw has 2^24 + 1
// steps, so 2^27 draws see each end with near certainty.
TEST(GlobalRandom, FloatRangeIncludesBothEnds) {
  Random::InitState(11);
  bool sawZero = false, sawOne = false;
  for (long i = 0; i < (1L << 27) && !(sawZero && sawOne); ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(4.5f, -4.5f);
    ASSERT_GE(v, -4.5f);
    ASSERT_LE(v, 4.5f);
  }
  EXPECT_EQ(Random::Range(0.75f, 0.75f), 0.75f);
}
