/*
 * Exercises enemy bullets through the global Shot, En and BulletKind tables. A test seeds group 0,
 * either through AddBullets or by writing bullets into its slots, then steps it with
 * UpdateGroupBullets, or with UpdateShotGroups when the life of the whole group matters. Speeds,
 * levels and sound flags are globals too, so ResetWorld has to run before each scenario, and
 * changed settings must be written after it. The last test reads the bullet kind table on its own,
 * without the fixture.
 */
#include <cmath>
#include <set>

#include "core/angles.h"
#include "stage_fixture.h"
#include "core/random.h"

namespace {

class Bullets : public ::testing::Test {
 protected:
  // Group 0 belongs to enemy 0, which must be alive: UpdateShotGroups moves a group to flag 2 once
  // its enemy is gone.
  void SetUp() override {
    ResetWorld();
    PlaceEnemy(0, 9, 320, 100, 0, 100000);
    Shot[0].flag = 1;
    Shot[0].enemy = 0;
    Shot[0].pattern = 40;  // the empty pattern: only the bullets placed here move
  }
  // Starts from an empty Bullet, so delay, grace and the change window are zero unless the test
  // sets them afterwards. Flag 2 skips the waiting state. The reference points into the global
  // table and stays usable across updates.
  Bullet& Place(int k, int kind, double x, double y, double angle, double speed) {
    Bullet& b = Shot[0].bullets[k];
    b = Bullet{};
    b.flag = 2;
    b.kind = kind;
    b.x = x;
    b.y = y;
    b.angle = angle;
    b.speed = speed;
    return b;
  }
};

// With a count of 1 the heading is the plain angle, 1.25, not the lower edge of the spread at
// 0.25. The start point lies 10 units from the centre along that heading.
TEST_F(Bullets, AddBulletsWithOneBulletIgnoresTheSpread) {
  AddBullets(0, {.kind = 3, .colour = 4, .sound = 30, .aux = 7, .delay = 10, .angle = 1.25,
                 .spread = 2.0, .cx = 300, .cy = 200, .radius = 10, .speed = 2, .vx = 0.1, .vy = 0.2,
                 .turn = 0.3, .accel = 0.4, .changeFrom = 5, .changeUntil = 50, .extra = {1, 2, 3, 4},
                 .grace = 30, .count = 1});
  const Bullet& b = Shot[0].bullets[0];
  EXPECT_DOUBLE_EQ(b.angle, 1.25);
  EXPECT_DOUBLE_EQ(b.x, 300 + std::cos(1.25) * 10);
  EXPECT_DOUBLE_EQ(b.y, 200 + std::sin(1.25) * 10);
  EXPECT_EQ(b.flag, 1);
  EXPECT_EQ(b.kind, 3);
  EXPECT_EQ(b.colour, 4);
  EXPECT_EQ(b.aux, 7);
  EXPECT_EQ(b.delay, 10);
  EXPECT_EQ(b.grace, 30);
  EXPECT_EQ(b.startSound, 30);
  EXPECT_DOUBLE_EQ(b.changeUntil, 50);
  EXPECT_DOUBLE_EQ(b.extra[3], 4);
  EXPECT_EQ(Shot[0].bullets[1].flag, 0);
  EXPECT_EQ(BulletsFired, 1);
  EXPECT_EQ(RateCounts.rateNow, 1);
}

// The spread includes both ends, so 60 bullets stand 2 pi / 59 apart and the first and last share
// a heading. Bullet 30 sits at 0.5 - pi + 30 * 2 pi / 59, which is 0.5 + pi / 59.
TEST_F(Bullets, ARingOf60With2PiHas59Headings) {
  AddBullets(0, {.angle = 0.5, .spread = 2 * kPi, .cx = 320, .cy = 240, .speed = 1, .count = 60});
  std::set<long long> headings;
  for (int i = 0; i < 60; ++i) {
    const Bullet& b = Shot[0].bullets[i];
    // Adding 10 pi keeps the fmod argument positive. The final modulo folds a heading that rounds
    // to a full turn back to 0, so the two equal ends count once.
    headings.insert(std::llround(std::fmod(b.angle + 10 * kPi, 2 * kPi) * 1e6) % 6283185);
  }
  EXPECT_EQ(headings.size(), 59u);
  EXPECT_DOUBLE_EQ(Shot[0].bullets[0].angle, 0.5 - kPi);
  EXPECT_DOUBLE_EQ(Shot[0].bullets[59].angle, 0.5 + kPi);
  EXPECT_NEAR(Shot[0].bullets[30].angle, 0.5 + kPi / 59, 1e-12);
  EXPECT_EQ(BulletsFired, 60);
}

// Four bullets over pi head for -pi/2, -pi/6, pi/6 and pi/2. The two free slots take the first two
// in order; the others are dropped and not counted in BulletsFired.
TEST_F(Bullets, AFullGroupSkipsTheBulletsWithoutRoom) {
  for (int i = 0; i < kShotBullets; ++i) Shot[0].bullets[i].flag = 2;
  Shot[0].bullets[5].flag = 0;
  Shot[0].bullets[9].flag = 0;
  AddBullets(0, {.spread = kPi, .speed = 1, .count = 4});
  EXPECT_DOUBLE_EQ(Shot[0].bullets[5].angle, -kPi / 2);
  EXPECT_DOUBLE_EQ(Shot[0].bullets[9].angle, -kPi / 6);
  EXPECT_EQ(NewBullet(0), -1);
  EXPECT_EQ(BulletsFired, 2);
}

// Delay 10 is 10 frames at level 9 and normal speed, 20 during time-slow, 4 at
// level 18 (age 3 per frame) and 30 at level 0; the bullet moves in its start update.
TEST_F(Bullets, AWaitingBulletStartsWhenItsAgeReachesTheDelay) {
  struct Case {
    int level;
    double speed;
    int frames;
    double step;
  } cases[] = {{9, 1.0, 10, 1.0}, {9, 0.5, 20, 0.5}, {18, 1.0, 4, 3.0}, {0, 1.0, 31, 0.333333333}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.speed);
    // Resets the sound flag and bullet slots left by the previous case; it also restores level and
    // speed, so the case's values must follow it.
    SetUp();
    BulletSpeedLevel = c.level;
    GameSpeed = c.speed;
    Bullet& b = Place(0, 0, 320, 240, kPi / 2, 2);
    b.flag = 1;
    b.delay = 10;
    b.startSound = 7;
    // Stops one frame short of the start. At level 0, 30 steps of 0.333333333 add up to
    // 9.99999999, still below 10, so the start falls on frame 31.
    for (int f = 1; f < c.frames; ++f) {
      UpdateGroupBullets(0);
      ASSERT_EQ(b.flag, 1) << f;
      ASSERT_DOUBLE_EQ(b.y, 240);
    }
    EXPECT_EQ(SeFlag[7], 0);
    UpdateGroupBullets(0);
    EXPECT_EQ(b.flag, 2);
    EXPECT_EQ(SeFlag[7], 1);
    EXPECT_DOUBLE_EQ(b.moveAge, c.step);
    EXPECT_NEAR(b.y, 240 + 2 * c.step, 1e-12);
  }
}

TEST_F(Bullets, SpeedLevelsScaleTheMotion) {
  for (auto [level, factor] : {std::pair{18, 3.0}, {0, 0.333333333}, {9, 1.0}}) {
    SetUp();
    BulletSpeedLevel = level;
    Bullet& b = Place(0, 0, 320, 100, 0, 2);
    UpdateGroupBullets(0);
    EXPECT_DOUBLE_EQ(b.x, 320 + 2 * factor) << level;
  }
  BulletSpeedLevel = 40;  // out of range: the top level
  Bullet& b = Place(0, 0, 320, 100, 0, 2);
  UpdateGroupBullets(0);
  EXPECT_DOUBLE_EQ(b.x, 326);
}

TEST_F(Bullets, ChangeWindowAppliesBetweenItsEnds) {
  Bullet& b = Place(0, 0, 320, 100, 0, 1);
  b.accel = 0.5;
  // The window is open at moveAge 2 and shut at 4, so accel applies twice: 1 + 2 * 0.5 = 2.
  b.changeFrom = 2;
  b.changeUntil = 4;
  double speeds[6];
  for (double& s : speeds) {
    UpdateGroupBullets(0);
    s = b.speed;
  }
  // moveAge 1: closed; 2, 3: open; 4 and on: closed again.
  EXPECT_DOUBLE_EQ(speeds[0], 1);
  EXPECT_DOUBLE_EQ(speeds[1], 1.5);
  EXPECT_DOUBLE_EQ(speeds[2], 2);
  EXPECT_DOUBLE_EQ(speeds[5], 2);
}

// Exactly 525 still counts as inside; the sixth step, to 526, clears the bullet.
TEST_F(Bullets, TheNeedleLeavesBelow525) {
  Bullet& b = Place(0, 13, 320, 520, kPi / 2, 1);
  for (int f = 0; f < 5; ++f) UpdateGroupBullets(0);
  EXPECT_NEAR(b.y, 525, 1e-9);
  EXPECT_EQ(b.flag, 2);
  UpdateGroupBullets(0);
  EXPECT_EQ(b.flag, 0);
}

TEST_F(Bullets, GraceLetsABulletComeBack) {
  // Out past the left edge, turning round: half a turn over 100 units of moving time.
  Bullet& b = Place(0, 0, 160, 240, kPi, 1);
  // At speed 1 the path is a half circle of radius about 100 / pi = 32, reaching x near 128 before
  // it heads right again.
  b.turn = kPi / 100;
  b.changeUntil = 100;
  b.grace = 119;
  double minX = 1000;
  for (int f = 0; f < 119; ++f) {
    UpdateGroupBullets(0);
    ASSERT_GT(b.flag, 0) << f;
    minX = std::min(minX, b.x);
  }
  EXPECT_LT(minX, 162 - 9 - 1);
  EXPECT_GT(b.x, 162);  // back inside
  Bullet& late = Place(1, 0, 100, 240, kPi, 1);
  late.grace = 119;
  // The next update takes moveAge to 120, past the grace of 119, and the bullet is far outside, so
  // it is cleared at once.
  late.moveAge = 119;
  UpdateGroupBullets(0);
  EXPECT_EQ(late.flag, 0);
}

TEST_F(Bullets, AKindOutsideTheTableLeavesWithTheSmallestMargin) {
  Bullet& b = Place(0, 99, 479.5, 240, 0, 0);
  UpdateGroupBullets(0);
  EXPECT_EQ(b.flag, 0);
  Bullet& c = Place(1, -5, 478.5, 240, 0, 0);
  UpdateGroupBullets(0);
  EXPECT_EQ(c.flag, 2);
}

// A group is freed only when its bullets are gone and its enemy slot is empty; either one alone
// keeps it at flag 2.
TEST_F(Bullets, AGroupOutlivesItsEnemyAndThenFreesTheSlot) {
  Place(0, 0, 320, 460, kPi / 2, 4);
  En[0].flag = 0;  // killed
  UpdateShotGroups();
  EXPECT_EQ(Shot[0].flag, 2);
  EXPECT_GT(Shot[0].bullets[0].y, 460);
  // A new enemy in the same slot keeps the group open, adding nothing.
  PlaceEnemy(0, 9, 200, 100, 0, 100000);
  for (int f = 0; f < 10; ++f) UpdateShotGroups();
  EXPECT_EQ(Shot[0].bullets[0].flag, 0);
  EXPECT_EQ(Shot[0].flag, 2);
  EXPECT_EQ(En[0].flag, 1);
  En[0].flag = 0;
  UpdateShotGroups();
  EXPECT_EQ(Shot[0].flag, 0);
  EXPECT_EQ(En[0].flag, 0);
}

TEST_F(Bullets, GroupsWithAPatternOutsideTheTableAreLeftAlone) {
  Shot[0].pattern = 52;
  Place(0, 0, 320, 240, 0, 1);
  UpdateShotGroups();
  EXPECT_EQ(Shot[0].frames, 0);
  EXPECT_DOUBLE_EQ(Shot[0].bullets[0].x, 320);
  Shot[0].pattern = -1;
  UpdateShotGroups();
  EXPECT_EQ(Shot[0].frames, 0);
}

// The frames clock advances by GameSpeed alone, while fireAcc also takes the level factor: 0.5 * 3
// = 1.5.
TEST_F(Bullets, GroupClocksAdvanceAfterThePattern) {
  FireSpeedLevel = 18;
  GameSpeed = 0.5;
  UpdateShotGroups();
  EXPECT_DOUBLE_EQ(Shot[0].frames, 0.5);
  EXPECT_DOUBLE_EQ(Shot[0].fireAcc, 1.5);
}

TEST_F(Bullets, OpenShotGroupTakesTheFirstFreeGroupAndClearsIt) {
  // SetUp already holds group 0, so group 1 is the first free one; the leftovers planted here must
  // not survive the opening.
  Shot[1].bullets[3].flag = 2;
  Shot[1].frames = 9;
  En[0].shotPattern = 17;
  OpenShotGroup(0);
  EXPECT_EQ(Shot[1].flag, 1);
  EXPECT_EQ(Shot[1].pattern, 17);
  EXPECT_EQ(Shot[1].frames, 0);
  EXPECT_EQ(Shot[1].bullets[3].flag, 0);
  for (ShotRecord& s : Shot) s.flag = 1;
  Shot[5].frames = 3;
  OpenShotGroup(0);  // no room: the enemy never fires
  EXPECT_EQ(Shot[5].frames, 3);
}

// The player is 100 right of and 100 below the enemy at 320, 100, and y grows downwards, hence pi
// / 4.
TEST_F(Bullets, AimAndSpread) {
  Ch.x = 420;
  Ch.y = 200;
  EXPECT_DOUBLE_EQ(AimAtPlayer(0), kPi / 4);
  En[0].flag = 0;  // the enemy's last place still counts
  EXPECT_DOUBLE_EQ(AimAtPlayer(0), kPi / 4);
  for (int i = 0; i < 1000; ++i) {
    double r = RandSpread(0.5);
    ASSERT_GE(r, -0.5);
    ASSERT_LE(r, 0.5);
  }
}

TEST(BulletKinds, TableValues) {
  FillBulletKinds();
  EXPECT_DOUBLE_EQ(BulletKind[9].width, 18);
  EXPECT_DOUBLE_EQ(BulletKind[13].height, 120);
  EXPECT_DOUBLE_EQ(BulletKind[7].spin, 0.10471975511965977);
  EXPECT_EQ(BulletKind[7].tailType, 3);
  EXPECT_EQ(BulletKind[12].tailType, 6);
  EXPECT_DOUBLE_EQ(BulletKind[2].headEnd, 0.2777777777777778);
  for (const BulletKindRecord& k : BulletKind) {
    EXPECT_DOUBLE_EQ(k.damage, 15);
    EXPECT_EQ(k.cells, 13);
  }
  EXPECT_STREQ(BulletKindImage[13], "dat/img/bullet/8x120_needle.png");
}

}  // namespace
