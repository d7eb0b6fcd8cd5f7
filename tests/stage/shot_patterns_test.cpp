#include <cmath>
#include <vector>

#include "core/angles.h"
#include "stage_fixture.h"

namespace {

// A group of `pattern` opened by enemy 0 at (320, 100) with the player straight
// below at (320, 400): the aim is pi/2.
class Patterns : public ::testing::Test {
 protected:
  void SetUp() override { Open(0); }
  void Open(int pattern, int wait = 200) {
    ResetWorld();
    EnRecord& e = PlaceEnemy(0, 9, 320, 100, 0, 100000);
    e.shotPattern = pattern;
    e.bulletKind = 2;
    e.bulletColour = 6;
    e.wait = wait;
    OpenShotGroup(0);
  }
  // Runs the group for `frames` frames; the bullets created on each frame are listed.
  std::vector<int> Run(int frames) {
    std::vector<int> perFrame;
    for (int f = 0; f < frames; ++f) {
      int before = BulletsFired;
      UpdateShotGroups();
      perFrame.push_back(BulletsFired - before);
    }
    return perFrame;
  }
  static std::vector<int> FramesWithFire(const std::vector<int>& perFrame) {
    std::vector<int> out;
    for (size_t f = 0; f < perFrame.size(); ++f)
      if (perFrame[f] > 0) out.push_back(static_cast<int>(f));
    return out;
  }
};

TEST_F(Patterns, Pattern0FiresOnceAtLevel9AndThriceAtLevel18) {
  Open(0);
  EXPECT_EQ(FramesWithFire(Run(100)), (std::vector<int>{0}));
  const Bullet& b = Shot[0].bullets[0];
  EXPECT_DOUBLE_EQ(b.speed, 3);
  EXPECT_EQ(b.delay, 10);
  EXPECT_EQ(b.kind, 2);
  EXPECT_EQ(b.colour, 6);
  EXPECT_EQ(b.grace, 30);
  EXPECT_EQ(b.startSound, 0);
  EXPECT_EQ(SeFlag[30], 1);

  Open(0);
  FireSpeedLevel = 18;
  EXPECT_EQ(FramesWithFire(Run(100)), (std::vector<int>{0, 20, 40}));
}

TEST_F(Patterns, TimeSlowDoublesWindowsAndSpacing) {
  Open(1);
  GameSpeed = 0.5;
  std::vector<int> frames = FramesWithFire(Run(300));
  ASSERT_EQ(frames.size(), 10u);
  EXPECT_EQ(frames[1], 20);
  EXPECT_EQ(frames[9], 180);
}

TEST_F(Patterns, Pattern8KeepsFiringFromTheDeadEnemysPlace) {
  Open(8);
  Run(1);
  En[0].flag = 0;
  En[0].x = 200;
  std::vector<int> perFrame = Run(320);
  EXPECT_EQ(Shot[0].flag, 2);
  EXPECT_EQ(FramesWithFire(perFrame), (std::vector<int>{49, 99, 149, 199, 249}));
  EXPECT_EQ(perFrame[49], 120);
  const Bullet& b = Shot[0].bullets[120];
  EXPECT_EQ(b.kind, 1);
  EXPECT_EQ(b.grace, 30);
  EXPECT_NEAR(b.turn, -kPi / 180, 1e-15);
  EXPECT_DOUBLE_EQ(b.changeFrom, 30);
  EXPECT_DOUBLE_EQ(b.changeUntil, 120);
  EXPECT_DOUBLE_EQ(b.accel, -0.013333333333333332);
  EXPECT_NEAR(Shot[0].bullets[180].turn, kPi / 180, 1e-15);
}

TEST_F(Patterns, GoneGroupsOfOtherPatternsAddNothing) {
  for (int pattern : {0, 4, 5, 13, 17, 26, 35, 44, 51}) {
    Open(pattern);
    En[0].flag = 0;
    Shot[0].flag = 2;  // as a kill leaves it
    Run(10);
    EXPECT_EQ(BulletsFired, 0) << pattern;
  }
  // An enemy that just left is noticed by the bullet step, after this frame's pattern.
  Open(1);
  En[0].flag = 0;
  Run(30);
  EXPECT_EQ(BulletsFired, 1);
}

TEST_F(Patterns, GoneGroupsOfPatterns6And12StillBrake) {
  for (int pattern : {6, 12}) {
    Open(pattern);
    Run(1);
    En[0].flag = 0;
    double before = Shot[0].bullets[0].speed;
    Run(1);
    EXPECT_DOUBLE_EQ(Shot[0].bullets[0].speed, before - 0.04) << pattern;
  }
}

TEST_F(Patterns, Pattern17FillsOnlyTheFreeSlotsInHeadingOrder) {
  Open(17);
  for (int i = 0; i < kShotBullets; ++i) Shot[0].bullets[i].flag = 2;
  for (int i = 0; i < 10; ++i) Shot[0].bullets[100 + 7 * i].flag = 0;
  PfSeedRand(99);
  double p = 2 * kPi * (PfRand(10000) / 10000.0) - kPi;
  PfSeedRand(99);
  ShotPattern[17](0);
  EXPECT_EQ(BulletsFired, 10);
  for (int i = 0; i < 10; ++i) {
    const Bullet& b = Shot[0].bullets[100 + 7 * i];
    EXPECT_DOUBLE_EQ(b.angle, p + i * kPi / 5) << i;
    EXPECT_EQ(b.kind, 1);
    EXPECT_DOUBLE_EQ(b.speed, 1);
  }
}

// Every ring of pattern 34, whichever group fires it, curls the other way from the
// ring before; the curl runs while moveAge is in 120..220.
TEST_F(Patterns, Pattern34CurlsAlternately) {
  Open(34, 100);
  CurlRingCount = 0;
  Run(61);
  EXPECT_EQ(CurlRingCount, 2);
  EXPECT_EQ(Shot[0].bullets[0].aux, 1);
  EXPECT_EQ(Shot[0].bullets[91].aux, -1);
  EXPECT_EQ(Shot[0].bullets[0].grace, 119);
  EXPECT_DOUBLE_EQ(Shot[0].bullets[0].accel, -0.07);

  // A lone bullet with its clock just short of the curl.
  Bullet& b = Shot[0].bullets[1999];
  b = Bullet{};
  b.flag = 2;
  b.aux = -1;
  b.moveAge = 119;
  b.x = 320;
  b.y = 240;
  b.grace = 100000;
  double angle = b.angle;
  Run(1);  // seen at 119 by the pattern, then aged to 120
  EXPECT_DOUBLE_EQ(b.angle, angle);
  Run(100);
  EXPECT_NEAR(b.angle, angle - 100 * kPi / 360, 1e-12);
  Run(5);
  EXPECT_NEAR(b.angle, angle - 100 * kPi / 360, 1e-12);

  // The count runs across groups and on through a gone group's attempts.
  Open(34, 100);
  Run(1);
  EXPECT_EQ(CurlRingCount, 3);
  En[0].flag = 0;
  Run(60);
  EXPECT_EQ(CurlRingCount, 4);
}

TEST_F(Patterns, Pattern2KeepsItsFirstAim) {
  Open(2);
  Run(1);
  Ch.x = 1000;
  Run(30);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Shot[0].bullets[i].angle, kPi / 2) << i;
}

TEST_F(Patterns, Patterns26To31AlternateTheKind) {
  Open(26);
  Run(60);
  EXPECT_EQ(Shot[0].fires, 3);
  EXPECT_EQ(Shot[0].bullets[0].kind, 2);
  EXPECT_EQ(Shot[0].bullets[6].kind, 5);
  EXPECT_EQ(Shot[0].bullets[12].kind, 2);
  EXPECT_NEAR(Shot[0].bullets[0].turn, -kPi / 300, 1e-15);
}

TEST_F(Patterns, Patterns35To37UseFourLanes) {
  Open(35);
  Run(12 * 8);
  for (int n = 0; n < 8; ++n) {
    const Bullet& b = Shot[0].bullets[n];
    double lane = kPi / 2 - 3 * kPi / 16 + (n % 4) * kPi / 8;
    EXPECT_LE(std::fabs(b.angle - lane), kPi / 16 + 1e-12) << n;
    double start = 1.5 - 50 * b.accel;  // the brake reaches 1.5 at moveAge 50
    EXPECT_GE(start, 3 - 1e-12);
    EXPECT_LE(start, 4 + 1e-12);
    EXPECT_DOUBLE_EQ(b.changeUntil, 50);
    EXPECT_EQ(b.delay, 10);
  }
}

// What each pattern fires over its whole window, from the enemy at (320, 100) with
// the player below (aim pi/2) and the enemy's wait 200. Counts and the first bullet's
// heading and speed follow from each row of the catalogue: windows divided by the
// firing interval, times the bullets of a volley.
TEST_F(Patterns, CatalogueTable) {
  const double nan = std::nan("");
  struct Case {
    int pattern;
    int total;
    double angle, speed;  // of bullet 0; nan where it is random
  } cases[] = {
      {0, 1, kPi / 2, 3},
      {1, 10, kPi / 2, 3},
      {2, 10, kPi / 2, 3},
      {3, 10, kPi / 2, 1},
      {4, 120, kPi / 2, 4},
      {5, 100, nan, nan},                   // 0 <= A < 200, one every 2
      {6, 60, nan, nan},
      {7, 16 * 24, 0, 2},
      {8, 6 * 120, nan, 2},
      {9, 60, kPi / 2 - 2 * 0.1745329251994329, 3.5},
      {10, 80, kPi / 2 - 10 * 0.07853981633974483, 2.2},
      {11, 80, kPi / 2 + 10 * 0.07853981633974483, 2.2},
      {12, 75, nan, nan},
      {13, 15, kPi / 2 - 0.3490658503988659 / 2, 3.5},
      {14, 32, kPi / 2 - 10 * 0.15707963267948966, 2.2},
      {15, 32, kPi / 2 + 10 * 0.07853981633974483, 2.2},
      {16, 16 * 8, 0, 2},
      {17, 6 * 40, nan, 1},
      {18, 80, nan, 2.2},
      {19, 80, nan, 2.2},
      {20, 27, kPi / 4, 2},
      {21, 27, 3 * kPi / 4, 2},
      {22, 54, kPi / 4 - kPi / 2, 2},
      {23, 54, 3 * kPi / 4 - kPi / 2, 2},
      {24, 80, kPi / 4 - kPi / 2, 2},
      {25, 80, 3 * kPi / 4 - kPi / 2, 2},
      {26, 48, 3 * kPi / 4 - 5.235987755982989 / 2, 2},
      {27, 48, 5 * kPi / 4 - 5.235987755982989 / 2, 2},
      {28, 80, 3 * kPi / 4 - 5.654866776461628 / 2, 2},
      {29, 80, 5 * kPi / 4 - 5.654866776461628 / 2, 2},
      {30, 128, 3 * kPi / 4 - 5.890486225480862 / 2, 2},
      {31, 128, 5 * kPi / 4 - 5.890486225480862 / 2, 2},
      {32, 3 * 41, kPi / 2 - 6.1299368850532545 / 2, 4},
      {33, 3 * 71, kPi / 2 - 6.194689739472832 / 2, 4},
      {34, 4 * 91, kPi / 2 - 6.214139314792997 / 2, 4},
      {35, 25, nan, nan},
      {36, 38, nan, nan},
      {37, 50, nan, nan},
      {38, 24, kPi / 2 - 0.41887902047863906 / 2, 3.5},
      {39, 50, kPi / 2 - 0.2617993877991494 / 2, 3.6},
      {40, 0, nan, nan},
      {41, 2, kPi / 2 - kPi / 8, 6},
      {42, 3, kPi / 2 - kPi / 4, 6},
      {43, 15, kPi / 2, 1.5},
      {44, 3, nan, 3},
      {45, 6, kPi / 2 - kPi / 16, 6},
      {46, 9, kPi / 2 - kPi / 8, 6},
      {47, 30, kPi / 2 - 0.10471975511965977, 1.5},
      {48, 5, nan, nan},
      {49, 12, kPi / 2 - kPi / 16, 6},
      {50, 15, kPi / 2 - kPi / 8, 6},
      {51, 15 * 7, kPi / 2 - 0.10471975511965977 - 4.188790204786391 / 2, 1.5},
  };
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kShotPatternCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Open(c.pattern);
    Run(1);
    if (!std::isnan(c.angle)) {
      EXPECT_NEAR(Shot[0].bullets[0].angle, c.angle, 1e-12);
    }
    if (!std::isnan(c.speed)) {
      EXPECT_DOUBLE_EQ(Shot[0].bullets[0].speed, c.speed);
    }
    Run(399);
    EXPECT_EQ(BulletsFired, c.total);
  }
}

// Pattern 44's bullet starts beside the enemy and its line passes 2j beside the player.
TEST_F(Patterns, Pattern44AimsBesideThePlayer) {
  Open(44);
  Run(1);
  const Bullet& b = Shot[0].bullets[0];
  double j = b.x - 320;
  EXPECT_LE(std::fabs(j), 15);
  EXPECT_DOUBLE_EQ(b.y, 100);
  double along = (400 - b.y) / std::sin(b.angle);
  EXPECT_NEAR(b.x + along * std::cos(b.angle), 320 + 2 * j, 1e-9);
}

TEST_F(Patterns, ColourStepsOfTheSecondRings) {
  Open(7);
  Run(1);
  EXPECT_EQ(Shot[0].bullets[0].colour, 6);
  EXPECT_EQ(Shot[0].bullets[12].colour, 7);
  EXPECT_EQ(Shot[0].bullets[12].startSound, 30);
  Open(47);
  Run(1);
  EXPECT_EQ(Shot[0].bullets[1].colour, (6 + 11) % 13);
  Open(51);
  En[0].bulletColour = 2147483647;  // no overflow on a hostile colour
  Run(1);
  EXPECT_EQ(Shot[0].bullets[6].colour, static_cast<int>((2147483647LL + 9) % 13));
}

}  // namespace
