// Every stage-42 attack with its pools full: nothing is made, nothing is overwritten,
// and each counter advances or waits as its attack says.
#include "attack_fixture.h"

namespace {

struct FullCase {
  int entry;
  int frames;
  int i1, i2;  // expected afterwards; -1: not checked
};
// Falling columns (3..5) and curving pairs (9) count only bullets made; sprays (9),
// chain pairs (5), line points (13, 14) and marker volleys (15) count every volley.
const FullCase kFullCases[] = {
    {0, 330, -1, -1},  {1, 330, -1, -1},   {2, 330, -1, -1},  {3, 375, 0, -1},
    {4, 375, 0, -1},   {5, 375, 0, 16},    {6, 300, -1, -1},  {7, 300, -1, -1},
    {8, 300, -1, -1},  {9, 300, 47, 0},    {10, 300, 70, 0},  {11, 300, 140, 0},
    {12, 240, -1, -1}, {13, 490, 26, 25},   {14, 540, 28, 25},  {15, 300, 63, -1},
    {16, 300, 84, -1}, {17, 300, 84, -1},
};

class FullPools : public AttackFixture, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullPools, NothingIsMadeAndCountersKeepTheirRules) {
  const FullCase& c = GetParam();
  FillPool();
  for (Bullet& b : BossShot.bullets) b.extra[2] = 1e9;  // never released by the line attacks
  for (LaserRecord& l : Laser) l.state = 1;
  Frames(c.entry, c.frames);
  int claimed = 0;
  for (const Bullet& b : BossShot.bullets) claimed += b.delay != INT_MAX;
  EXPECT_EQ(claimed, 0);
  if (c.i1 >= 0) {
    EXPECT_EQ(BossShot.i1, c.i1);
  }
  if (c.i2 >= 0) {
    EXPECT_EQ(BossShot.i2, c.i2);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, FullPools, ::testing::ValuesIn(kFullCases), EntryName());

}  // namespace
