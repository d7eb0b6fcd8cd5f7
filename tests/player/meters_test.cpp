#include <cmath>
#include <vector>

#include "effect/effect.h"
#include "play_fixture.h"

namespace {

class MeterTest : public PlayFixture {};
class MeterUnitTest : public PlayFixture {};

// The gauge value that an idle normal frame lifts to exactly `target`.
double BeforeIdleFill(double target) {
  double g = target - 0.01;
  while (g + 0.01 < target) g = std::nextafter(g, 1e9);
  while (g + 0.01 > target) g = std::nextafter(g, -1e9);
  return g;
}

TEST_F(MeterTest, StartNeedsAGaugeOfAtLeastTen) {
  struct Case {
    double seen;  // gauge at the start test
    bool starts;
  };
  const Case cases[] = {{10.0, true}, {9.99, false}, {10.5, true}, {0, false}};
  for (const Case& c : cases) {
    StartPlay();
    ResetInput();
    const double before = BeforeIdleFill(c.seen);
    ASSERT_EQ(before + 0.01, c.seen);
    Ch.slowGauge = before;
    Tap({kSlow});
    EXPECT_EQ(GameSpeed == 0.5, c.starts) << c.seen;
    EXPECT_EQ(SeFlag[4], c.starts ? 1 : 0) << c.seen;
    if (c.starts) {
      EXPECT_EQ(Ch.slowElapsed, 0);
      EXPECT_EQ(Ch.normalElapsed, 0);
      // The start frame fills the gauge; draining begins on the next frame.
      EXPECT_EQ(Ch.slowGauge, c.seen);
      EXPECT_EQ(SlowFrames, 0);
    }
  }
}

TEST_F(MeterTest, StartOnlyOnTheFirstHeldFrame) {
  Hold({kSlow});
  Frame();
  ASSERT_EQ(GameSpeed, 0.5);
  Frames(100);  // holding on never ends it
  EXPECT_EQ(GameSpeed, 0.5);
}

TEST_F(MeterTest, SecondPressEndsOnlyAfterThirtySlowFrames) {
  Ch.slowGauge = 100;
  Tap({kSlow});
  ASSERT_EQ(GameSpeed, 0.5);
  // Each press is a fresh first frame of the key; slowElapsed counts slow frames.
  for (int n = 2; n <= 30; n += 2) {
    Frame();
    Tap({kSlow});
    ASSERT_EQ(Ch.slowElapsed, n);
    EXPECT_EQ(GameSpeed, 0.5) << n;
  }
  Frame();
  Tap({kSlow});
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_EQ(SeFlag[5], 1);
  EXPECT_EQ(SlowFrames, 32);

  // The first frame on which a press ends it is the 31st slow frame.
  for (int n : {30, 31}) {
    StartPlay();
    ResetInput();
    Ch.slowGauge = 100;
    Tap({kSlow});
    Frames(n - 1);
    Tap({kSlow});
    EXPECT_EQ(GameSpeed, n == 31 ? 1.0 : 0.5) << n;
  }
}

TEST_F(MeterTest, FullGaugeLastsAThousandSlowFrames) {
  Ch.slowGauge = 100;
  Tap({kSlow});
  ASSERT_EQ(GameSpeed, 0.5);
  int frames = 0;
  double lastSeen = Ch.slowGauge;
  while (GameSpeed == 0.5 && frames < 2000) {
    lastSeen = Ch.slowGauge;
    Frame();
    ++frames;
  }
  EXPECT_GE(frames, 999);
  EXPECT_LE(frames, 1001);
  EXPECT_EQ(SlowFrames, frames);
  EXPECT_GT(lastSeen, 0);          // it ran until the frame it went dry
  EXPECT_EQ(Ch.slowGauge, 0);      // and a negative gauge is set back to 0
  EXPECT_EQ(SeFlag[5], 1);
  EXPECT_EQ(Ch.normalElapsed, 0);
}

TEST_F(MeterTest, NewStartOnlyAfterSixtyNormalFrames) {
  for (int n : {60, 61}) {
    StartPlay();
    ResetInput();
    Ch.slowGauge = 100;
    Tap({kSlow});
    Frames(40);
    Tap({kSlow});
    ASSERT_EQ(GameSpeed, 1.0);
    ASSERT_EQ(Ch.normalElapsed, 0);
    Frames(n - 1);
    Tap({kSlow});
    EXPECT_EQ(Ch.normalElapsed, n == 61 ? 0 : 60);
    EXPECT_EQ(GameSpeed, n == 61 ? 0.5 : 1.0) << n;
  }
}

TEST_F(MeterTest, GaugeFillsFasterWhenNotMovingAndShooting) {
  struct Case {
    const char* name;
    std::initializer_list<int> held;
    double perFrame;
  };
  const Case cases[] = {
      {"idle", {}, 0.01},
      {"shooting only", {kFire}, 0.01},
      {"moving only", {kLeft}, 0.01},
      {"moving and shooting", {kUp, kFire}, 0.0011111111111111111},
      {"cancelled moves still count", {kUp, kDown, kFire}, 0.0011111111111111111},
  };
  for (const Case& c : cases) {
    StartPlay();
    Hold(c.held);
    Frames(10);
    EXPECT_NEAR(Ch.slowGauge, 50 + 10 * c.perFrame, 1e-12) << c.name;
  }
}

TEST_F(MeterTest, CappedGaugeTurnsIntoScore) {
  struct Case {
    const char* name;
    std::initializer_list<int> held;
    std::vector<int> scoring;  // frames 1..14 on which a point is made
  };
  const Case cases[] = {
      {"idle", {}, {1, 2, 4, 6, 8, 10, 12, 14}},
      {"moving and shooting", {kRight, kFire}, {1, 6, 12}},
  };
  for (const Case& c : cases) {
    StartPlay();
    Ch.slowGauge = 100;
    Hold(c.held);
    std::vector<int> scoring;
    for (int f = 1; f <= 14; ++f) {
      const int before = Score;
      Frame();
      if (Score != before) scoring.push_back(f);
      EXPECT_EQ(Ch.slowGauge, 100);
    }
    EXPECT_EQ(scoring, c.scoring) << c.name;
  }
  // Below the cap the counter starts afresh: the first capped frame pays again.
  Release();
  Ch.slowGauge = 50;
  Frame();
  EXPECT_EQ(SlowOverflow, 0);
  Ch.slowGauge = 100;
  const int before = Score;
  Frame();
  EXPECT_EQ(Score, before + 1);
}

TEST_F(MeterTest, KikaTriggersOnlyWithAFullGaugeAndNoKikaRunning) {
  Ch.kikaGauge = 99.9;
  Tap({kKika});
  EXPECT_EQ(Ch.kikaLeft, 0);
  Frame();

  Ch.kikaGauge = 130;  // capped first, then full enough
  Ch.x = 250;
  Ch.y = 400;
  Ch.counterShots = 9;
  ClearEffects();
  Tap({kKika});
  EXPECT_EQ(Ch.kikaLeft, 150);
  EXPECT_EQ(Ch.kikaGauge, 0);
  EXPECT_EQ(SpecialCount, 1);
  EXPECT_EQ(Ch.kikaX, 250);
  EXPECT_EQ(Ch.kikaY, 400);
  EXPECT_EQ(KikaFlash.flag, 1) << "the kika's effects are requested";
  EXPECT_EQ(Ch.counterShots, 0);
  EXPECT_EQ(SeFlag[6], 1);

  // A full gauge while the kika still runs does nothing ...
  Ch.kikaGauge = 100;
  Frames(10);
  Tap({kKika});
  EXPECT_EQ(Ch.kikaLeft, 150 - 11);
  EXPECT_EQ(SpecialCount, 1);
  EXPECT_EQ(Ch.kikaGauge, 100);
  // ... until the frame on which kikaLeft drops from 1 to 0.
  Frames(150 - 11 - 1);
  ASSERT_EQ(Ch.kikaLeft, 1);
  Tap({kKika});
  EXPECT_EQ(SpecialCount, 2);
  EXPECT_EQ(Ch.kikaLeft, 150);

  // A press held on from the frame before is no press.
  Ch.kikaGauge = 100;
  Frames(150 - 2);
  ASSERT_EQ(Ch.kikaLeft, 2);
  Hold({kKika});
  Frames(2);
  EXPECT_EQ(Ch.kikaLeft, 0);
  EXPECT_EQ(SpecialCount, 2);
}

TEST_F(MeterTest, BossStateGatesTimeSlowAndKika) {
  struct Case {
    const char* name;
    int present, state;
    bool allowed;
  };
  const Case cases[] = {
      {"no boss", 0, 0, true},
      {"boss entering or between attacks", 1, 1, false},
      {"boss attacking", 1, 2, true},
  };
  for (const Case& c : cases) {
    StartPlay();
    ResetInput();
    Boss.present = c.present;
    Boss.state = c.state;
    Ch.kikaGauge = 100;
    Tap({kSlow, kKika});
    EXPECT_EQ(GameSpeed == 0.5, c.allowed) << c.name;
    EXPECT_EQ(Ch.kikaLeft == 150, c.allowed) << c.name;
  }
}

TEST_F(MeterTest, ClearedStageFreezesBothGauges) {
  Boss.BossDefeated = 1;
  Ch.slowGauge = 100;
  Ch.kikaGauge = 100;
  Ch.kikaLeft = 5;
  Ch.invincible = 5;
  Hold({kSlow, kKika});
  Frame();
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_EQ(Ch.slowGauge, 100);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Ch.kikaLeft, 5);
  EXPECT_EQ(Ch.kikaGauge, 100);
  EXPECT_EQ(SpecialCount, 0);
  // The bookkeeping, the countdown and the counters still run.
  EXPECT_EQ(Ch.invincible, 4);
  EXPECT_EQ(Ch.normalElapsed, 181);
  EXPECT_EQ(Ch.animCount, 2);

  // A running time-slow keeps running: only the gauge could have ended it.
  StartPlay();
  ResetInput();
  Boss.BossDefeated = 0;
  Ch.slowGauge = 20;
  Tap({kSlow});
  ASSERT_EQ(GameSpeed, 0.5);
  Boss.BossDefeated = 1;
  Frames(300);
  EXPECT_EQ(GameSpeed, 0.5);
  EXPECT_EQ(SlowFrames, 0);
  EXPECT_EQ(Ch.slowElapsed, 300);
}

TEST_F(MeterTest, HighScoreOnlyUnderStandardSettings) {
  struct Case {
    int bulletLevel, fireLevel, practice;
    bool recorded;
  };
  const Case cases[] = {
      {9, 9, 0, true}, {8, 9, 0, false}, {9, 10, 0, false}, {9, 9, 1, false}, {0, 18, 0, false},
  };
  for (const Case& c : cases) {
    BulletSpeedLevel = c.bulletLevel;
    FireSpeedLevel = c.fireLevel;
    PracticeMode = c.practice;
    Score = 500;
    HiScore = 200;
    Frame();
    EXPECT_EQ(HiScore, c.recorded ? 500 : 200) << c.bulletLevel << "/" << c.fireLevel << " p" << c.practice;
  }
  // Never lowered.
  BulletSpeedLevel = FireSpeedLevel = 9;
  PracticeMode = 0;
  Score = 100;
  HiScore = 200;
  Frame();
  EXPECT_EQ(HiScore, 200);
}

TEST_F(MeterUnitTest, BulletRateAveragesThreeWindowsOnTheLastFrameOfEach) {
  RateCounts = {31, 20, 10, 57};  // the next play frame is the 58th
  BulletRate = 4;
  MeterStep();
  EXPECT_EQ(BulletRate, 4);
  EXPECT_EQ(RateCounts.rateNow, 31);
  MeterStep();
  EXPECT_EQ(BulletRate, 20);  // 61 / 3
  EXPECT_EQ(RateCounts.rateNow, 0);
  EXPECT_EQ(RateCounts.ratePrev, 31);
  EXPECT_EQ(RateCounts.ratePrev2, 20);
  for (int i = 0; i < 7; ++i) CountBulletCreated();
  EXPECT_EQ(RateCounts.rateNow, 7);
  EXPECT_EQ(BulletsFired, 7);
  for (int f = 60; f < 119; ++f) MeterStep();  // frames 60..118 close no window
  EXPECT_EQ(BulletRate, 20);
  MeterStep();
  EXPECT_EQ(BulletRate, 19);  // 58 / 3
}

TEST_F(MeterUnitTest, TimeSlowEndPutsTheWorldBackOnWholeFrames) {
  // At normal speed it does nothing at all.
  GameTime = 10.5;
  En[3].count = 59.5;
  Ch.slowElapsed = 7;
  Ch.normalElapsed = 7;
  TimeSlowEnd();
  EXPECT_EQ(GameTime, 10.5);
  EXPECT_EQ(En[3].count, 59.5);
  EXPECT_EQ(Ch.normalElapsed, 7);
  EXPECT_EQ(SeFlag[5], 0);

  struct Case {
    double before, after;
  };
  const Case cases[] = {{10.5, 11}, {10, 10}, {59.5, 60}, {0.5, 1}, {0, 0}, {-0.5, 0}, {1234.5, 1235}};
  const int n = static_cast<int>(std::size(cases));
  GameSpeed = 0.5;
  GameTime = 99.5;
  for (int i = 0; i < kEnCount; ++i) En[i] = EnRecord{}, En[i].count = cases[i % n].before;
  for (int i = 0; i < kShotCount; ++i) {
    Shot[i].frames = cases[(i + 3) % n].before;
    Shot[i].fireAcc = 3.25;
  }
  En[0].flag = 0;  // free records are rounded too
  Boss.present = 0;
  Boss.timeLeft = 100.5;
  TimeSlowEnd();
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_EQ(GameTime, 100);
  for (int i = 0; i < kEnCount; ++i) EXPECT_EQ(En[i].count, cases[i % n].after) << i;
  for (int i = 0; i < kShotCount; ++i) {
    EXPECT_EQ(Shot[i].frames, cases[(i + 3) % n].after) << i;
    EXPECT_EQ(Shot[i].fireAcc, 3.25) << i;
  }
  EXPECT_EQ(Boss.timeLeft, 100.5);  // no boss: its timer is not touched
  EXPECT_EQ(Ch.slowElapsed, 0);
  EXPECT_EQ(Ch.normalElapsed, 0);
  EXPECT_EQ(SeFlag[5], 1);

  // With a boss present its time left is cut to whole frames, without rounding up.
  GameSpeed = 0.5;
  Boss.present = 1;
  Boss.timeLeft = 100.5;
  TimeSlowEnd();
  EXPECT_EQ(Boss.timeLeft, 100);
}

TEST_F(MeterTest, EndingInTheMeterStepPutsGameTimeOnTheNextWholeFrame) {
  // The end comes after this frame's advance and before the enemies are spawned, so
  // the whole frame it lands on is still seen by the spawn schedule.
  struct Case {
    int slowFrames;
    double before, after;  // GameTime before and after the ending frame
  };
  const Case cases[] = {{32, 18, 19}, {33, 18.5, 19}, {40, 22, 23}};
  for (const Case& c : cases) {
    StartPlay();
    GameTime = 1;
    Ch.slowGauge = 100;
    Tap({kSlow});
    ASSERT_EQ(GameSpeed, 0.5);
    Frames(c.slowFrames);
    ASSERT_EQ(GameTime, c.before);
    Tap({kSlow});
    EXPECT_EQ(GameSpeed, 1.0);
    EXPECT_EQ(GameTime, c.after);
    Frame();
    EXPECT_EQ(GameTime, c.after + 1);
  }
}

}  // namespace
