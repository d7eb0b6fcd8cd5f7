#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "play_fixture.h"

namespace {

class ChShotTest : public PlayFixture {};
class ChShotPoolTest : public PlayFixture {};

TEST_F(ChShotTest, OneFrameTapFiresOneVolleyOfThree) {
  Tap({kFire});
  EXPECT_EQ(SeFlag[0], 1);
  ASSERT_EQ(ActiveShots(), 3);
  // Held frame 1: the first side shot takes the low end of the pool, the second
  // (40 frames ahead in the weave) the high end, the centre shot slot 247.
  const ChShotRecord& a = ChShot[0];
  const ChShotRecord& b = ChShot[499];
  const ChShotRecord& c = ChShot[247];
  EXPECT_EQ(a.kind, 0);
  EXPECT_EQ(b.kind, 1);
  EXPECT_EQ(c.kind, 2);
  EXPECT_DOUBLE_EQ(a.x, 320 + Ch.sideOffset[1]);
  EXPECT_DOUBLE_EQ(b.x, 320 + Ch.sideOffset[41]);
  EXPECT_NEAR(a.x - 320, 320 - b.x, 1e-12);
  EXPECT_EQ(c.x, 320);
  // Not moved in the frame they were fired.
  for (const ChShotRecord* s : {&a, &b, &c}) {
    EXPECT_EQ(s->y, 354);
    EXPECT_EQ(s->speed, 20);
    EXPECT_EQ(s->power, 0.9);
    EXPECT_EQ(s->bounces, 0);
    EXPECT_EQ(s->age, 0);
    EXPECT_DOUBLE_EQ(s->angle, -M_PI / 2);
  }
  EXPECT_DOUBLE_EQ(a.drawAngle, -0.06);
  EXPECT_DOUBLE_EQ(b.drawAngle, 0.06);
  EXPECT_EQ(c.drawAngle, 0);

  Frames(5);
  EXPECT_EQ(ActiveShots(), 3);
  EXPECT_EQ(c.y, 354 - 5 * 20);
  EXPECT_EQ(c.age, 5);
}

TEST_F(ChShotTest, HeldFireShootsOnEveryThirdHeldFrame) {
  Hold({kFire});
  std::vector<int> fired;
  for (int f = 1; f <= 10; ++f) {
    Frame();
    if (SeFlag[0]) fired.push_back(f);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 4, 7, 10}));
  EXPECT_EQ(ActiveShots(), 12);
  EXPECT_EQ(ActiveShots(2), 4);
}

TEST_F(ChShotTest, SideShotsSwapPoolEndsEvery40HeldFrames) {
  // Park the player off the weave's phase so the held count is known.
  Hold({kFire});
  Frames(39);
  ASSERT_EQ(Action(kFire), 39u);
  for (ChShotRecord& s : ChShot) s.flag = 0;
  Frame();  // held frame 40: 40 mod 3 = 1 fires
  ASSERT_EQ(ActiveShots(), 3);
  EXPECT_EQ(ChShot[499].kind, 0);
  EXPECT_EQ(ChShot[0].kind, 1);
  EXPECT_DOUBLE_EQ(ChShot[499].x, Ch.x + Ch.sideOffset[40]);
  EXPECT_DOUBLE_EQ(ChShot[0].x, Ch.x + Ch.sideOffset[0]);
  EXPECT_DOUBLE_EQ(ChShot[499].drawAngle, -0.06 * 40);
  EXPECT_DOUBLE_EQ(ChShot[0].drawAngle, 0.06 * 40);
}

TEST_F(ChShotPoolTest, FindSlotPolicies) {
  struct Case {
    const char* name;
    std::vector<int> busy;  // slots in use
    int lowest, highest, centre;
  };
  std::vector<int> all, low, high;
  for (int i = 0; i < kChShotCount; ++i) {
    all.push_back(i);
    (i < 247 ? low : high).push_back(i);
  }
  std::vector<int> allButTwo = all;
  allButTwo.erase(allButTwo.begin() + 300);
  allButTwo.erase(allButTwo.begin() + 10);
  const Case cases[] = {
      {"empty", {}, 0, 499, 247},
      {"ends taken", {0, 1, 499, 247}, 2, 498, 248},
      {"full", all, -1, -1, -1},
      {"only below 247 free", high, 0, 246, -1},
      {"only from 247 free", low, 247, 499, 247},
      {"two free", allButTwo, 10, 300, 300},
  };
  for (const Case& c : cases) {
    for (ChShotRecord& s : ChShot) s.flag = 0;
    for (int i : c.busy) ChShot[i].flag = 1;
    EXPECT_EQ(ChShotFindSlot(0), c.lowest) << c.name;
    EXPECT_EQ(ChShotFindSlot(1), c.highest) << c.name;
    EXPECT_EQ(ChShotFindSlot(2), c.centre) << c.name;
    EXPECT_EQ(ChShotFindSlot(3), -1) << c.name;
    EXPECT_EQ(ChShotFindSlot(-1), -1) << c.name;
  }
}

TEST_F(ChShotTest, FullPoolFiresNothingButStillSounds) {
  for (ChShotRecord& s : ChShot) {
    s.flag = 1;
    s.kind = 2;
    s.x = 300;
    s.y = 200;
    s.angle = M_PI / 2;
    s.speed = 0;
  }
  Ch.x = 200;
  Tap({kFire});
  EXPECT_EQ(SeFlag[0], 1);
  for (const ChShotRecord& s : ChShot) EXPECT_EQ(s.x, 300);
}

struct LeaveCase {
  const char* name;
  int kind;
  double x, y;    // before the update
  double angle;
  bool kept;
};

TEST_F(ChShotPoolTest, LeavesOnlyBeyondItsSpeedMargin) {
  const double up = -M_PI / 2;
  const LeaveCase cases[] = {
      // Moving up at 20: side shots go below -14, centre shots below -24.
      {"side at -14", 0, 320, 6, up, true},
      {"side below -14", 0, 320, 5.9, up, false},
      {"other side below -14", 1, 320, 5.9, up, false},
      {"centre at -24", 2, 320, -4, up, true},
      {"centre below -24", 2, 320, -4.1, up, false},
      // Sideways and down the margin is speed + 10 for every kind.
      {"right at 508", 2, 488, 300, 0, true},
      {"right past 508", 2, 488.5, 300, 0, false},
      {"down past 494", 0, 320, 474.5, M_PI / 2, false},
      {"left at 132", 3, 152, 300, M_PI, true},
  };
  for (const LeaveCase& c : cases) {
    for (ChShotRecord& s : ChShot) s.flag = 0;
    ChShotRecord& s = ChShot[5];
    s = ChShotRecord{1, 0, c.kind, 0.9, c.x, c.y, c.angle, 20, 0, 0};
    ChShotUpdate();
    EXPECT_EQ(s.flag == 1, c.kept) << c.name << " at " << s.x << "," << s.y;
  }
}

TEST_F(ChShotPoolTest, CounterShotBouncesThreeTimesAndIsKeptWhileBouncesRemain) {
  PfSeedRand(7);
  // Straight at the top left corner region, steeply, so it meets walls often.
  ChShotSpawnCounter(200, 100, -2.5);
  ASSERT_EQ(ChShot[0].flag, 1);
  const ChShotRecord& s = ChShot[0];
  EXPECT_EQ(s.kind, 3);
  EXPECT_EQ(s.bounces, 3);
  EXPECT_GE(s.speed, 7.0);
  EXPECT_LE(s.speed, 10.0);
  int bounces = 0;
  double speed = s.speed;
  for (int frame = 0; frame < 2000 && s.flag == 1; ++frame) {
    const int before = s.bounces;
    ChShotUpdate();
    const int used = before - s.bounces;
    if (used > 0) {
      const double gain = s.speed - speed;
      EXPECT_GE(gain, used * 1.5) << frame;
      EXPECT_LE(gain, used * 3.5) << frame;
      bounces += used;
    }
    if (s.flag == 0) {
      EXPECT_EQ(s.bounces, 0) << "removed with bounces left";
    }
    speed = s.speed;
  }
  EXPECT_EQ(s.flag, 0);
  EXPECT_EQ(bounces, 3);
}

TEST_F(ChShotPoolTest, FarOutsideWithBouncesLeftSpendsOneBouncePerUpdate) {
  for (ChShotRecord& s : ChShot) s.flag = 0;
  ChShotRecord& s = ChShot[0];
  s = ChShotRecord{1, 0, 3, 1, -1000, 300, M_PI, 8, 0, 3};
  ChShotUpdate();
  EXPECT_EQ(s.flag, 1);
  EXPECT_EQ(s.bounces, 2);
  EXPECT_NEAR(std::cos(s.angle), 1, 1e-12);  // turned back toward the field
  EXPECT_LT(s.x, -1000);                     // but not pushed back inside
  ChShotUpdate();
  EXPECT_EQ(s.flag, 1);
  EXPECT_EQ(s.bounces, 1);
  ChShotUpdate();
  EXPECT_EQ(s.bounces, 0);
  EXPECT_EQ(s.flag, 0);
}

TEST_F(ChShotPoolTest, CornerBounceTurnsBothWaysInOneUpdate) {
  for (ChShotRecord& s : ChShot) s.flag = 0;
  ChShotRecord& s = ChShot[0];
  // Up and left out of the top left corner.
  s = ChShotRecord{1, 0, 3, 1, 165, 19, -3 * M_PI / 4, 8, 0, 3};
  ChShotUpdate();
  EXPECT_EQ(s.bounces, 1);
  EXPECT_GT(std::cos(s.angle), 0);
  EXPECT_GT(std::sin(s.angle), 0);
}

TEST_F(ChShotPoolTest, CounterShotPowerFallsWithEachShotOfAKika) {
  Ch.counterShots = 0;
  ChShotSpawnCounter(300, 200, 1);
  ChShotSpawnCounter(300, 200, 1);
  ChShotSpawnCounter(300, 200, 1);
  EXPECT_EQ(ChShot[0].power, 9);
  EXPECT_DOUBLE_EQ(ChShot[1].power, 180.0 / 21);
  EXPECT_DOUBLE_EQ(ChShot[2].power, 180.0 / 22);
  EXPECT_EQ(Ch.counterShots, 3);
  EXPECT_EQ(ChShot[1].x, 300);
  EXPECT_EQ(ChShot[1].angle, 1);

  // A full pool drops the shot without counting it.
  for (ChShotRecord& s : ChShot) s.flag = 1;
  ChShotSpawnCounter(300, 200, 1);
  EXPECT_EQ(Ch.counterShots, 3);
}

TEST_F(ChShotTest, ClearedStageStopsFiringButMovesShots) {
  Tap({kFire});
  ASSERT_EQ(ActiveShots(), 3);
  Boss.BossDefeated = 1;
  Hold({kFire});
  Frames(4);  // held frames 1 and 4 would fire
  EXPECT_EQ(SeFlag[0], 0);
  EXPECT_EQ(ActiveShots(), 3);
  EXPECT_EQ(ChShot[247].y, 354 - 4 * 20);
}

TEST_F(ChShotTest, ShotsLeaveTheTopAfterTheirFlight) {
  Ch.y = 366;
  Tap({kFire});
  // From y 356 at 20 a frame all three reach -24 on their 19th update: past the
  // side shots' margin, on the centre shot's.
  Frames(18);
  EXPECT_EQ(ActiveShots(), 3);
  Frame();
  EXPECT_EQ(ActiveShots(0) + ActiveShots(1), 0);
  EXPECT_EQ(ActiveShots(2), 1);
  Frame();
  EXPECT_EQ(ActiveShots(), 0);
}

}  // namespace
