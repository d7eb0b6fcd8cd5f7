// Bullets and lasers against the player: grazes, hits, death and the practice
// refill, the kika gauge's gain, the kika's turns, and recovery items.
#include <climits>
#include <cmath>
#include <limits>

#include "collision/bullet_hits.h"
#include "hit_fixture.h"

namespace {

using PlayerHits = HitWorld;

TEST_F(PlayerHits, BulletGrazesAndHitsInTheSameFrame) {
  GroupBullet(3, 17, 0, Ch.x, Ch.y - 3);
  BulletsVsPlayer();
  EXPECT_EQ(GrazeCount, 1);
  EXPECT_EQ(Score, 1);
  EXPECT_DOUBLE_EQ(Ch.kikaGauge, 3);
  EXPECT_EQ(GrazeSpark[0].flag, 1);
  EXPECT_EQ(TimesHit, 1);
  EXPECT_DOUBLE_EQ(Ch.hp, 85);
  EXPECT_DOUBLE_EQ(DamageTaken, 15);
  EXPECT_EQ(Ch.invincible, 60);
  EXPECT_EQ(Shot[3].bullets[17].flag, 0);
  EXPECT_EQ(PlayerHit.flag, 2);
  EXPECT_EQ(PlayerHit.colour, 5);
  EXPECT_EQ(SeFlag[1], 1);
  EXPECT_EQ(SeFlag[2], 1);
  EXPECT_EQ(SeFlag[3], 0);
}

// At distance 20 only the graze reach of 28 applies. Flag 3 marks the bullet as grazed, which
// stops the second call counting it again, yet it must still be tested for hits once it is moved
// onto the player.
TEST_F(PlayerHits, ABulletGrazesOnceButCanStillHit) {
  Bullet& b = GroupBullet(0, 0, 0, Ch.x + 20, Ch.y);  // inside 28, outside 6
  BulletsVsPlayer();
  BulletsVsPlayer();
  EXPECT_EQ(b.flag, 3);
  EXPECT_EQ(GrazeCount, 1);
  b.x = Ch.x;
  BulletsVsPlayer();
  EXPECT_EQ(GrazeCount, 1);
  EXPECT_EQ(TimesHit, 1);
}

// One remaining frame of invincibility is enough to skip everything. The bullet keeps flag 2, so
// it can still graze later.
TEST_F(PlayerHits, NothingGrazesOrHitsWhileInvincible) {
  GroupBullet(0, 0, 0, Ch.x, Ch.y);
  PlaceLaser(0, Ch.x - 50, Ch.y, Ch.x + 50, Ch.y, 2);
  Ch.invincible = 1;
  BulletsVsPlayer();
  EXPECT_EQ(GrazeCount, 0);
  EXPECT_EQ(TimesHit, 0);
  EXPECT_EQ(Shot[0].bullets[0].flag, 2);
}

// The first bullet hit ends the bullet loop, whereas lasers are each tested even after one has
// hit: 100 - 15 = 85 against 100 - 2 * 15 = 70.
TEST_F(PlayerHits, TwoBulletsCostOneHitTwoLasersTwo) {
  GroupBullet(0, 4, 0, Ch.x, Ch.y);
  Bullet& second = GroupBullet(1, 0, 0, Ch.x, Ch.y);
  BulletsVsPlayer();
  EXPECT_DOUBLE_EQ(Ch.hp, 85);
  EXPECT_EQ(second.flag, 2);  // the test ended before it

  // Resets health, invincibility and the pools, so that the laser half is not shielded by the
  // bullet's hit.
  SetUp();
  PlaceLaser(0, Ch.x - 50, Ch.y, Ch.x + 50, Ch.y, 2);
  PlaceLaser(9, Ch.x, Ch.y - 50, Ch.x, Ch.y + 50, 2);
  BulletsVsPlayer();
  EXPECT_DOUBLE_EQ(Ch.hp, 70);
  EXPECT_EQ(TimesHit, 2);
  EXPECT_EQ(Laser[0].state, 0);
  EXPECT_EQ(Laser[9].state, 0);
}

// With keep set, a hit costs the player as usual but does not remove its source. The bullet ends
// at 3, not 2, because it was grazed on the way in.
TEST_F(PlayerHits, KeptBulletsAndLasersSurviveTheirHit) {
  GroupBullet(0, 0, 0, Ch.x, Ch.y).keep = 1;
  BulletsVsPlayer();
  EXPECT_EQ(Shot[0].bullets[0].flag, 3);
  SetUp();
  PlaceLaser(0, Ch.x - 50, Ch.y, Ch.x + 50, Ch.y, 2).keep = 1;
  BulletsVsPlayer();
  EXPECT_EQ(Laser[0].state, 2);
  EXPECT_EQ(TimesHit, 1);
}

// Death comes at exactly zero: 16 - 15 leaves 1 and the play goes on, while 15 - 15 moves to state
// 200, or refills to 100 in practice. The death sound replaces the damage sound in both modes.
TEST_F(PlayerHits, DeathEndsThePlayOrRefillsInPractice) {
  struct Case {
    int practice;
    double hp;
    int state;
    double hpAfter;
    int damageSound, deathSound;
  } cases[] = {
      {0, 16, 100, 1, 1, 0},
      {0, 15, 200, 0, 0, 1},
      {1, 15, 100, 100, 0, 1},
      {1, 3, 100, 100, 0, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    PracticeMode = c.practice;
    Ch.hp = c.hp;
    GroupBullet(0, 0, 0, Ch.x, Ch.y);
    BulletsVsPlayer();
    // Labels a failure with one number, such as 1015 for practice with 15 health.
    SCOPED_TRACE(c.practice * 1000 + c.hp);
    EXPECT_EQ(FuncState, c.state);
    EXPECT_DOUBLE_EQ(Ch.hp, c.hpAfter);
    EXPECT_EQ(SeFlag[2], c.damageSound);
    EXPECT_EQ(SeFlag[3], c.deathSound);
    // The full 15 is counted even when only 3 health was left to lose.
    EXPECT_DOUBLE_EQ(DamageTaken, 15);
  }
}

TEST_F(PlayerHits, AHitEndsTimeSlow) {
  GameSpeed = 0.5;
  GroupBullet(0, 0, 0, Ch.x, Ch.y);
  BulletsVsPlayer();
  EXPECT_EQ(GameSpeed, 1.0);
}

// The gain is 3 / ((sum + 100) / 100)^2. With a sum of 100 that is 3 / 4 = 0.75, so a gauge of 10
// becomes 10.75. A graze that leaves the gauge full scores 3 instead of 1.
TEST_F(PlayerHits, KikaGaugeGainFallsAsGrazingAddsUp) {
  struct Case {
    double gauge, sum;
    double gaugeAfter, sumAfter;
    int points;
  } cases[] = {
      {0, 0, 3, 3, 1},
      {10, 100, 10.75, 100.75, 1},
      {99, 0, 100, 1, 3},      // only what fits counts in the sum
      {100, 300, 100, 300, 3},
  };
  for (const auto& c : cases) {
    SetUp();
    Ch.kikaGauge = c.gauge;
    Ch.grazeSum = c.sum;
    GrazeGain();
    EXPECT_DOUBLE_EQ(Ch.kikaGauge, c.gaugeAfter) << c.gauge;
    EXPECT_DOUBLE_EQ(Ch.grazeSum, c.sumAfter) << c.gauge;
    EXPECT_EQ(Score, c.points) << c.gauge;
  }
  // Successive grazes of one stage: 3, then 3 / 1.03^2, ...
  SetUp();
  // All three graze in one call without hitting, and each gain must use the sum left by the one
  // before: 3, then about 2.828, then about 2.679.
  for (int i = 0; i < 3; ++i) GroupBullet(0, i, 0, Ch.x + 20, Ch.y);
  BulletsVsPlayer();
  const double second = 3 / (1.03 * 1.03);
  const double third = 3 / std::pow((3 + second + 100) / 100, 2);
  EXPECT_NEAR(Ch.kikaGauge, 3 + second + third, 1e-12);
  EXPECT_EQ(GrazeCount, 3);
}

TEST_F(PlayerHits, GrazeSparkDrawsBothNumbersEvenWhenItsStoreIsFull) {
  PfSeedRand(99);
  PfRand(10000);
  PfRand(10000);
  const int next = PfRand(10000);
  for (bool full : {false, true}) {
    SetUp();
    if (full)
      for (EffectRequest& g : GrazeSpark) g.flag = 1;
    GroupBullet(0, 0, 0, Ch.x + 20, Ch.y);
    PfSeedRand(99);
    BulletsVsPlayer();
    EXPECT_EQ(GrazeCount, 1);
    EXPECT_EQ(PfRand(10000), next) << full;
  }
  // The spark sits between the player and the bullet, at most 12 from the player.
  SetUp();
  GroupBullet(0, 0, 0, Ch.x + 20, Ch.y);
  BulletsVsPlayer();
  EXPECT_DOUBLE_EQ(GrazeSpark[0].x, Ch.x + 10);
  EXPECT_NEAR(GrazeSpark[0].y, Ch.y, 1e-12);
}

// The values lie on both sides of 0 to 13, the range of kinds the next test draws on, plus an
// extreme. Neither the player's test nor the kika may touch such a bullet.
TEST_F(PlayerHits, BulletsOfUnknownKindsNeverCollide) {
  for (int kind : {-1, 14, INT_MAX}) {
    SetUp();
    GroupBullet(0, 0, kind, Ch.x, Ch.y);
    BulletsVsPlayer();
    EXPECT_EQ(GrazeCount, 0) << kind;
    EXPECT_EQ(TimesHit, 0) << kind;
    Ch.kikaLeft = 150;
    Ch.kikaX = Ch.x;
    Ch.kikaY = Ch.y;
    KikaSweep();
    EXPECT_EQ(Shot[0].bullets[0].flag, 2) << kind;
  }
}

// For a speed that is infinite, huge or NaN the sweep along the path is dropped and only the
// current position counts.
TEST_F(PlayerHits, SpeedsNoPlayMakesTestOnlyWhereTheBulletIs) {
  const double kInf = std::numeric_limits<double>::infinity();
  for (double speed : {kInf, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    for (int kind : {0, 7, 13}) {
      SetUp();
      GroupBullet(0, 0, kind, Ch.x, Ch.y - 200).speed = speed;  // behind it: the player
      GroupBullet(0, 1, kind, Ch.x + 1, Ch.y).speed = speed;
      BulletsVsPlayer();
      EXPECT_EQ(TimesHit, 1) << speed << " " << kind;
      // The hit count alone could not tell which bullet struck, since the loop stops at the first
      // hit. The untouched flag shows that it was not the distant one.
      EXPECT_EQ(Shot[0].bullets[0].flag, 2) << speed << " " << kind;
    }
  }
}

TEST_F(PlayerHits, BossBulletsOnlyWhileThePoolIsActive) {
  for (int active : {0, 1}) {
    SetUp();
    BossShot.active = active;
    PlaceBullet(BossShot.bullets, 9999, 4, Ch.x, Ch.y);
    BulletsVsPlayer();
    // The flag doubles as the expected number of hits, 0 or 1.
    EXPECT_EQ(TimesHit, active);
  }
}

// Everything lies right on the player, so only the one field changed on each object keeps it
// harmless.
TEST_F(PlayerHits, WaitingBulletsAndWarningLinesAreHarmless) {
  GroupBullet(0, 0, 0, Ch.x, Ch.y).flag = 1;
  GroupBullet(0, 1, 0, Ch.x, Ch.y).moveAge = 0;
  PlaceLaser(0, Ch.x - 50, Ch.y, Ch.x + 50, Ch.y, 2).state = 1;
  PlaceLaser(1, Ch.x - 50, Ch.y, Ch.x + 50, Ch.y, 2).age = 0;
  BulletsVsPlayer();
  EXPECT_EQ(GrazeCount, 0);
  EXPECT_EQ(TimesHit, 0);
}

TEST_F(PlayerHits, ALaserGrazesOnFirstContactThenEverySevenFrames) {
  // The axis passes 10 above the player: inside the graze circle, clear of the core.
  LaserRecord& l = PlaceLaser(0, Ch.x - 20, Ch.y - 10, Ch.x + 20, Ch.y - 10, 1);
  int grazedOn[16] = {};
  for (int f = 1; f <= 15; ++f) {
    // The total only grows, so the difference gives the grazes of this one call.
    const int before = GrazeCount;
    BulletsVsPlayer();
    grazedOn[f] = GrazeCount - before;
  }
  for (int f = 1; f <= 15; ++f) EXPECT_EQ(grazedOn[f], f == 1 || f == 8 || f == 15) << f;
  EXPECT_EQ(TimesHit, 0);
  // The spark starts from the axis point nearest the player.
  EXPECT_NEAR(GrazeSpark[0].x, Ch.x, 1e-12);
  EXPECT_NEAR(GrazeSpark[0].y, Ch.y - 5, 1e-12);
  EXPECT_EQ(l.grazeWait, 7);
}

// One call both grazes and hits, and the hit clears the laser's state, which is why it is placed
// again before its segment is examined.
TEST_F(PlayerHits, CurvedLaserGrazesAndHitsByItsNearestSegment) {
  PlaceCurved(4, Ch.x, Ch.y, 4);
  BulletsVsPlayer();
  EXPECT_EQ(GrazeCount, 1);
  EXPECT_EQ(TimesHit, 1);
  EXPECT_EQ(CurvedLaser[4].state, 0);
  // Segment 30 (midpoint 1 to the left) wins the tie with 31; near the head taper
  // it is a little narrower than 0.5 of the half-width.
  PlaceCurved(4, Ch.x, Ch.y, 4);
  const CurvedPiece p = CurvedSegment(4, Ch.x, Ch.y);
  EXPECT_EQ(p.k, 30);
  EXPECT_NEAR(p.h, 2 * std::sqrt(1 - std::pow(0.5 / 16, 2)), 1e-12);
}

// With every point far away or NaN no segment is a sensible nearest one, yet the index returned
// must still be valid. The fallback must not produce a hit either.
TEST_F(PlayerHits, CurvedSegmentFallsBackOnTheFirstTestedSegment) {
  CurvedLaserRecord& l = PlaceCurved(0, Ch.x, Ch.y, 4);
  for (int i = 0; i < kTrailPoints; ++i) l.trailX[i] = 1e9;
  EXPECT_EQ(CurvedSegment(0, Ch.x, Ch.y).k, CurvedLaserKind[0].first);
  for (int i = 0; i < kTrailPoints; ++i) l.trailX[i] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(CurvedSegment(0, Ch.x, Ch.y).k, CurvedLaserKind[0].first);
  BulletsVsPlayer();
  EXPECT_EQ(TimesHit, 0);
}

// Fixture with the kika already running around (320, 300). The base SetUp goes first so that the
// values set here stand.
class Kika : public HitWorld {
 protected:
  void SetUp() override {
    HitWorld::SetUp();
    Ch.kikaLeft = 150;  // radius 69
    Ch.kikaX = 320;
    Ch.kikaY = 300;
  }
};

TEST_F(Kika, TurnsWhatTheCircleReaches) {
  // A ring (radius 10) 75 from the centre comes in; one at 80 stays out.
  Bullet& in = GroupBullet(2, 0, 3, 395, 300);
  in.angle = kPi;
  in.speed = 2;
  Bullet& out = GroupBullet(2, 1, 3, 320, 380);
  KikaSweep();
  EXPECT_EQ(in.flag, 0);
  EXPECT_EQ(out.flag, 2);
  EXPECT_EQ(GrazeCount, 1);
  EXPECT_EQ(Score, 1);
  EXPECT_EQ(SeFlag[1], 1);
  EXPECT_EQ(SeFlag[8], 1);
  // Back from the edge of the circle, towards where the bullet came from.
  const ChShotRecord& s = ChShot[0];
  EXPECT_EQ(s.flag, 1);
  EXPECT_EQ(s.kind, 3);
  EXPECT_NEAR(s.x, 389, 1e-9);
  EXPECT_NEAR(s.y, 300, 1e-9);
  // Comparing the cosine accepts an angle of 0 or any whole number of turns.
  EXPECT_NEAR(std::cos(s.angle), 1, 1e-12);
}

// A kind 3 bullet is caught below radius + 10, the edge itself excluded: 69 + 10 = 79 with 150
// frames left, and 113.7 + 10 = 123.7 with one left. At zero frames the circle does nothing, even
// for a bullet 10 from its centre.
TEST_F(Kika, RadiusGrowsOverTheKika) {
  struct Case {
    int left;
    double distance;
    int turned;
  } cases[] = {{150, 78.9, 1}, {150, 79, 0}, {1, 123.6, 1}, {1, 123.8, 0}, {0, 10, 0}};
  for (const auto& c : cases) {
    SetUp();
    Ch.kikaLeft = c.left;
    // Speed 0 takes the sweep out, leaving distance alone to decide.
    GroupBullet(0, 0, 3, 320 + c.distance, 300).speed = 0;
    KikaSweep();
    EXPECT_EQ(GrazeCount, c.turned) << c.left << " " << c.distance;
  }
}

// All four lie across the centre, so only keep or a moveAge of 0 can spare them.
TEST_F(Kika, LeavesKeptAndWaitingBulletsAlone) {
  GroupBullet(0, 0, 0, 320, 300).keep = 1;
  GroupBullet(0, 1, 0, 320, 300).moveAge = 0;
  PlaceBullet(BossShot.bullets, 3, 0, 320, 300).keep = 1;
  PlaceLaser(0, 300, 300, 340, 300, 2).keep = 1;
  KikaSweep();
  EXPECT_EQ(GrazeCount, 0);
}

TEST_F(Kika, TurnsBossBulletsAndLasersInPoolOrder) {
  PlaceBullet(BossShot.bullets, 40, 0, 330, 300);  // pool need not be active
  // A closed end counts nothing beyond it, however big the circle: the laser is
  // caught across its length.
  PlaceLaser(3, 340, 250, 340, 350, 2);
  PlaceLaser(4, 320, 500, 320, 600, 2);             // out of reach
  CurvedLaserRecord& c = PlaceCurved(1, 320, 330, 4);
  c.x = 250;
  c.y = 330;
  KikaSweep();
  EXPECT_EQ(BossShot.bullets[40].flag, 0);
  EXPECT_EQ(Laser[3].state, 0);
  EXPECT_EQ(Laser[4].state, 2);
  EXPECT_EQ(c.state, 0);
  EXPECT_EQ(GrazeCount, 3);
  // Counterattack shots in that order: the laser's from the side of its base.
  const double e = std::atan2(250 - 300, 340 - 320);
  EXPECT_NEAR(ChShot[1].x, 320 + 69 * std::cos(e), 1e-9);
  EXPECT_NEAR(ChShot[1].y, 300 + 69 * std::sin(e), 1e-9);
  // Three things were turned, so the fourth slot stays empty.
  EXPECT_EQ(ChShot[3].flag, 0);
}

// The sweep's counterattack shots take the free slots lowest first, in the order of
// what they come from, around shots already flying; once none is free the rest
// still count as grazes.
TEST_F(Kika, CounterShotsFillTheFreeSlotsInOrderUntilThePoolIsFull) {
  for (int j = 0; j < kChShotCount; ++j) ChShot[j].flag = j == 1 || (j >= 4 && j < 10) ? 0 : 1;
  const int freeSlots[] = {1, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 10; ++i)
    GroupBullet(3, i, 0, 320 + 20 * std::cos(i * 0.3), 300 + 20 * std::sin(i * 0.3)).speed = 0;
  KikaSweep();
  EXPECT_EQ(GrazeCount, 10);
  EXPECT_EQ(Ch.counterShots, 7);
  for (int n = 0; n < 7; ++n) {
    const ChShotRecord& s = ChShot[freeSlots[n]];
    SCOPED_TRACE(freeSlots[n]);
    EXPECT_EQ(s.kind, 3);
    EXPECT_DOUBLE_EQ(s.power, 180.0 / (20 + n));
    EXPECT_NEAR(s.x, 320 + 69 * std::cos(n * 0.3), 1e-9);
    EXPECT_NEAR(s.y, 300 + 69 * std::sin(n * 0.3), 1e-9);
  }
}

// Once the stage is cleared a running kika still turns what it reaches and counts the
// grazes, but sends no counterattack shot back.
TEST_F(Kika, ClearedStageTurnsBulletsButStartsNoCounterShots) {
  Boss.BossDefeated = 1;
  for (int i = 0; i < 3; ++i) GroupBullet(3, i, 0, 320 + 20 * i, 300).speed = 0;
  KikaSweep();
  EXPECT_EQ(GrazeCount, 3);
  EXPECT_EQ(Shot[3].bullets[0].flag, 0);
  EXPECT_EQ(Ch.counterShots, 0);
  for (const ChShotRecord& s : ChShot) EXPECT_EQ(s.flag, 0);
  EXPECT_EQ(SeFlag[8], 1);
}

// An item 26 away is collected and one 27 away is not. Health stops at 100, since 99.8 + 0.5 would
// pass it, and an item that overfills scores 3 instead of 1.
TEST_F(PlayerHits, ItemsRestoreHealthUpToFull) {
  Ch.itemWeight = 0.5;
  Ch.hp = 99.8;
  RecoveryItemRecord& a = RecoveryItem[5];
  a = RecoveryItemRecord{1, 4, Ch.x + 10, Ch.y, 0, 0, 0};
  RecoveryItemRecord& b = RecoveryItem[10040];
  b = RecoveryItemRecord{1, 9, Ch.x, Ch.y + 26, 0, 0, 0};
  RecoveryItemRecord& far = RecoveryItem[6];
  far = RecoveryItemRecord{1, 2, Ch.x, Ch.y + 27, 0, 0, 0};
  CollectItems();
  EXPECT_EQ(ItemCount, 2);
  EXPECT_DOUBLE_EQ(Ch.hp, 100);
  EXPECT_EQ(Score, 3 + 3);  // both over full
  EXPECT_EQ(a.flag, 0);
  EXPECT_EQ(b.flag, 0);
  EXPECT_EQ(far.flag, 1);
  EXPECT_EQ(ItemCollected.flag, 1);
  EXPECT_EQ(ItemCollected.colour, 4);  // the first one of the frame
  EXPECT_EQ(SeFlag[7], 1);

  // One item flying past the player in a frame is caught on its way.
  SetUp();
  Ch.hp = 50;
  Ch.itemWeight = 0.25;
  RecoveryItemRecord& fast = RecoveryItem[0];
  // Moving up at 90, the item was 30 below the player a frame ago and is now 60 above. Both ends
  // are out of reach, so only the path between them can catch it.
  fast = RecoveryItemRecord{1, 0, Ch.x, Ch.y - 60, 0, -kPi / 2, 90};
  CollectItems();
  EXPECT_EQ(ItemCount, 1);
  EXPECT_DOUBLE_EQ(Ch.hp, 50.25);
  EXPECT_EQ(Score, 1);
}

}  // namespace
