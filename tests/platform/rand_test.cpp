#include <gtest/gtest.h>

#include "platform/platform.h"

// The first words of MT19937 seeded with 5489 are 3499211612, 581869302,
// 3890346734, 3586334585: PfRand scales each into 0..n by the high half of word x (n+1).
TEST(PfRand, FirstValuesAfterSeed5489) {
  PfSeedRand(5489);
  EXPECT_EQ(PfRand(99), 81);
  EXPECT_EQ(PfRand(99), 13);
  EXPECT_EQ(PfRand(10000), 9058);
  EXPECT_EQ(PfRand(0), 0);
}

TEST(PfRand, StaysInsideTheRangeInclusive) {
  PfSeedRand(1);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = PfRand(3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    sawTop |= v == 3;
  }
  EXPECT_TRUE(sawTop);
}
