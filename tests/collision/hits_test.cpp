// Player shots against enemies and the boss: damage in hit order, kills, their
// points and counters, the boss's hit points turned into score.
#include <climits>

#include "collision/bullet_hits.h"
#include "hit_fixture.h"

namespace {

using Shots = HitWorld;

// Shots one after another at a still enemy, each in its own frame.
TEST_F(Shots, KillNeedsHitPointsBelowZero) {
  struct Case {
    double hp;
    int shots;
    bool dies;
  } cases[] = {
      {10, 11, false},  // 0.1 left
      {10, 12, true},   // -0.8
      {0.9, 1, false},  // exactly 0 survives
      {0.9, 2, true},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceEnemy(4, 320, 150, c.hp);
    for (int n = 0; n < c.shots; ++n) {
      PlaceShot(0, 320, 150);
      ShotsVsTargets();
    }
    SCOPED_TRACE(c.hp * 100 + c.shots);
    EXPECT_EQ(En[4].flag, c.dies ? 0 : 1);
    EXPECT_EQ(ShotHits, c.shots);
    EXPECT_EQ(DefeatCount, c.dies ? 1 : 0);
    EXPECT_EQ(Score, c.shots + (c.dies ? static_cast<int>(2 * c.hp / 0.9) : 0));
    EXPECT_EQ(BarEnemy, 4);
    EXPECT_EQ(BarHidden, c.dies ? 1 : 0);
    EXPECT_EQ(SeFlag[10], 1);
    EXPECT_EQ(SeFlag[11], c.dies ? 1 : 0);
    EXPECT_EQ(Explosion[0].flag, c.dies ? 1 : 0);
    EXPECT_EQ(ChShot[0].flag, 0);
  }
  // 10 - 11 * 0.9 by repeated subtraction.
  SetUp();
  PlaceEnemy(0, 320, 150, 10);
  for (int n = 0; n < 11; ++n) {
    PlaceShot(0, 320, 150);
    ShotsVsTargets();
  }
  EXPECT_NEAR(En[0].hp, 0.1, 1e-9);
}

TEST_F(Shots, OneShotGoesThroughOverlappingEnemiesAndTheBoss) {
  PlaceEnemy(2, 320, 150, 50);
  PlaceEnemy(9, 330, 150, 50);
  Boss.present = 1;
  Boss.state = 2;
  Boss.x = 320;
  Boss.y = 160;
  Boss.hp = 100;
  PlaceShot(7, 320, 150);
  ShotsVsTargets();
  EXPECT_DOUBLE_EQ(En[2].hp, 49.1);
  EXPECT_DOUBLE_EQ(En[9].hp, 49.1);
  EXPECT_DOUBLE_EQ(Boss.hp, 99.1);
  EXPECT_EQ(ShotHits, 3);
  EXPECT_EQ(Score, 3);  // two enemy hits and one full boss hit
  EXPECT_EQ(BarEnemy, 9);
  // Each hit makes its spark and its spray.
  EXPECT_EQ(EffectsOfKind(3), 3);
  EXPECT_EQ(EffectsOfKind(4), 3);
}

TEST_F(Shots, AShotIsNotTestedOnTheFrameItWasFired) {
  PlaceEnemy(0, 320, 150, 50);
  PlaceShot(0, 320, 150).age = 0;
  ShotsVsTargets();
  EXPECT_EQ(ShotHits, 0);
  EXPECT_EQ(ChShot[0].flag, 1);
}

TEST_F(Shots, TheSweepFindsAnEnemyTheShotJumpedOver) {
  PlaceEnemy(0, 320, 150, 50);
  // Moved 100 up in its last frame, from 60 below the enemy to 40 above it: both
  // ends are clear of the 32 of the two radii.
  ChShotRecord& s = PlaceShot(0, 320, 110);
  s.speed = 100;
  ShotsVsTargets();
  EXPECT_EQ(ShotHits, 1);
}

TEST_F(Shots, TheKillStopsTheEnemysOwnGroupOnly) {
  PlaceEnemy(5, 320, 150, 0.5);
  // A stale group of an earlier enemy of slot 5, then the one it fires now.
  Shot[0].flag = 2;
  Shot[0].enemy = 5;
  Shot[1].flag = 1;
  Shot[1].enemy = 4;
  Shot[2].flag = 1;
  Shot[2].enemy = 5;
  Shot[3].flag = 1;
  Shot[3].enemy = 5;
  PlaceShot(0, 320, 150);
  ShotsVsTargets();
  EXPECT_EQ(Shot[0].flag, 2);
  EXPECT_EQ(Shot[1].flag, 1);
  EXPECT_EQ(Shot[2].flag, 2);
  EXPECT_EQ(Shot[3].flag, 1);
}

TEST_F(Shots, KillPointsFromAnyHitPointsStayInTheScoreWord) {
  struct Case {
    double hpMax;
    int scoreBefore;
    int scoreAfter;
  } cases[] = {
      {9, 0, 1 + 20},
      {1e12, 0, INT_MAX},           // the value itself is held
      {9, INT_MAX - 5, INT_MAX},    // and the sum
      {-50, 100, 101},              // no negative points
  };
  for (const Case& c : cases) {
    SetUp();
    EnRecord& e = PlaceEnemy(0, 320, 150, -1);
    e.hpMax = c.hpMax;
    Score = c.scoreBefore;
    PlaceShot(0, 320, 150);
    ShotsVsTargets();
    EXPECT_EQ(DefeatCount, 1) << c.hpMax;
    EXPECT_EQ(Score, c.scoreAfter) << c.hpMax;
  }
}

TEST_F(Shots, EnemyColourOutsideTheSheetStillMakesItsEffects) {
  for (int colour : {-7, 12, 40, INT_MAX, INT_MIN}) {
    SetUp();
    PlaceEnemy(0, 320, 150, 50).colour = colour;
    PlaceShot(0, 320, 150);
    ShotsVsTargets();
    EXPECT_EQ(EffectsOfKind(3), 1) << colour;
    EXPECT_EQ(EffectsOfKind(4), 1) << colour;
  }
}

TEST_F(Shots, EnemyKindOutsideTheTableIsTheUsualSize) {
  for (int kind : {-1, 50, 1 << 30}) {
    SetUp();
    PlaceEnemy(0, 320, 150, 50).kind = kind;
    PlaceShot(0, 320, 150 + 31.9);  // radii 8 + 24
    ShotsVsTargets();
    EXPECT_EQ(ShotHits, 1) << kind;
  }
}

struct BossCase {
  int state;        // 1 transition, 2 attacking
  int hits;
  int score;
  int remainder;
};

TEST_F(Shots, BossHitPointsBecomeScoreByThrees) {
  const BossCase cases[] = {
      {2, 1, 1, 0},  // a full hit is worth three
      {2, 2, 2, 0},
      {1, 1, 0, 1},  // a third of the power during a transition: one
      {1, 2, 0, 2},
      {1, 3, 1, 0},
      {1, 4, 1, 1},
  };
  for (const BossCase& c : cases) {
    SetUp();
    Boss.present = 1;
    Boss.state = c.state;
    Boss.x = 320;
    Boss.y = 100;
    Boss.hp = 100;
    for (int n = 0; n < c.hits; ++n) {
      PlaceShot(0, 320, 100);
      ShotsVsTargets();
    }
    SCOPED_TRACE(c.state * 10 + c.hits);
    EXPECT_EQ(Score, c.score);
    EXPECT_EQ(BossHitRemainder, c.remainder);
    EXPECT_EQ(ShotHits, c.hits);
    EXPECT_NEAR(Boss.hp, 100 - c.hits * (c.state == 2 ? 0.9 : 0.3), 1e-9);
    EXPECT_EQ(BarrierFlash.flag, 3);
  }
}

TEST_F(Shots, BossIsHitOnlyWhilePresentVisibleAndInAState) {
  struct Case {
    int present, hidden, state, hit;
  } cases[] = {{1, 0, 2, 1}, {1, 0, 1, 1}, {0, 0, 2, 0}, {1, 1, 2, 0}, {1, 0, 0, 0}};
  for (const auto& c : cases) {
    SetUp();
    Boss.present = c.present;
    Boss.hidden = c.hidden;
    Boss.state = c.state;
    Boss.x = 320;
    Boss.y = 100;
    PlaceShot(0, 320, 100);
    ShotsVsTargets();
    EXPECT_EQ(ShotHits, c.hit) << c.present << c.hidden << c.state;
  }
}

TEST_F(Shots, BossSizeAndTintsFollowTheAttacksLeft) {
  struct Case {
    int remaining;
    double radius;
    int spark, spray;
  } cases[] = {
      {0, 40.32, 12, 12}, {3, 67.2, 8, 2},   {7, 103.04, 0, 6},
      {8, 112, 1, 7},     {13, 112, 12, 12}, {-4, 40.32, 12, 12},
  };
  for (const auto& c : cases) {
    SetUp();
    Boss.present = 1;
    Boss.state = 2;
    Boss.remaining = c.remaining;
    Boss.x = 320;
    Boss.y = 100;
    EXPECT_DOUBLE_EQ(BossRadius(c.remaining), c.radius) << c.remaining;
    // Just inside the shot's 8 plus the boss's radius.
    PlaceShot(0, 320, 100 + c.radius + 7.99);
    ShotsVsTargets();
    ASSERT_EQ(ShotHits, 1) << c.remaining;
    int spark = -1, spray = -1;
    EffectsOfKind(3, &spark);
    EffectsOfKind(4, &spray);
    EXPECT_EQ(spark, c.spark) << c.remaining;
    EXPECT_EQ(spray, c.spray) << c.remaining;
    PlaceShot(0, 320, 100 + c.radius + 8.01);
    ShotsVsTargets();
    EXPECT_EQ(ShotHits, 1) << c.remaining;
  }
}

}  // namespace
