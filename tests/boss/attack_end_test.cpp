// The end of an attack: the time bonus, the barrier break, the bullets and lasers
// that turn into items, and the transition that follows.
#include <cmath>

#include "boss_fixture.h"

namespace {

using AttackEnd = BossFixture;

struct BonusCase {
  const char* what;
  double hp, timeLeft, gauge;
  int score;         // added to Score
  double gaugeAfter;
  int defeats;
};

TEST_F(AttackEnd, TimeLeftPaysScoreAndGaugeWithTheOverflowToScore) {
  const BonusCase cases[] = {
      {"beaten, 100 frames left", 0, 100, 50, 300, 51, 1},
      {"beaten at a gauge of 99.5", 0, 100, 99.5, 300 + 25, 100, 1},
      {"beaten, gauge full", -20, 50, 100, 150 + 25, 100, 1},
      {"time-out", 300, 0, 50, 0, 50, 0},
      {"emptied on the frame time ran out", 0, 0, 50, 0, 50, 0},
  };
  for (const BonusCase& c : cases) {
    SetUp();
    Attacking(2, c.hp, c.timeLeft);
    Ch.slowGauge = c.gauge;
    Score = 1000;
    BossStep();
    EXPECT_EQ(Score - 1000, c.score) << c.what;
    EXPECT_DOUBLE_EQ(Ch.slowGauge, c.gaugeAfter) << c.what;
    EXPECT_EQ(DefeatCount, c.defeats) << c.what;
    // Either way the next attack follows, with the barrier break and its sounds.
    EXPECT_EQ(Boss.attack, 3) << c.what;
    EXPECT_EQ(Boss.state, 1) << c.what;
    EXPECT_EQ(BarrierShatter.flag, 1) << c.what;
    EXPECT_EQ(SeFlag[12] + SeFlag[13], 2) << c.what;
    EXPECT_EQ(Boss.hp, BossRow(42, 1).attackHp[3]) << c.what;
  }
}

TEST_F(AttackEnd, BeatenAttackTurnsItsBulletsIntoItemsThatBrakeThenHome) {
  Attacking(0, 0, 500);
  LiveBullets(2000);
  BossShot.bullets[5].x = 300;
  BossShot.bullets[5].y = 200;
  BossShot.bullets[5].colour = 7;
  BossStep();
  EXPECT_EQ(Items(), 2000);
  EXPECT_DOUBLE_EQ(Ch.itemWeight, std::pow(2000, 0.4) / 2000);
  EXPECT_NEAR(Ch.itemWeight * 2000, 20.9, 0.05);
  // The pool is cleared; the items stand where their bullets were, heading up.
  EXPECT_EQ(BossShot.bullets[5].flag, 0);
  const RecoveryItemRecord& item = RecoveryItem[5];
  EXPECT_EQ(item.colour, 7);
  EXPECT_DOUBLE_EQ(item.dir, -M_PI / 2);

  // 40 frames of braking from 2 to (nearly) 0, including this first one.
  for (int t = 2; t <= 40; ++t) BossStep();
  EXPECT_NEAR(item.speed, 0, 1e-9);
  EXPECT_NEAR(item.y, 200 - 2 * 40 * 0.5 + 0.05 * 0.5 * 40, 1e-6);  // braked to a stop
  const double stopX = item.x, stopY = item.y;
  BossStep();  // t = 41
  EXPECT_DOUBLE_EQ(item.speed, 10 + 41 / 10.0);
  EXPECT_DOUBLE_EQ(item.dir, std::atan2(Ch.y - stopY, Ch.x - stopX));
  EXPECT_LT(std::hypot(item.x - Ch.x, item.y - Ch.y), std::hypot(stopX - Ch.x, stopY - Ch.y));
  EXPECT_NEAR(item.drawAngle, 0.25 + 41 * M_PI / 60, 1e-9);
}

// Items whenever the player emptied the attack, also on the frame its clock reached
// 0 (where the time bonus is 0); none for a time-out.
TEST_F(AttackEnd, AnAttackEmptiedByThePlayerGivesItemsEvenAsItsTimeRunsOut) {
  struct Case {
    const char* what;
    double hp, timeLeft;
    bool items;
    int defeats;
  };
  const Case cases[] = {
      {"emptied with time left", -5, 100, true, 1},
      {"emptied on the frame the clock reached 0", -0.8, 0, true, 0},
      {"emptied to exactly 0 as the clock reached 0", 0, 0, true, 0},
      {"time-out with health left", 300, 0, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Attacking(0, c.hp, c.timeLeft);
    LiveBullets(353);
    BossStep();
    EXPECT_EQ(Boss.attack, 1) << c.what;
    EXPECT_EQ(Items(), c.items ? 353 : 0) << c.what;
    EXPECT_DOUBLE_EQ(Ch.itemWeight, c.items ? std::pow(353, 0.4) / 353 : 0) << c.what;
    EXPECT_EQ(DefeatCount, c.defeats) << c.what;
  }
}

TEST_F(AttackEnd, TimeOutMakesNoItemsEvenWhenItsClockRanBelowZero) {
  // A late half frame takes timeLeft below 0, which empties hp: still a time-out.
  Attacking(0, 400, 0.25);
  GameSpeed = 0.5;
  LiveBullets(300);
  Laser[0].state = 2;
  BossStep();  // the attack runs its last frame: timeLeft -0.25 and hp 0
  EXPECT_EQ(Boss.state, 2);
  EXPECT_EQ(Boss.hp, 0);
  BossStep();
  EXPECT_EQ(Boss.attack, 1);
  EXPECT_EQ(Items(), 0);
  EXPECT_EQ(Ch.itemWeight, 0);
  EXPECT_EQ(DefeatCount, 0);
  EXPECT_EQ(GameSpeed, 1.0);
}

TEST_F(AttackEnd, LaserItemsStayInsideTheItemList) {
  Attacking(0, 0, 10);
  Laser[3] = {};
  Laser[3].state = 2;
  Laser[3].x = 200, Laser[3].tipX = 300, Laser[3].y = 100, Laser[3].tipY = 140;
  Laser[3].colour = 4;
  Laser[3].angle = 0.5;
  Laser[1200].state = 1;  // no entry of its own
  Laser[1999].state = 2;
  BossStep();
  EXPECT_EQ(Items(), 3);
  EXPECT_EQ(RecoveryItem[10003].flag, 1);
  EXPECT_DOUBLE_EQ(RecoveryItem[10003].x, 250);  // the midpoint; its first step is straight up
  EXPECT_EQ(RecoveryItem[10003].colour, 4);
  EXPECT_NEAR(RecoveryItem[10003].drawAngle, 0.5 + M_PI / 60, 1e-12);
  EXPECT_EQ(RecoveryItem[10000].flag, 1);
  EXPECT_EQ(RecoveryItem[10001].flag, 1);
  EXPECT_DOUBLE_EQ(Ch.itemWeight, std::pow(3, 0.4) / 3);

  // Every bullet and every laser: the list fills exactly, the lasers beyond it give
  // nothing, and c counts only what was made.
  SetUp();
  Attacking(0, 0, 10);
  LiveBullets(kBossBullets);
  for (LaserRecord& l : Laser) l.state = 2;
  BossStep();
  EXPECT_EQ(Items(), kRecoveryItems);
  EXPECT_DOUBLE_EQ(Ch.itemWeight, std::pow(kRecoveryItems, 0.4) / kRecoveryItems);
}

TEST_F(AttackEnd, LastAttackAlsoTurnsCurvedLasersIntoItems) {
  Attacking(6, 0, 10);
  ASSERT_EQ(Boss.remaining, 0);
  Laser[5].state = 2;
  CurvedLaser[5].state = 2;  // shares the slot number with the straight laser
  CurvedLaser[5].trailX[32] = 333;
  CurvedLaser[5].trailY[32] = 222;
  CurvedLaser[9].state = 1;
  ChShot[4].flag = 1;
  BossMarker[0].flag = 1;
  BossStep();
  EXPECT_EQ(Boss.BossDefeated, 1);
  EXPECT_EQ(Items(), 3);
  EXPECT_EQ(RecoveryItem[10005].flag, 1);
  EXPECT_EQ(RecoveryItem[10000].flag, 1);  // the curved laser 5, its own entry taken
  EXPECT_DOUBLE_EQ(RecoveryItem[10000].x, 333);
  EXPECT_EQ(RecoveryItem[10009].flag, 1);
  EXPECT_EQ(ChShot[4].flag, 0);
  EXPECT_EQ(BossMarker[0].flag, 0);
  EXPECT_EQ(StageClear.flag, 1);
  EXPECT_EQ(SeFlag[12], 0);  // no barrier break after the last attack
  EXPECT_EQ(CurvedLaser[5].state, 0);

  // Between attacks curved lasers vanish without items.
  SetUp();
  Attacking(2, 0, 10);
  CurvedLaser[0].state = 2;
  BossStep();
  EXPECT_EQ(Items(), 0);
}

TEST_F(AttackEnd, AttackChangeEndsTimeSlowWithoutANewCapture) {
  Attacking(1, 0, 50);
  GameSpeed = 0.5;
  GameTime = 3000.5;
  Shot[4].frames = 10.5;
  En[2].count = 7.5;
  Ch.slowElapsed = 40;
  BossStep();
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_EQ(GameTime, 3001);
  EXPECT_EQ(Shot[4].frames, 11);
  EXPECT_EQ(En[2].count, 7.5);  // only the group clocks and GameTime
  EXPECT_EQ(Ch.slowElapsed, 0);
  EXPECT_EQ(SeFlag[5], 1);
}

// The player's own time-slow end during an attack puts the attack clock back on whole
// frames; a phase rounded onto the period wraps at once.
TEST_F(AttackEnd, TimeSlowEndLeavesTheAttackClockWhole) {
  struct Case {
    double phase, timeLeft, gameTime;
    double phaseAfter, timeLeftAfter, gameTimeAfter;
    int tickAfter;
  };
  const Case cases[] = {
      {120.5, 900.5, 4000.5, 121, 900, 4001, 3},
      {239.5, 77.5, 4000.5, 0, 77, 4001, 4},  // rounds onto the period of 240
      {10, 500, 4000, 10, 500, 4000, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    Attacking(0, 500, c.timeLeft);
    BossShot.period = 240;
    BossShot.phase = c.phase;
    BossShot.tick = 3;
    GameTime = c.gameTime;
    GameSpeed = 0.5;
    TimeSlowEnd();
    EXPECT_EQ(BossShot.phase, c.phaseAfter);
    EXPECT_EQ(BossShot.tick, c.tickAfter);
    EXPECT_EQ(Boss.timeLeft, c.timeLeftAfter);
    EXPECT_EQ(GameTime, c.gameTimeAfter);
  }
}

TEST_F(AttackEnd, TableLongerThanTheAttackListIsCapped) {
  PlayStage = 7;
  Difficulty = 0;
  BossEntry& row = BossTable[7 * 3];
  row = BossEntry{};
  row.appearTime = 5;
  row.lastAttack = 80;
  for (int k = 0; k < kBossAttacks; ++k) {
    row.attackHp[k] = 10 + k;
    row.attackTime[k] = 20;
    row.attackPattern[k] = k % 2 == 0 ? 99 : -4;  // outside the pattern table
  }
  GameTime = 5;
  BossStep();
  EXPECT_EQ(Boss.present, 1);
  EXPECT_EQ(Boss.remaining, kBossAttacks - 1);
  // Every attack, each timed out: the stage still ends.
  for (int f = 0; f < 60 * 200 && FuncState == 100; ++f) {
    GameTime += 1;
    BossStep();
  }
  EXPECT_EQ(FuncState, 200);
  EXPECT_EQ(Boss.attack, kBossAttacks - 1);
  row = BossEntry{};
}

TEST_F(AttackEnd, GlideAndWander) {
  Boss.x = 300;
  Boss.y = 50;
  BossGlide(0, 310, 60);  // 0 frames is taken as 1
  EXPECT_EQ(Boss.moveFrames, 1);
  BossGlideStep();
  EXPECT_EQ(Boss.moving, 0);
  EXPECT_EQ(Boss.facing, 1);  // the only step is t = 0: it has not moved yet

  Boss.x = 320;
  Boss.y = 100;
  EXPECT_EQ(BossWander(30, 0, 0, 1000, 1000, 50), 0);
  EXPECT_EQ(Boss.moving, 1);
  for (int i = 0; i < 30; ++i) BossGlideStep();
  EXPECT_NEAR(std::hypot(Boss.x - 320, Boss.y - 100), 50 * (1 - 1.0 / 900), 1e-9);

  Boss = BossRecord{};
  Boss.x = 320;
  Boss.y = 100;
  EXPECT_EQ(BossWander(60, 400, 400, 410, 410, 5), -1);
  EXPECT_EQ(Boss.moving, 0);
}

}  // namespace
