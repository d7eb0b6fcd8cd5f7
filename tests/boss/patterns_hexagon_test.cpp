// The turning hexagon of the stage-42 boss's last attack: its lasers, the orbiting
// markers and their volleys, and the corner bullets of Hard.
#include "attack_fixture.h"

namespace {

struct HexCase {
  int entry;
  double phase;
  double apothem;
};
const HexCase kHexCases[] = {
    {15, 0, 202}, {15, 990, 136}, {16, 0, 192}, {16, 1500, 92}, {17, 0, 170}, {17, 1800, 70},
};

class Hexagon : public AttackFixture, public ::testing::WithParamInterface<HexCase> {};

// Each side is a 600-pixel chord whose middle lies at the apothem from the centre,
// square to it; the six turn together by a degree per frame of phase.
TEST_P(Hexagon, SidesStandAtTheApothem) {
  const HexCase& c = GetParam();
  Call(c.entry);
  if (c.phase != 0) {
    BossShot.phase = c.phase;
    Call(c.entry);
  }
  ASSERT_EQ(Lasers(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  const double h = c.phase * kPi / 180 + 3 * kPi / 2;
  for (int j = 0; j < 6; ++j) {
    const LaserRecord& l = Laser[j];
    SCOPED_TRACE(j);
    const double a = j * kPi / 3 + h;
    const double mx = l.x + 300 * std::cos(l.angle), my = l.y + 300 * std::sin(l.angle);
    EXPECT_NEAR(mx, 320 + c.apothem * std::cos(a), 1e-9);
    EXPECT_NEAR(my, 240 + c.apothem * std::sin(a), 1e-9);
    EXPECT_ANGLE(l.angle, a + kPi / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, Hexagon, ::testing::ValuesIn(kHexCases),
                         [](const ::testing::TestParamInfo<HexCase>& info) {
                           return "entry" + std::to_string(info.param.entry) + "_phase" +
                                  std::to_string(static_cast<int>(info.param.phase));
                         });

struct FirstBullets {
  int entry;
  double phase;  // of the first volley that is not left out
  int volleys;   // i1 by then
  double speed;
  int delay0;
  bool offMarker;
};
const FirstBullets kFirstBullets[] = {
    {15, 82, 9, 1 + 0.175 * 2, 42, false},
    {16, 61, 5, 1 + 0.175 * 5, 18, true},
    {17, 61, 5, 1 + 0.175 * 5, 18, true},
};

class HexagonAttack : public AttackFixture, public ::testing::WithParamInterface<FirstBullets> {};

TEST_P(HexagonAttack, FirstCallSetsUpMarkersAndWarningLines) {
  const FirstBullets& c = GetParam();
  Call(c.entry);
  EXPECT_TRUE(Slots().empty());
  EXPECT_EQ(SeFlag[42], 1);
  const double mx[2] = {458, 182}, my[2] = {36, 444};
  for (int m = 0; m < 2; ++m) {
    EXPECT_EQ(BossMarker[m].flag, 1);
    EXPECT_EQ(BossMarker[m].image, 0);
    EXPECT_EQ(BossMarker[m].alpha, 5);
    EXPECT_EQ(BossMarker[m].x, mx[m]);
    EXPECT_EQ(BossMarker[m].y, my[m]);
  }
  for (int j = 0; j < 6; ++j) {
    const LaserRecord& l = Laser[j];
    SCOPED_TRACE(j);
    EXPECT_EQ(l.state, 1);
    EXPECT_EQ(l.kind, 2);
    EXPECT_EQ(l.colour, 2 * j);
    EXPECT_EQ(l.width, 2);
    EXPECT_EQ(l.length, 600);
    EXPECT_EQ(l.speed, 0);
    EXPECT_EQ(l.keep, 1);
    EXPECT_EQ(l.grace, 1980);
  }
}

// The markers fade in over 50 frames, the first volleys fall in a quiet stretch, and
// the first bullets come from the markers (or 20 pixels off them) toward the centre.
TEST_P(HexagonAttack, MarkersFadeInAndFireTheirFirstBullets) {
  const FirstBullets& c = GetParam();
  RunTo(c.entry, 49);
  Call(c.entry);
  EXPECT_EQ(BossMarker[0].alpha, 250);
  FinishFrame();
  for (;;) {
    Call(c.entry);
    if (!Fresh().empty() || BossShot.phase > c.phase) break;
    FinishFrame();
  }
  EXPECT_EQ(BossMarker[1].alpha, 255);
  EXPECT_EQ(BossShot.phase, c.phase);
  EXPECT_EQ(BossShot.i1, c.volleys);
  std::vector<int> made = Fresh();
  if (c.entry == 17) made.resize(std::min<size_t>(made.size(), 2));  // no corners yet
  ASSERT_EQ(made, (std::vector<int>{0, 1}));
  for (int m = 0; m < 2; ++m) {
    const Bullet& b = BossShot.bullets[m];
    SCOPED_TRACE(m);
    double x = BossMarker[m].x, y = BossMarker[m].y;
    if (c.offMarker) {
      const double t = c.phase * kPi / 60 + (m == 0 ? kPi : 0);
      x += 20 * std::cos(t);
      y += 20 * std::sin(t);
    }
    EXPECT_DOUBLE_EQ(b.x, x);
    EXPECT_DOUBLE_EQ(b.y, y);
    EXPECT_DOUBLE_EQ(b.angle, std::atan2(240 - y, 320 - x));
    EXPECT_DOUBLE_EQ(b.speed, c.speed);
    EXPECT_EQ(b.delay, c.delay0 + 12 * m);
    EXPECT_EQ(b.colour, m == 0 ? 0 : 12);
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.startSound, 31);
    EXPECT_EQ(b.grace, 30);
  }
}

// The warning lines widen from phase 100 and go live at 120.
TEST_P(HexagonAttack, WarningLinesGoLiveAtPhase120) {
  const FirstBullets& c = GetParam();
  RunTo(c.entry, 110);
  Call(c.entry);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(Laser[j].width, 4.5);
  FinishFrame();
  RunTo(c.entry, 120);
  Call(c.entry);
  EXPECT_EQ(SeFlag[50], 1);
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(Laser[j].state, 2);
    EXPECT_EQ(Laser[j].width, 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, HexagonAttack, ::testing::ValuesIn(kFirstBullets), EntryName());

// The markers fall quiet in some stretches of the phase: Easy also in some 20-frame
// pieces, Hard not in the pieces where k mod 6 is 4, and nobody after phase 1800.
TEST_F(AttackFixture, HexagonVolleysFallQuietByStretches) {
  struct Window {
    double from, to;
    bool fires;
  };
  const struct {
    int entry;
    std::vector<Window> windows;
  } cases[] = {
      {15, {{600, 660, true}, {660, 680, false}, {1830, 1860, true}}},
      {16, {{570, 600, false}, {660, 680, true}, {1830, 1860, true}}},
      {17, {{570, 580, true}, {580, 600, false}, {1830, 1860, true}}},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const Window& w : c.windows) {
      SCOPED_TRACE(testing::Message() << "entry " << c.entry << " phase " << w.from);
      RunTo(c.entry, w.from);
      int made = 0;
      while (BossShot.phase < w.to) {
        Call(c.entry);
        for (int s : Fresh()) made += BossShot.bullets[s].kind == 2;
        FinishFrame();
      }
      if (w.fires) {
        EXPECT_GT(made, 0);
      } else {
        EXPECT_EQ(made, 0);
      }
    }
  }
}

// On Hard six bullets leave points toward the hexagon's corners every 30 units from
// 130 on, already moving, so no start sound is ever asked for.
TEST_F(AttackFixture, HexagonCornerBulletsAreSilent) {
  RunTo(17, 130);
  Call(17);
  std::vector<int> corners;
  for (int s : Fresh())
    if (BossShot.bullets[s].kind == 1) corners.push_back(s);
  ASSERT_EQ(corners.size(), 6u);
  EXPECT_EQ(corners.front(), kBossBullets - 6);
  const double h = 130 * kPi / 180 + 3 * kPi / 2, g = (1980 - 130) / 18.0 + 60;
  for (int k = 0; k < 6; ++k) {
    const Bullet& b = BossShot.bullets[kBossBullets - 1 - k];
    SCOPED_TRACE(k);
    const double a = k * kPi / 3 + h + kPi / 6;
    EXPECT_NEAR(b.x, 320 + g * std::cos(a), 1e-9);
    EXPECT_NEAR(b.y, 240 + g * std::sin(a), 1e-9);
    EXPECT_ANGLE(b.angle, a + kPi);
    EXPECT_EQ(b.flag, 2);
    EXPECT_EQ(b.colour, 2 * k + 1);
    EXPECT_EQ(b.speed, 1.5);
    EXPECT_EQ(b.accel, 1.0 / 240);
    EXPECT_EQ(b.changeUntil, 120);
  }
  FinishFrame();
  for (int frame = 0; frame < 200; ++frame) {
    Frame(17);
    EXPECT_EQ(SeFlag[30], 0) << frame;
  }
}

}  // namespace
