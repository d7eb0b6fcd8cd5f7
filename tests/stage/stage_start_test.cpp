/*
 * Covers the start of a stage, the boss table it relies on, and a short stage run from script to
 * empty screen. StartStage takes the global Stage, wipes the state of the last play, fills the
 * level factors, picks the music and seeds the generator from the clock. It also clears EnOrder
 * and ParScore, so LoadStageScript has to come after it. Each play frame then advances GameTime
 * before spawning, moving enemies and updating shot groups, in that order.
 */
#include <cmath>
#include <cstring>

#include "core/save.h"
#include "menu/tables.h"
#include "stage_fixture.h"
#include "app/play.h"

namespace {

class StageStart : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
};

// Leftovers are planted first, some deep in the tables such as bullet 1999 of group 4, so the
// zeros afterwards show that whole records are cleared.
TEST_F(StageStart, ClearsThePlayAndStartsTheClock) {
  Score = 5;
  ParScore = 7;
  BulletsFired = 9;
  RateCounts = BulletRateCounts{1, 2, 3, 400};
  SlowOverflow = 4;
  BulletRate = 4;
  En[3].flag = 1;
  EnOrder[2].frame = 40;
  EnOrderRows = 3;
  Shot[4].flag = 2;
  Shot[4].bullets[1999].flag = 2;
  Boss.present = 1;
  GameTime = 700;
  Stage = 42;
  StartStage();
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(ParScore, 0);
  EXPECT_EQ(BulletsFired, 0);
  EXPECT_EQ(RateCounts.rateNow + RateCounts.ratePrev + RateCounts.ratePrev2 + BulletRate, 0);
  EXPECT_EQ(RateCounts.frames, 0);  // the windows are timed from the play's first frame
  EXPECT_EQ(SlowOverflow, 0);
  EXPECT_EQ(En[3].flag, 0);
  EXPECT_EQ(EnOrder[2].frame, 0);
  EXPECT_EQ(EnOrderRows, 0);
  EXPECT_EQ(Shot[4].flag, 0);
  EXPECT_EQ(Shot[4].bullets[1999].flag, 0);
  EXPECT_EQ(Boss.present, 0);
  EXPECT_EQ(GameTime, 1.0);
  EXPECT_EQ(PlayStage, 42);
}

TEST_F(StageStart, FillsTheLevelFactors) {
  std::memset(LevelFactor, 0, sizeof LevelFactor);
  StartStage();
  EXPECT_EQ(LevelFactor[0], 0.333333333);
  EXPECT_EQ(LevelFactor[9], 1.0);
  EXPECT_EQ(LevelFactor[12], 1.44224957);
  EXPECT_EQ(LevelFactor[18], 3.0);
  // Levels follow 3^((k - 9) / 9): level 9 gives 1 and level 12 the cube root of 3. Levels outside
  // 0 to 18 take the nearest end.
  for (int k = 1; k < 18; ++k) EXPECT_NEAR(LevelFactor[k], std::pow(3.0, (k - 9) / 9.0), 1e-9) << k;
  EXPECT_EQ(LevelFactorAt(-3), LevelFactor[0]);
  EXPECT_EQ(LevelFactorAt(99), LevelFactor[18]);
}

TEST_F(StageStart, StartsTheStagesMusic) {
  Stage = 3;
  StageInfo[3].bgm = 4;
  Bgm[4].state = 2;
  BgmVolume = 60;
  StartStage();
  EXPECT_EQ(BgmNo, 4);
  EXPECT_EQ(Bgm[4].state, 0);
  // Volume 60 on a scale of 100 becomes 60 * 255 / 100 = 153.
  EXPECT_DOUBLE_EQ(BgmLevel, 153);

  // A music number outside the catalogue leaves the music alone.
  for (int bgm : {-1, kBgmCount, 1 << 30}) {
    StageInfo[3].bgm = bgm;
    // Set again before each start, since only an unchanged 2 shows that the music was left alone.
    BgmNo = 2;
    StartStage();
    EXPECT_EQ(BgmNo, 2) << bgm;
  }
  Stage = 150;  // and so does a stage outside the table
  BgmNo = 2;
  StartStage();
  EXPECT_EQ(BgmNo, 2);
}

// The generator is seeded from the clock: one of the clock values since the stage
// start gives the same sequence (the clock is the wall clock here, and may tick).
TEST_F(StageStart, SeedsTheGeneratorFromTheClock) {
  int before = PfNowMs();
  StartStage();
  int first = PfRand(1000000);
  int second = PfRand(1000000);
  bool found = false;
  // Tries each millisecond from just before the start until now. Matching two draws out of a
  // million makes a chance hit on a wrong seed very unlikely.
  for (int t = before; t <= PfNowMs() && !found; ++t) {
    PfSeedRand(static_cast<uint32_t>(t));
    found = PfRand(1000000) == first && PfRand(1000000) == second;
  }
  EXPECT_TRUE(found);
}

TEST(BossTableRows, StagesZeroAndFortyTwo) {
  FillBossTable();
  const BossEntry& e0 = BossRow(0, 2);
  EXPECT_EQ(e0.appearTime, 1760);
  EXPECT_EQ(e0.lastAttack, 5);
  EXPECT_EQ(e0.bannerCells, 8);
  EXPECT_EQ(e0.attackPattern[0], 20);
  EXPECT_EQ(e0.attackHp[5], 1200);
  EXPECT_EQ(e0.attackTime[5], 2160);
  EXPECT_EQ(e0.attackId[2], 4);
  EXPECT_EQ(BossRow(0, 0).attackHp[5], 1050);
  EXPECT_EQ(BossRow(0, 0).attackTime[5], 1920);
  EXPECT_EQ(BossRow(0, 1).attackPattern[4], 34);

  const BossEntry& e42 = BossRow(42, 0);
  EXPECT_EQ(e42.appearTime, 2200);
  EXPECT_EQ(e42.lastAttack, 6);
  EXPECT_EQ(e42.bannerCells, 6);
  EXPECT_EQ(e42.attackHp[4], 700);
  EXPECT_EQ(e42.attackId[4], 6);
  EXPECT_EQ(BossRow(42, 2).attackId[1], 5);
  EXPECT_EQ(BossRow(42, 2).attackPattern[5], 44);
  EXPECT_EQ(BossRow(42, 1).attackTime[6], 1980);

  // Named attacks carry a name, unnamed ones none; every id fits the banner.
  for (int row = 0; row < kBossTableRows; ++row) {
    const BossEntry& e = BossTable[row];
    int stage = row / 3;
    if (stage != 0 && stage != 42) {
      EXPECT_EQ(e.appearTime, 0) << row;
      continue;
    }
    for (int k = 0; k <= e.lastAttack; ++k) {
      EXPECT_EQ(e.attackId[k] > 0, std::strlen(e.attackName[k]) > 0) << row << " " << k;
      EXPECT_LE(e.attackId[k], e.bannerCells);
    }
  }
  // A stage or difficulty out of range yields a row without a boss, so appearTime 0 covers that
  // case as well.
  EXPECT_EQ(BossRow(-1, 0).appearTime, 0);
  EXPECT_EQ(BossRow(0, 3).appearTime, 0);
  EXPECT_EQ(BossRow(100, 0).appearTime, 0);
}

// A small stage played through the stage's own steps in play-frame order: enemies
// appear on their frames, fire, and leave; their groups close after them.
TEST(StagePlay, AFixtureStageRunsItsCourse) {
  ResetWorld();
  ScratchDir dir;
  dir.Write("dat/csv/storyN005.csv",
            "fixture\nframe,...\n"
            "10,9,0,50,10,0,30,0,1,3,10,0,40,-1\n"
            "10,5,1,70,10,0,20,0,13,4,10,0,0,2\n"
            "60,19,0,30,0,0,61,0,9,5,10,4,30,-1\n");
  Stage = 5;
  Difficulty = 1;
  StartStage();
  LoadStageScript(5);
  ASSERT_EQ(EnOrderRows, 3);
  Ch.x = 320;
  Ch.y = 364;
  int most = 0, alive = 0;
  bool opened[kShotPatternCount] = {};
  for (int frame = 0; frame < 900; ++frame) {
    GameTime += GameSpeed;
    SpawnEnemies();
    UpdateEnemies();
    UpdateShotGroups();
    alive = 0;
    for (const EnRecord& e : En) alive += e.flag == 1;
    most = std::max(most, alive);
    for (const ShotRecord& s : Shot)
      if (s.flag > 0) opened[s.pattern] = true;
    // GameTime starts at 1 and grows by 1 per frame, so it holds whole numbers and compares
    // exactly.
    if (GameTime == 10) {
      EXPECT_EQ(En[0].flag, 1);
      EXPECT_EQ(En[1].flag, 1);
      EXPECT_EQ(En[1].colour, 2);
    }
    if (GameTime == 60) {
      EXPECT_EQ(En[2].flag, 1);
    }
  }
  EXPECT_EQ(most, 3);
  EXPECT_TRUE(opened[1]);
  EXPECT_TRUE(opened[13]);
  EXPECT_TRUE(opened[9]);
  // StartStage seeds from the clock, so random draws can differ between runs; this and the par
  // score are checked against lower bounds only.
  EXPECT_GT(BulletsFired, 30);
  for (const EnRecord& e : En) EXPECT_EQ(e.flag, 0);
  for (const ShotRecord& s : Shot) EXPECT_EQ(s.flag, 0);
  EXPECT_GT(ParScore, 12000);
}

}  // namespace
