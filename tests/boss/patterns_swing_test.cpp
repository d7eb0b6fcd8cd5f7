// The swinging fans of the stage-42 boss's opening attack.
#include "attack_fixture.h"

namespace {

struct SwingCase {
  int entry;
  double step;
  std::vector<double> speed;
  std::vector<int> colour;
};
const SwingCase kSwingCases[] = {
    {0, kPi / 4, {2, 2.5, 2}, {1, 0, 2}},
    {1, kPi / 4, {2, 2, 2.5, 2, 2}, {1, 1, 0, 2, 2}},
    {2, kPi / 8, {1.5, 2, 2, 2.5, 2, 2, 1.5}, {3, 1, 1, 0, 2, 2, 3}},
};

class SwingingFans : public AttackFixture, public ::testing::WithParamInterface<SwingCase> {};

// The player is straight below, so aim is pi/2; the wave starts at 0, a quarter turn
// to the left of it, and the bullets start 25 pixels out.
TEST_P(SwingingFans, FirstVolleyFillsTheLowestSlotsAcrossTheAim) {
  const SwingCase& c = GetParam();
  const int n = static_cast<int>(c.speed.size());
  Call(c.entry);
  EXPECT_EQ(Slots(), [&] {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
  }());
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const Bullet& b = BossShot.bullets[i];
    const double a = (i - (n - 1) / 2.0) * c.step;
    EXPECT_ANGLE(b.angle, a);
    EXPECT_NEAR(b.x, 320 + 25 * std::cos(a), 1e-9);
    EXPECT_NEAR(b.y, 100 + 25 * std::sin(a), 1e-9);
    EXPECT_EQ(b.flag, 1);
    EXPECT_EQ(b.kind, 1);
    EXPECT_EQ(b.colour, c.colour[i]);
    EXPECT_EQ(b.speed, c.speed[i]);
    EXPECT_EQ(b.delay, 10);
    EXPECT_EQ(b.startSound, 30);
  }
}

// The centre bullet follows the 80-unit triangle wave; odd cycles start half a swing
// on, and nothing is fired in the last 90 frames of a cycle.
TEST_P(SwingingFans, SwingsAcrossTheAimAndRestsAtTheEndOfTheCycle) {
  const SwingCase& c = GetParam();
  const int n = static_cast<int>(c.speed.size());
  const int mid = (n - 1) / 2;
  struct Seen {
    int at;
    double angle;
  };
  std::vector<Seen> centre;
  for (int frame = 0; frame < 331; ++frame) {
    Call(c.entry);
    const std::vector<int> made = Fresh();
    ASSERT_EQ(static_cast<int>(made.size()), frame < 240 || frame == 330 ? n : 0) << frame;
    if (frame == 20 || frame == 40 || frame == 60 || frame == 330)
      centre.push_back({frame, BossShot.bullets[made[mid]].angle});
    FinishFrame();
  }
  EXPECT_ANGLE(centre[0].angle, kPi / 2);           // w 20
  EXPECT_ANGLE(centre[1].angle, kPi / 2 + kPi / 2);  // w 40
  EXPECT_ANGLE(centre[2].angle, kPi / 2);           // w 20 on the way back
  EXPECT_ANGLE(centre[3].angle, kPi / 2 + kPi / 4);  // cycle 1: 330 + 40 -> w 30
}

INSTANTIATE_TEST_SUITE_P(Entries, SwingingFans, ::testing::ValuesIn(kSwingCases),
                         EntryName());

// At the top fire speed level one call runs three volleys from the same clock.
TEST_F(AttackFixture, SwingingFansFireThreeVolleysAFrameAtTheTopFireSpeed) {
  FireSpeedLevel = 18;
  Frame(0);
  EXPECT_EQ(BulletsFired, 3);
  Frame(0);
  ASSERT_EQ(BulletsFired, 12);
  for (int s = 3; s < 12; ++s) EXPECT_EQ(BossShot.bullets[s].angle, BossShot.bullets[(s % 3) + 3].angle);
}

}  // namespace
