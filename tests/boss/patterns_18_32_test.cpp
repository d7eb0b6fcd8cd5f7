// The stage-0 boss's first four attacks: turning rings, the unfolding star, the laser
// cross and the crossing spirals.
#include <algorithm>

#include "boss/pattern_frames.h"

namespace {

// ---- Turning rings (18, 19, 20)

struct RingCase {
  int entry, count, window;
  double spread;
};
const RingCase kRings[] = {
    {18, 5, 30, 2 * kPi * 6 / 7}, {19, 11, 60, 2 * kPi * 12 / 13}, {20, 25, 60, 2 * kPi * 24 / 25}};

TEST_F(PatternFrames, RingsFirstVolleyIsThreeLayersAimedAtThePlayer) {
  for (const RingCase& c : kRings) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    EXPECT_EQ(Call(), 3 * c.count);
    EXPECT_EQ(BossShot.period, 240);
    const int colours[3] = {6, 5, 4};
    const double turns[3] = {0, kPi / 540, kPi / 270};
    for (int layer = 0; layer < 3; ++layer)
      for (int i = 0; i < c.count; ++i) {
        const Bullet& b = B(layer * c.count + i);
        EXPECT_EQ(b.flag, 1);
        EXPECT_EQ(b.kind, 0);
        EXPECT_EQ(b.colour, colours[layer]);
        EXPECT_EQ(b.startSound, 30);
        EXPECT_EQ(b.delay, 10);
        EXPECT_EQ(b.speed, 3);
        EXPECT_EQ(b.turn, turns[layer]);
        EXPECT_NEAR(b.angle, kPi / 2 - c.spread / 2 + c.spread * i / (c.count - 1), kTol);
        EXPECT_EQ(b.x, 320);
        EXPECT_EQ(b.y, 100);
      }
  }
}

// Volleys every 10 frames in the first W phases of each half; the second half turns
// the other way; each half keeps the aim taken at its start.
TEST_F(PatternFrames, RingsFireInBothHalvesWithTheTurnReversed) {
  for (const RingCase& c : kRings) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    std::vector<int> fired;
    for (int f = 0; f < 240; ++f) {
      if (f == 5) Ch.x = 100;  // the aim of the half is already taken
      const int made = Call();
      const std::vector<int> fresh = Fresh();
      Rest();
      if (made == 0) continue;
      fired.push_back(f);
      ASSERT_EQ(made, 3 * c.count);
      ASSERT_EQ(fresh.size(), static_cast<size_t>(made));
      const Bullet& last = B(fresh.back());
      EXPECT_EQ(last.turn, f < 120 ? kPi / 270 : -kPi / 270);
      if (f < 120) {
        EXPECT_NEAR(AngleGap(last.angle - c.spread / 2, kPi / 2), 0, 1e-9) << f;
      }
    }
    std::vector<int> want;
    for (int p = 0; p < c.window; p += 10) want.push_back(p);
    for (int p = 120; p < 120 + c.window; p += 10) want.push_back(p);
    EXPECT_EQ(fired, want);
  }
}

// ---- The unfolding star (24, 25, 26)

struct StarCase {
  int entry, arms;
  double avoid, interval, q;
  double first, late;  // phases of the first volley and of one near 60
  int laterBullets;    // phases 140..180
};
const StarCase kStars[] = {{24, 5, 25, 12, 4, 0, 60, 6},
                           {25, 7, 20, 6, 5, 1, 61, 5 * 6},
                           {26, 9, 15, 3, 6, 0, 60, 5 * 18}};

// The arms' base angle t of bullet `slot` made at `phase`, read back from its heading.
double ArmAngle(const StarCase& c, int slot, double phase) {
  return BossShot.bullets[slot].angle - std::sin(phase * 2 * kPi / 30) * kPi / c.q - phase * kPi / 360;
}

// Each volley is N still bullets, one per arm, 3 * phase from the boss; they wait 20
// and speed up from 140 - phase/3 of their moving age for 120.
TEST_F(PatternFrames, StarVolleysAreStillBulletsOnEvenArms) {
  for (const StarCase& c : kStars) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    for (double phase : {c.first, c.late}) {
      RunToPhase(phase);
      EXPECT_EQ(Call(), c.arms);
      const std::vector<int> fresh = Fresh(true);
      ASSERT_EQ(fresh.size(), static_cast<size_t>(c.arms));
      if (phase == c.first) {
        EXPECT_EQ(fresh[0], kBossBullets - 1);
      }
      const double t0 = ArmAngle(c, fresh[0], phase);
      for (int i = 0; i < c.arms; ++i) {
        const Bullet& b = B(fresh[i]);
        EXPECT_EQ(b.flag, 1);
        EXPECT_EQ(b.kind, 1);
        EXPECT_EQ(b.colour, 4);
        EXPECT_EQ(b.speed, 0);
        EXPECT_EQ(b.accel, 0.025);
        EXPECT_EQ(b.delay, 20);
        EXPECT_EQ(b.startSound, 30);
        EXPECT_EQ(b.aux, static_cast<int>(phase));
        EXPECT_EQ(b.changeFrom, 140 - static_cast<int>(phase) / 3);
        EXPECT_EQ(b.changeUntil, b.changeFrom + 120);
        const double t = t0 + i * 2 * kPi / c.arms;
        EXPECT_NEAR(AngleGap(ArmAngle(c, fresh[i], phase), t), 0, 1e-9);
        EXPECT_NEAR(b.x, 320 + 3 * phase * std::cos(t), 1e-9);
        EXPECT_NEAR(b.y, 100 + 3 * phase * std::sin(t), 1e-9);
      }
      Rest();
    }
  }
}

// After phase 140 the aimed fans, the window closing after 180, and the spell circle.
TEST_F(PatternFrames, StarAimedFansFollowTheSpellCircle) {
  for (const StarCase& c : kStars) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    RunToPhase(140);
    Call();
    const std::vector<int> fresh = Fresh();
    ASSERT_FALSE(fresh.empty());
    for (int s : fresh) {
      EXPECT_EQ(B(s).kind, 3);
      EXPECT_EQ(B(s).colour, 8);
      EXPECT_EQ(B(s).additive, 1);
    }
    // The first fan is centred on the player (straight below).
    EXPECT_NEAR(B(fresh[0]).angle, kPi / 2 - 5 * kPi / 6, kTol);
    if (c.entry == 26) {
      std::vector<double> speeds;
      for (int s : fresh) speeds.push_back(B(s).speed);
      EXPECT_EQ(speeds, (std::vector<double>{2, 2, 2, 2, 2, 2, 1.75, 1.75, 1.75, 1.75, 1.75,
                                             1.75, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}));
    }
    EXPECT_EQ(SpellCircle[0].flag, 1);
    EXPECT_EQ(SpellCircle[0].sound, 27);
    int later = static_cast<int>(fresh.size());
    Rest();
    for (int p = 141; p < 200; ++p) later += Frame();
    EXPECT_EQ(later, c.laterBullets);
  }
}

// Every third cycle an arm that would land within the avoiding distance of the player
// goes to the other side of the boss, and beta turns on with every volley.
TEST_F(PatternFrames, StarSparesThePlayersSpotEveryThirdCycle) {
  for (const StarCase& c : kStars) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    BossShot.tick = 2;
    Ch.x = 100;
    RunToPhase(c.first);
    Frame();
    const double beta0 = ArmAngle(c, kBossBullets - 1, c.first) - c.first * kPi / 240;
    // Volley m (from 0) adds m - 1 steps of pi/18, so the late volley has turned by
    // the sum 0 + 1 + ... + (m - 1).
    const int m = static_cast<int>((c.late - c.first) / c.interval);
    RunToPhase(c.late);
    const double t0 = beta0 + m * (m + 1) / 2 * kPi / 18 + c.late * kPi / 240;
    const double r = 3 * c.late;
    Ch.x = 320 + r * std::cos(t0);
    Ch.y = 100 + r * std::sin(t0);
    Call();
    const std::vector<int> fresh = Fresh(true);
    ASSERT_EQ(fresh.size(), static_cast<size_t>(c.arms));
    EXPECT_NEAR(B(fresh[0]).x, 320 - r * std::cos(t0), 1e-9);
    EXPECT_NEAR(B(fresh[0]).y, 100 - r * std::sin(t0), 1e-9);
    const double t1 = t0 + 2 * kPi / c.arms;  // far from the player: in its place
    EXPECT_NEAR(B(fresh[1]).x, 320 + r * std::cos(t1), 1e-9);
    EXPECT_NEAR(B(fresh[1]).y, 100 + r * std::sin(t1), 1e-9);
  }
}

// ---- The laser cross (27, 28, 29)

struct CrossCase {
  int entry, arms, markers;
  double angles[4];
  int colours[4];
};
const CrossCase kCrosses[] = {
    {27, 2, 1, {kPi / 2, 3 * kPi / 2}, {7, 1}},
    {28, 4, 2, {0, kPi / 2, kPi, 3 * kPi / 2}, {7, 7, 7, 1}},
    {29, 4, 2, {0, kPi / 2, kPi, 3 * kPi / 2}, {7, 7, 7, 1}}};

TEST_F(PatternFrames, CrossFirstCallLaysWarningLinesFromThePlayer) {
  for (const CrossCase& c : kCrosses) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    Ch.x = 250;
    Ch.y = 380;
    EXPECT_EQ(Call(), c.arms);
    EXPECT_EQ(BossShot.period, 270);
    for (int j = 0; j < kLaserCount; ++j) {
      const LaserRecord& l = Laser[j];
      if (j >= c.arms) {
        EXPECT_EQ(l.state, 0);
        continue;
      }
      EXPECT_EQ(l.state, 1);
      EXPECT_EQ(l.kind, 2);
      EXPECT_EQ(l.width, 2);
      EXPECT_EQ(l.length, 640);
      EXPECT_EQ(l.keep, 1);
      EXPECT_EQ(l.speed, 0);
      EXPECT_EQ(l.angle, c.angles[j]);
      EXPECT_EQ(l.colour, c.colours[j]);
      EXPECT_EQ(l.x, 250);
      EXPECT_EQ(l.y, 380);
    }
    EXPECT_EQ(SeFlag[41], 1);
    for (int m = 0; m < 2; ++m) {
      EXPECT_EQ(BossMarker[m].flag, m < c.markers ? 1 : 0);
      EXPECT_EQ(BossMarker[m].alpha, 0);
      EXPECT_EQ(BossMarker[m].image, 0);
    }
  }
}

// Warning lines widen over 80..90, go live at 90, harmless at 180, gone at 210; the
// markers fade in, then out, and ride the arms level with the player.
TEST_F(PatternFrames, CrossGoesLiveAtNinetyAndIsFreedAtTwoTen) {
  for (const CrossCase& c : kCrosses) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    Frame();
    RunToPhase(60);
    Call();
    EXPECT_EQ(BossMarker[0].alpha, 127);
    Rest();
    Ch.x = 400;
    Ch.y = 300;
    RunToPhase(85);
    Call();
    EXPECT_EQ(Laser[0].width, 4.5);
    EXPECT_EQ(Laser[0].state, 1);
    if (c.arms == 2) {
      EXPECT_NEAR(BossMarker[0].x, 320, 1e-9);  // on the vertical bar at the player's height
      EXPECT_NEAR(BossMarker[0].y, 300, 1e-9);
    } else {
      EXPECT_NEAR(BossMarker[0].x, 400, 1e-9);  // on the horizontal arm
      EXPECT_NEAR(BossMarker[0].y, 400, 1e-9);
      EXPECT_NEAR(BossMarker[1].x, 320, 1e-9);  // on the vertical arm
      EXPECT_NEAR(BossMarker[1].y, 300, 1e-9);
    }
    Rest();
    RunToPhase(90);
    SeFlag[50] = 0;
    Frame();
    for (int j = 0; j < c.arms; ++j) {
      EXPECT_EQ(Laser[j].state, 2);
      EXPECT_EQ(Laser[j].width, 7);
    }
    EXPECT_EQ(BossMarker[0].alpha, 255);
    EXPECT_EQ(SeFlag[50], 1);
    RunToPhase(151);
    Call();
    EXPECT_EQ(BossMarker[0].alpha, 251);
    Rest();
    RunToPhase(181);
    EXPECT_EQ(Laser[0].state, 1);
    RunToPhase(209);
    Call();
    EXPECT_EQ(BossMarker[0].alpha, 5);
    Rest();
    Frame();
    for (int j = 0; j < c.arms; ++j) EXPECT_EQ(Laser[j].state, 0);
    EXPECT_EQ(BossMarker[0].flag, 0);
    // A player beyond the arm's end leaves the marker on the tip. (Next cycle.)
    RunToPhase(0);
    Frame();
    Ch.x = 320;
    Ch.y = 5000;
    Frame();
    const LaserRecord& down = Laser[c.arms == 2 ? 0 : 1];
    EXPECT_NEAR(BossMarker[c.arms == 2 ? 0 : 1].y, down.tipY, 1e-9);
  }
}

TEST_F(PatternFrames, CrossBarShotsLeaveTheMarkerTowardThePlayer) {
  Start(27);
  RunToPhase(90);
  ASSERT_EQ(Call(), 3 + 13);
  const BossMarkerRecord& m = BossMarker[0];
  const double b = std::atan2(Ch.y - m.y, Ch.x - m.x);
  const int colours[3] = {4, 5, 6}, delays[3] = {10, 20, 30};
  const double accels[3] = {3.0 / 60, 2.0 / 60, 1.0 / 60};
  const std::vector<int> fresh = Fresh();
  ASSERT_EQ(fresh.size(), 16u);
  for (int k = 0; k < 3; ++k) {
    const Bullet& s = B(fresh[k]);
    EXPECT_EQ(s.kind, 6);
    EXPECT_EQ(s.colour, colours[k]);
    EXPECT_EQ(s.delay, delays[k]);
    EXPECT_EQ(s.accel, accels[k]);
    EXPECT_EQ(s.changeUntil, 60);
    EXPECT_EQ(s.speed, 0);
    EXPECT_NEAR(s.angle, b, kTol);
    EXPECT_EQ(s.x, m.x);
    EXPECT_EQ(s.y, m.y);
  }
  for (size_t k = 3; k < fresh.size(); ++k) {
    const int s = fresh[k];
    EXPECT_EQ(B(s).kind, 0);
    EXPECT_EQ(B(s).colour, 8);
    EXPECT_EQ(B(s).speed, 5);
    EXPECT_EQ(B(s).accel, -0.2);
    EXPECT_EQ(B(s).changeUntil, 20);
  }
}

// Eight curved shots at phase 150: each runs from the boss to the player, bowed by at
// most sigma (2 pi / 5) at the player's end, with a path length that matches its
// first inner point.
TEST_F(PatternFrames, CrossCurvedShotsBowFromTheBossToThePlayer) {
  Start(28);
  RunToPhase(150);
  Ch.x = 260;
  Ch.y = 420;
  SeFlag[51] = 0;
  const int before = BulletsFired;
  Call();
  std::vector<int> made;
  for (int s = 0; s < kCurvedLaserCount; ++s)
    if (CurvedLaser[s].state > 0) made.push_back(s);
  ASSERT_EQ(made.size(), 8u);
  EXPECT_EQ(BulletsFired - before, 8);
  EXPECT_EQ(SeFlag[51], 1);
  const double aim = std::atan2(420 - Boss.y, 260 - Boss.x);
  const double o = std::hypot(260 - Boss.x, 420 - Boss.y);
  for (int s : made) {
    const CurvedLaserRecord& c = CurvedLaser[s];
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.mode, 1);
    EXPECT_EQ(c.colour, 3);
    EXPECT_EQ(c.grace, 30);
    EXPECT_EQ(c.halfWidth, 6);
    EXPECT_EQ(c.p0x, Boss.x);
    EXPECT_EQ(c.p3x, 260);
    EXPECT_EQ(c.p3y, 420);
    EXPECT_EQ(c.x, Boss.x);
    EXPECT_EQ(c.trailY[63], Boss.y);
    const double l1 = 2.5 * std::hypot(c.p1x - c.p0x, c.p1y - c.p0y);
    const double l2 = 2.5 * std::hypot(c.p2x - c.p3x, c.p2y - c.p3y);
    for (double l : {l1, l2}) {
      EXPECT_GE(l, 0.75 * o - 1e-9);
      EXPECT_LE(l, 1.25 * o + 1e-9);
    }
    EXPECT_EQ(c.pathFrames, static_cast<int>(std::trunc(l1 + 1e-9)) / 3 + 1);
    const double a0 = AngleGap(aim + kPi, std::atan2(c.p2y - c.p3y, c.p2x - c.p3x));
    EXPECT_LE(std::fabs(a0), 2 * kPi / 5 + 1e-9);
    const double b1 = std::atan2(c.p1y - c.p0y, c.p1x - c.p0x);
    EXPECT_LE(std::fabs(AngleGap(b1, aim + a0)), kPi / 9 + 1e-9);
  }
}

TEST_F(PatternFrames, CrossRainFallsInThreeColumnsAndCountsUnmadeBullets) {
  Start(29);
  BossShot.phase = 250;  // nothing else of the pattern happens there
  BossShot.scaledTime = 5;
  EXPECT_EQ(Call(), 1);
  const Bullet& b = B(kBossBullets - 1);
  EXPECT_EQ(b.flag, 2);
  EXPECT_EQ(b.kind, 5);
  EXPECT_EQ(b.colour, 12);
  EXPECT_EQ(b.speed, 1);
  EXPECT_EQ(b.additive, 1);
  EXPECT_EQ(b.startSound, -1);
  EXPECT_EQ(b.grace, 60);
  EXPECT_EQ(b.y, 6);
  EXPECT_EQ(b.angle, kPi / 2);
  EXPECT_GE(b.x, 162);
  EXPECT_LE(b.x, 162 + 316.0 / 3);
  // A full pool: the counter still moves on, so the next bullet is in column 2.
  for (Bullet& s : BossShot.bullets) s.flag = s.flag ? s.flag : 2;
  BossShot.scaledTime = 10;
  EXPECT_EQ(Call(), 0);
  EXPECT_EQ(BossShot.i1, 2);
  BossShot.bullets[0].flag = 0;
  BossShot.scaledTime = 15;
  Call();
  EXPECT_GE(B(kBossBullets - 1).x, 162);  // untouched
  const Bullet& c = B(0);
  EXPECT_EQ(c.kind, 5);
  EXPECT_GE(c.x, 162 + 2 * 316.0 / 3);
  EXPECT_LE(c.x, 478);
}

// The rings and pairs of entry 29 brake and sink until they fall at speed 3.
TEST_F(PatternFrames, CrossRingsSinkUntilTheyFallAtThree) {
  struct Row {
    int flag, aux;
    double vy;
    double wantSpeed, wantVy;
    int wantAux;
  };
  const Row rows[] = {
      {2, 2, 2.99, 0.99, 3, 1},          // reaches 3: capped, sinking ends
      {2, 2, 1, 0.99, 1 + 1.0 / 60, 2},  // still sinking
      {3, 1, 3, 0.99, 3, 1},             // done sinking, still braking (grazed)
      {1, 2, 1, 1, 1, 2},                // waiting: untouched
      {2, 0, 1, 1, 1, 0},                // the rain: untouched
  };
  Start(29);
  BossShot.phase = 250;
  for (int i = 0; i < 5; ++i) {
    Bullet& b = BossShot.bullets[i];
    b.flag = rows[i].flag;
    b.aux = rows[i].aux;
    b.vy = rows[i].vy;
    b.speed = 1;
  }
  Call();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(B(i).speed, rows[i].wantSpeed);
    EXPECT_DOUBLE_EQ(B(i).vy, rows[i].wantVy);
    EXPECT_EQ(B(i).aux, rows[i].wantAux);
  }
}

// ---- Crossing spirals (30, 31, 32)

TEST_F(PatternFrames, SpiralsFirstVolley) {
  struct Fanned {
    int first, count, colour, kind;
    double centre, spread;
  };
  struct Case {
    int entry;
    std::vector<Fanned> fans;
  };
  const Case cases[] = {
      {30, {{0, 5, 8, 6, 0, 2 * kPi / 3}}},
      {31, {{0, 7, 8, 6, 0, 4 * kPi / 3}, {7, 7, 7, 6, 0, 4 * kPi / 3}}},
      {32,
       {{kBossBullets - 9, 9, 8, 6, 0, 4 * kPi / 3},  // policy 2 fills downward
        {kBossBullets - 18, 9, 7, 6, 0, 4 * kPi / 3},
        {0, 7, 6, 0, 0, 2 * kPi * 8 / 9}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    int total = 0;
    for (const Fanned& f : c.fans) total += f.count;
    EXPECT_EQ(Call(), total);
    for (const Fanned& f : c.fans) {
      for (int i = 0; i < f.count; ++i) {
        // Downward fills put bullet i at first + count - 1 - i.
        const bool down = f.first >= kBossBullets / 2;
        const Bullet& b = B(down ? f.first + f.count - 1 - i : f.first + i);
        EXPECT_EQ(b.colour, f.colour);
        EXPECT_EQ(b.kind, f.kind);
        EXPECT_NEAR(b.angle, f.centre - f.spread / 2 + f.spread * i / (f.count - 1), kTol);
      }
    }
  }
  // The slow ring of 32 has no sound and no wait.
  EXPECT_EQ(B(0).startSound, -1);
  EXPECT_EQ(B(0).delay, 0);
  EXPECT_EQ(B(0).speed, 2);
}

TEST_F(PatternFrames, SpiralsWindOtherWayOnOddCyclesFromTheTurnedStart) {
  constexpr double kG = 0.7606761873098773;
  Start(30);
  RunToPhase(6);
  Call();
  EXPECT_NEAR(B(Fresh()[2]).angle, -6 * kPi / 40, kTol);  // middle bullet of volley 2
  Rest();
  RunToPhase(0);
  ASSERT_EQ(BossShot.tick, 1);
  RunToPhase(6);
  Call();
  const std::vector<int> fresh = Fresh();
  ASSERT_EQ(fresh.size(), 5u);
  EXPECT_NEAR(AngleGap(B(fresh[2]).angle, kG + BossShot.time * kPi / 40), 0, 1e-9);

  // 32 alternates its ring: the second one is of kind 5, eight bullets from the middle.
  Start(32);
  Frame();
  RunToPhase(5);
  Call();
  std::vector<int> ring;
  for (int s : Fresh())
    if (B(s).kind == 5) ring.push_back(s);
  EXPECT_EQ(ring, (std::vector<int>{4997, 4998, 4999, 5000, 5001, 5002, 5003, 5004}));
  EXPECT_EQ(B(5000).colour, 6);
}

TEST_F(PatternFrames, SpiralsBulletsPerCycle) {
  struct Case {
    int entry, bullets;
  };
  // 30: 30 volleys of 5; 31: 36 of 14; 32: 36 of 18 plus rings of 7 and 8 in turn.
  const Case cases[] = {{30, 150}, {31, 504}, {32, 36 * 18 + 18 * 7 + 18 * 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    std::vector<int> per = Frames(240);
    int sum = 0;
    for (int n : per) sum += n;
    EXPECT_EQ(sum, c.bullets);
  }
}

}  // namespace
