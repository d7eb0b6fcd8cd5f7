// The bank shots of the stage-42 boss's fourth attack: the fan pairs, shots aimed at
// the player's mirror images that bounce their way to the player, fountains and
// bouncing fans.
#include <cctype>
#include <string>

#include "attack_fixture.h"

namespace {

class BankShots : public AttackFixture, public ::testing::WithParamInterface<int> {};

// At the start of the cycle the pair opens 120 degrees either side of straight down.
TEST_P(BankShots, FirstVolleyIsTheWidestFanPair) {
  const int entry = GetParam();
  Call(entry);
  const double open = 2 * kPi / 3;
  for (int f = 0; f < 2; ++f) {
    const double centre = f == 0 ? kPi / 2 - open : kPi / 2 + open;
    for (int i = 0; i < 5; ++i) {
      const Bullet& b = BossShot.bullets[5 * f + i];
      SCOPED_TRACE(5 * f + i);
      const double a = centre - kPi / 3 + (2 * kPi / 3) * i / 4;
      EXPECT_DOUBLE_EQ(b.angle, a);
      EXPECT_DOUBLE_EQ(b.x, 320 + 25 * std::cos(a));
      EXPECT_DOUBLE_EQ(b.y, 100 + 25 * std::sin(a));
      EXPECT_EQ(b.kind, 2);
      EXPECT_EQ(b.colour, 12);
      EXPECT_EQ(b.speed, 5);
      EXPECT_EQ(b.delay, 10);
      EXPECT_EQ(b.startSound, 31);
    }
  }
  EXPECT_GE(BossShot.i1, 0);
  EXPECT_LE(BossShot.i1, 2);
  if (entry != 8) {
    EXPECT_EQ(Slots().size(), 10u);
    return;
  }
  // Hard adds a bouncing fan of four from the top of the pool, centred on the aim.
  ASSERT_EQ(Slots().size(), 14u);
  for (int i = 0; i < 4; ++i) {
    const Bullet& b = BossShot.bullets[kBossBullets - 1 - i];
    SCOPED_TRACE(i);
    const double a = kPi / 2 - 3 * kPi / 4 + (3 * kPi / 2) * i / 3;
    EXPECT_DOUBLE_EQ(b.angle, a);
    EXPECT_DOUBLE_EQ(b.x, 320 + 25 * std::cos(a));
    EXPECT_EQ(b.kind, 1);
    EXPECT_EQ(b.colour, 10);
    EXPECT_EQ(b.aux, 4);
    EXPECT_EQ(b.speed, 2);
  }
}

// The middle bullet of a group flies at the mirror image of the player and, after
// its bounces, passes where the player stood when it was fired.
TEST_P(BankShots, BankShotsReachThePlayerAfterTheirBounces) {
  const int entry = GetParam();
  RunTo(entry, 110);
  Call(entry);
  const double px = Ch.x, py = Ch.y;
  struct Target {
    double x, y;
    int colour, bounces;
  };
  std::vector<Target> targets = {{324 - px, py, 6, 1}, {956 - px, py, 6, 1}};
  if (entry != 6) {
    targets.push_back({324 - px, 928 - py, 7, 2});
    targets.push_back({956 - px, 928 - py, 7, 2});
  }
  std::vector<int> tracked;
  for (const Target& t : targets) {
    const double a = std::atan2(t.y - Boss.y, t.x - Boss.x);
    int found = -1;
    for (int s : Fresh())
      if (BossShot.bullets[s].colour == t.colour && std::abs(BossShot.bullets[s].angle - a) < 1e-12)
        found = s;
    ASSERT_GE(found, 0) << t.x << "," << t.y;
    EXPECT_EQ(BossShot.bullets[found].aux, t.bounces);
    EXPECT_EQ(BossShot.bullets[found].speed, 2.5);
    tracked.push_back(found);
  }
  const size_t groups = entry == 6 ? 2 : 4, size = entry == 8 ? 7 : 5;
  int banked = 0;
  for (int s : Fresh()) banked += BossShot.bullets[s].kind == 1;
  EXPECT_EQ(banked, static_cast<int>(groups * size));
  FinishFrame();
  std::vector<double> closest(tracked.size(), 1e9);
  for (int frame = 0; frame < 400; ++frame) {
    for (size_t k = 0; k < tracked.size(); ++k) {
      const Bullet& b = BossShot.bullets[tracked[k]];
      if (b.flag > 0) closest[k] = std::min(closest[k], std::hypot(b.x - px, b.y - py));
    }
    Frame(entry);
  }
  for (size_t k = 0; k < tracked.size(); ++k) EXPECT_LT(closest[k], 8) << k;
}

INSTANTIATE_TEST_SUITE_P(Entries, BankShots, ::testing::Values(6, 7, 8));

struct BounceCase {
  const char* name;
  int entry;
  double x, y, angle;
  int aux;
  double wantAngle;
  int wantAux;
};
// Speed 2 throughout: the edge test looks one pixel ahead along the heading.
const BounceCase kBounceCases[] = {
    {"left edge", 7, 161, 240, kPi, 1, 0, 0},
    {"just short of the left edge", 7, 163, 240, kPi, 1, kPi, 1},
    {"within a half step of the left edge", 7, 162.9, 240, kPi, 1, 0, 0},
    {"right edge", 7, 479, 240, 0, 1, kPi, 0},
    {"bottom edge", 7, 240, 465, kPi / 2, 1, 3 * kPi / 2, 0},
    {"corner, two bounces left", 7, 161, 15, 5 * kPi / 4, 2, 2 * kPi + kPi / 4, 0},
    {"corner, one bounce left", 7, 161, 15, 5 * kPi / 4, 1, -kPi / 4, 0},
    {"spent bank shot", 7, 161, 240, kPi, 0, kPi, 0},
    {"bouncing fan in a corner bounces once", 8, 161, 15, 5 * kPi / 4, 4, -kPi / 4, 0},
    {"bouncing fan at the top", 8, 240, 15, -kPi / 2, 4, 2 * kPi + kPi / 2, 0},
    {"bouncing fan inside", 8, 240, 240, -kPi / 2, 4, -kPi / 2, 4},
};

class Bounces : public AttackFixture, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounces, TurnAtTheEdges) {
  const BounceCase& c = GetParam();
  Bullet& b = BossShot.bullets[7000];
  b.flag = 2;
  b.kind = 1;
  b.x = c.x;
  b.y = c.y;
  b.angle = c.angle;
  b.speed = 2;
  b.aux = c.aux;
  Call(c.entry);
  EXPECT_NEAR(b.angle, c.wantAngle, 1e-12);
  EXPECT_EQ(b.aux, c.wantAux);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bounces, ::testing::ValuesIn(kBounceCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Fountain drops gather falling speed to at most 2.5, lose speed to no less than 1
// (a slow drop is raised to 1), and drift toward straight down, all by world time.
TEST_F(AttackFixture, FountainDropsFallAndDriftDown) {
  struct {
    double gameSpeed, vy, speed, wantVy, wantSpeed;
  } cases[] = {
      {1, 1, 2, 1.025, 1.99},
      {1, 2.49, 0.7, 2.5, 1},
      {0.5, 1, 2, 1.0125, 1.995},
  };
  for (const auto& c : cases) {
    SetUp();
    GameSpeed = c.gameSpeed;
    Bullet& b = BossShot.bullets[7000];
    b.flag = 2;
    b.kind = 6;
    b.aux = 3;
    b.x = 240;
    b.y = 240;
    b.vy = c.vy;
    b.speed = c.speed;
    b.angle = 0;
    Call(6);
    EXPECT_DOUBLE_EQ(b.vy, c.wantVy);
    EXPECT_DOUBLE_EQ(b.speed, c.wantSpeed);
    EXPECT_DOUBLE_EQ(b.angle, kPi / 2 / 60);
  }
}

TEST_F(AttackFixture, FountainsOpenWiderThroughTheirWindow) {
  RunTo(7, 110);
  Call(7);
  std::vector<int> drops;
  for (int s : Fresh())
    if (BossShot.bullets[s].aux == 3) drops.push_back(s);
  ASSERT_EQ(drops, (std::vector<int>{kBossBullets - 2, kBossBullets - 1}));
  // The drift rule runs after the fountain in the same call, so the new drops have
  // had one step of it already.
  const int i1 = BossShot.i1 - 1;
  for (int s : drops) {
    const Bullet& b = BossShot.bullets[s];
    EXPECT_DOUBLE_EQ(b.speed, std::max((i1 % 4) * 0.5 + 0.7 - 0.01, 1.0));
    EXPECT_DOUBLE_EQ(b.vy, (i1 % 3) * 0.3 + 0.025);
    EXPECT_EQ(b.kind, 6);
  }
  FinishFrame();
  RunTo(7, 170);
  for (int frame = 0; frame < 20; ++frame) {  // the window has closed
    Call(7);
    for (int s : Fresh()) EXPECT_NE(BossShot.bullets[s].aux, 3) << frame;
    FinishFrame();
  }
}

}  // namespace
