// The end of a play: the grade, the clear flags, the records and the save, the
// darkening, the after-play menu and the emptied play state.
#include <climits>
#include <cstring>
#include <filesystem>

#include "app/harness.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/save.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "menu/cursor.h"
#include "menu/result.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

namespace {

// ResultStep writes the save file, so each test works in a scratch folder. The tests call it with
// a scene number and set by hand what the main loop would provide, such as key counts and cleared
// sound flags.
class Result : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    PfUseHeadless({});  // the clock stands at 10000
    BuildSaveMask();
    SetSaveDefaults();
    Reset();
  }
  // Kept apart from SetUp so that table tests can start every row from a fresh play. Stage 0 at
  // difficulty 1 gives record index 0 * 3 + 1, which is why they look at entry 1.
  void Reset() {
    ClearPlayCounters();
    Boss = BossRecord{};
    Stage = 0;
    Difficulty = 1;
    PracticeMode = 0;
    BulletSpeedLevel = FireSpeedLevel = 9;
    PlayStartMs = 4000;
    FuncState = kScenePlayEnd;
    std::memset(SeFlag, 0, sizeof SeFlag);
    std::memset(KeyCount, 0, sizeof KeyCount);
    int32_t keys[12], pads[12];
    for (int a = 0; a < 12; ++a) {
      keys[a] = 100 + a;
      pads[a] = 15;
    }
    SetBindings(keys, pads);
  }
  // The held-frame count of an action for the next step.
  static void Hold(int action, uint32_t frames) { KeyCount[100 + action] = frames; }
};

TEST_F(Result, GradeFromScoreAgainstPar) {
  struct Case {
    int score, par;
    double percent;
    int rank;
  } cases[] = {
      {0, 1000, 0, 11},      // no score: no grade
      {1000, 0, 0, 11},      // no par score
      {1000, 1000, 100, 0},
      {950, 1000, 95, 1},
      {999, 1000, 99.9, 1},
      {50, 1000, 5, 10},
      {4, 1000, 0.4, 10},
      {3000, 1000, 300, 0},  // above par counts as 100 for the grade
      {-1, 1000, 4294967295.0 * 100 / 1000, 0},   // read as unsigned
      {INT_MAX, 1, 214748364700.0, 0},
      {1000, -1, 1000.0 * 100 / 4294967295.0, 10},
  };
  // Only a full 100 percent earns rank 0, since 99.9 already falls to 1; 10 is the lowest grade
  // and 11 means none. ResultPercent itself is not capped. A score of -1 is read as 4294967295,
  // and INT_MAX against a par of 1 gives a percentage far beyond 32 bits.
  for (const auto& c : cases) {
    Reset();
    Score = c.score;
    ParScore = c.par;
    ResultStep(200);
    EXPECT_DOUBLE_EQ(ResultPercent, c.percent) << c.score << "/" << c.par;
    EXPECT_EQ(ResultRank, c.rank) << c.score << "/" << c.par;
  }
}

TEST_F(Result, ClearFlags) {
  // An unbeaten boss gives 0x1 alone; a beaten one gives 0x4, or 0x2 in practice. Then 0x100
  // stands for no special, 0x200 for no hit taken, 0x400 for no shot hits and 0x800 for no slow
  // frames. With 0x100, 0x200 and 0x800 all earned, 0x80 is added if there were no shot hits and
  // 0x40 if there were: nine shot hits turn 0xF84 into 0xB44.
  struct Case {
    int defeated, practice, special, hits, slow, shotHits;
    int flags;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0x1},    // not beaten: nothing else counts
      {0, 1, 0, 0, 0, 7, 0x1},
      {1, 0, 0, 0, 0, 0, 0xF84},
      {1, 1, 0, 0, 0, 0, 0xF82},
      {1, 0, 0, 0, 0, 9, 0xB44},
      {1, 1, 0, 0, 0, 9, 0xB42},
      {1, 0, 1, 0, 0, 9, 0xA04},  // a kika: no perfect, but never hit and no slow
      {1, 0, 0, 2, 0, 0, 0xD04},
      {1, 0, 0, 0, 30, 9, 0x304},
      {1, 1, 3, 2, 30, 9, 0x2},
  };
  for (const auto& c : cases) {
    Reset();
    Boss.BossDefeated = c.defeated;
    PracticeMode = c.practice;
    SpecialCount = c.special;
    TimesHit = c.hits;
    SlowFrames = c.slow;
    ShotHits = c.shotHits;
    // Marks are merged into those already stored, so the row before would show through without
    // this.
    ClearMarks[1] = 0;
    ResultStep(200);
    EXPECT_EQ(ClearFlags, c.flags) << std::hex << c.flags;
    EXPECT_EQ(ClearMarks[1], c.flags) << std::hex << c.flags;
  }
}

TEST_F(Result, RecordsTheEndedPlayAndSavesIt) {
  Stage = 42;
  Difficulty = 2;
  const int i = 42 * 3 + 2;
  BestScore[i] = 500;
  ClearMarks[i] = 0x4;
  // Three more hits would pass INT_MAX, so the total has to stop there and not wrap to a negative
  // number.
  HitTotal[i] = INT_MAX - 1;
  FiredTotal[i] = 10;
  Score = 800;  // points of the last frame, not yet in HiScore
  HiScore = 600;
  ParScore = 9000;
  TimesHit = 3;
  BulletsFired = 250;
  ResultStep(200);
  EXPECT_EQ(PlayTimeMs, 6000u);
  EXPECT_EQ(BestScore[i], 800u);
  // The old 0x4 is kept and the 0x1 of this unbeaten play is added.
  EXPECT_EQ(ClearMarks[i], 0x5);
  EXPECT_EQ(ParRecord[i], 9000);
  EXPECT_EQ(HitTotal[i], INT_MAX);  // held at the top
  EXPECT_EQ(FiredTotal[i], 260);
  // The save holds the same.
  ASSERT_TRUE(std::filesystem::exists(kSavePath));
  // The records in memory are wiped first, so the values checked next can only have come from the
  // file.
  SetSaveDefaults();
  ASSERT_EQ(LoadSave(), 0);
  EXPECT_EQ(BestScore[i], 800u);
  EXPECT_EQ(HitTotal[i], INT_MAX);
  EXPECT_EQ(FiredTotal[i], 260);
}

TEST_F(Result, BestScoreOnlyFromStandardPlays) {
  struct Case {
    int practice, bulletSpeed, fireSpeed;
    // The best score moves from 500 to 800 only when practice is off and both speed levels are 9;
    // each other row breaks one of these conditions.
    uint32_t best;
  } cases[] = {{0, 9, 9, 800}, {1, 9, 9, 500}, {0, 10, 9, 500}, {0, 9, 0, 500}};
  for (const auto& c : cases) {
    Reset();
    PracticeMode = c.practice;
    BulletSpeedLevel = c.bulletSpeed;
    FireSpeedLevel = c.fireSpeed;
    BestScore[1] = 500;
    // The total adds up from play to play, so it starts again at zero for each row.
    HitTotal[1] = 0;
    Score = 800;
    HiScore = 0;
    TimesHit = 2;
    ResultStep(200);
    EXPECT_EQ(BestScore[1], c.best);
    EXPECT_EQ(HitTotal[1], 2);  // every play counts in the totals
  }
}

TEST_F(Result, ARecordIndexOutsideTheTableWritesNoRecord) {
  // The table has 300 entries. Stage 100 gives index 301, stage -1 gives -2, and INT_MAX * 3 does
  // not even fit in 32 bits.
  for (int stage : {100, -1, INT_MAX}) {
    SetSaveDefaults();
    Reset();
    Stage = stage;
    Score = 77;
    TimesHit = 4;
    ResultStep(200);
    EXPECT_EQ(ClearFlags, 0x1);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(HitTotal[i] | ClearMarks[i], 0) << stage << " " << i;
  }
}

TEST_F(Result, DarkeningThenFadeBackThenTheMenu) {
  Hold(3, 1);  // down is held all along: it moves only once the menu takes input
  ResultStep(200);
  EXPECT_EQ(ScreenFade.active, 1);
  EXPECT_EQ(ScreenFade.mode, 3);
  EXPECT_EQ(ScreenFade.x1, 162);
  EXPECT_EQ(ScreenFade.y2, 464);
  EXPECT_EQ(MenuCursor[kCursorResult].cur, 0);
  EXPECT_EQ(MenuCursor[kCursorResult].prev, -1);
  int frames = 0;
  do {
    ResultStep(201);
    ++frames;
  } while (ScreenFade.counter <= 60);
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(ScreenFade.r, 61 * 4 + 15);
  // The menu waits 62 frames while the field brightens back.
  for (int f = 1; f <= 62; ++f) {
    // Down has a count of 1 in all 62 frames, yet the cursor must not move. The next step takes
    // the same press at once.
    ResultStep(202);
    ASSERT_EQ(MenuCursor[kCursorResult].cur, 0) << f;
  }
  EXPECT_EQ(ScreenFade.active, 0);
  EXPECT_EQ(MenuCursor[kCursorResult].frames, 62);
  ResultStep(202);
  EXPECT_EQ(MenuCursor[kCursorResult].cur, 1);
  EXPECT_EQ(MenuCursor[kCursorResult].prev, 0);
  EXPECT_EQ(MenuCursor[kCursorResult].frames, 1);
  EXPECT_EQ(SeFlag[14], 1);
  // Cleared by hand, as no main loop runs here to do it between steps.
  SeFlag[14] = 0;
  Hold(3, 40);
  ResultStep(202);
  EXPECT_EQ(SeFlag[14], 0);
  // A count of 2 still moves the cursor, whereas OK answers only to a count of 1.
  Hold(1, 2);
  Hold(3, 0);
  ResultStep(202);
  EXPECT_EQ(MenuCursor[kCursorResult].cur, 0);
  EXPECT_EQ(FuncState, 200);  // no OK yet
}

TEST_F(Result, OkLeadsToTheStageSelectOrARetry) {
  for (int entry : {0, 1}) {
    Reset();
    ScreenFade = ScreenFadeRecord{};
    MenuCursor[kCursorResult].cur = entry;
    // A value other than zero, so that the reset on a retry can be seen.
    MenuCursor[kCursorTitle].frames = 33;
    BackNo = 2;
    FuncState = kSceneResult;
    Hold(5, 2);  // held since before: nothing
    ResultStep(202);
    EXPECT_EQ(FuncState, 202);
    Hold(5, 1);
    ResultStep(202);
    EXPECT_EQ(SeFlag[15], 1);
    EXPECT_EQ(StateFrames, 0);
    // Entry 0 leaves for the stage select and fades from the old background, 2, to 1; at 5 a step,
    // 255 takes 51 steps. Entry 1 goes to scene 97 under a fade as wide as the screen.
    if (entry == 0) {
      EXPECT_EQ(FuncState, 203);
      EXPECT_EQ(BackNo, 1);
      EXPECT_EQ(BackPrev, 2);
      EXPECT_EQ(BackFade, 255);
      EXPECT_EQ(BackFadeStep, -5);
    } else {
      EXPECT_EQ(FuncState, 97);
      EXPECT_EQ(MenuCursor[kCursorTitle].frames, 0);
      EXPECT_EQ(ScreenFade.active, 1);
      EXPECT_EQ(ScreenFade.mode, 2);
      EXPECT_EQ(ScreenFade.param, 0);
      EXPECT_EQ(ScreenFade.x2, 640);
      EXPECT_EQ(ScreenFade.r, 255);
    }
  }
}

TEST_F(Result, LeavingEmptiesThePlayState) {
  // Something is set in every store the play uses, mostly away from slot 0, so a store left out of
  // the clearing shows up. Joining flags with | gives zero only if each of them is zero.
  Score = 5;
  ShotHits = 3;
  DamageTaken = 15;
  Ch.hp = 40;
  En[3].flag = 1;
  Shot[2].bullets[7].flag = 2;
  ChShot[9].flag = 1;
  Effect[4].flag = 1;
  GrazeSpark[8].flag = 1;
  Explosion[1].flag = 1;
  PlayerHit.flag = 2;
  ItemCollected.flag = 1;
  StageClear.flag = 1;
  Boss.present = 1;
  BossShot.active = 1;
  BossShot.bullets[5].flag = 2;
  Laser[3].state = 2;
  CurvedLaser[1].state = 2;
  RecoveryItem[10].flag = 1;
  BossMarker[2].flag = 1;
  ScreenFade.active = 1;
  ResultStep(203);
  EXPECT_EQ(Score | ShotHits, 0);
  EXPECT_EQ(DamageTaken, 0);
  EXPECT_EQ(Ch.hp, 0);
  EXPECT_EQ(En[3].flag | Shot[2].bullets[7].flag | ChShot[9].flag, 0);
  EXPECT_EQ(Effect[4].flag | GrazeSpark[8].flag | Explosion[1].flag, 0);
  EXPECT_EQ(PlayerHit.flag | ItemCollected.flag | StageClear.flag, 0);
  EXPECT_EQ(Boss.present | BossShot.active | BossShot.bullets[5].flag, 0);
  EXPECT_EQ(Laser[3].state | CurvedLaser[1].state | RecoveryItem[10].flag | BossMarker[2].flag, 0);
  EXPECT_EQ(ScreenFade.active, 0);
}

}  // namespace
