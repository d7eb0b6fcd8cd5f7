// The rules of the effect kinds: how long each lives, how its fade runs, and the
// order in which its creator draws from the game's random generator.
#include <cmath>
#include <functional>
#include <string>

#include "effect_fixture.h"
#include "stage/shot.h"

namespace {

using EffectKinds = EffectFixture;

TEST_F(EffectKinds, EachKindLivesItsNumberOfUpdates) {
  const int lives[kEffectKinds] = {20, 150, 12, 7, 14, 3, 120, 16, 30,
                                   30, 30,  30, 200, 180, 240, 60, 150, 150};
  for (int kind = 0; kind < kEffectKinds; ++kind) {
    SCOPED_TRACE(kind);
    ClearEffects();
    EffectRecord& e = Put(0, kind);
    e.y = -100000;  // far above the ground the falling pieces leave at
    int updates = 0;
    while (Effect[0].flag > 0 && updates < 1000) {
      Step();
      ++updates;
    }
    EXPECT_EQ(updates, lives[kind] + 1) << "alive through update " << lives[kind];
  }
}

TEST_F(EffectKinds, FadesFollowTheAgeOfTheEffect) {
  struct Case {
    int kind;
    int frame;  // d of the update
    int before, alpha;
  };
  // The title: unseen, rising, held as it was, falling.
  const Case cases[] = {{14, 90, 0, 0},      {14, 91, 0, 4},      {14, 120, 0, 127},
                        {14, 150, 0, 255},   {14, 151, 255, 255}, {14, 180, 255, 255},
                        {14, 181, 255, 250}, {14, 210, 0, 127},   {14, 240, 0, 0},
                        // The puffs hold their light for ten frames, then fade.
                        {0, 10, 192, 192},   {0, 11, 192, 174},   {0, 20, 30, 12},
                        // The spell circle fades as it opens.
                        {15, 1, 240, 236},   {15, 60, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " d " << c.frame);
    ClearEffects();
    EffectRecord& e = Put(0, c.kind);
    e.frame = c.frame - 1;
    e.alpha = c.before;
    Step();
    EXPECT_EQ(Effect[0].alpha, c.alpha);
  }
}

TEST_F(EffectKinds, TheFinalExplosionFollowsTheBossTransitionClock) {
  struct Case {
    int t;
    int flash, spark;
  };
  for (Case c : {Case{0, 360, 360}, Case{50, 300, 300}, Case{51, 298, 0}, Case{300, 0, 0}}) {
    ClearEffects();
    Boss.transFrames = c.t;
    Put(0, kEffectFinalFlash);
    Put(1, kEffectFinalSpark);
    Step();
    EXPECT_EQ(Effect[0].alpha, c.flash) << c.t;
    EXPECT_EQ(Effect[1].alpha, c.spark) << c.t;
  }
}

TEST_F(EffectKinds, TheEyeDimsByHalfAFramePerFrameAfter120) {
  for (int d : {121, 122, 125, 150}) {
    ClearEffects();
    Put(0, kEffectThousandEye).frame = d - 1;
    Step();
    double s = std::fabs(std::sin(d * (0.1 + 0.0008 * d)));
    EXPECT_EQ(Effect[0].alpha, 50 + static_cast<int>(std::trunc(20 * s)) - (d - 120) / 2) << d;
    EXPECT_DOUBLE_EQ(Effect[0].scale, 1.2 - 0.001 * d + 0.1 * s);
  }
}

// Creating an effect draws its random values in the order of its fields (alpha,
// colour, position, angle, speed, scale); the expected record is rebuilt here from
// the same seed, draw by draw.
struct DrawCase {
  std::string name;
  int kind;
  std::function<void()> request;
  std::function<void(const EffectRecord&)> check;  // runs right after reseeding
};

double Spread(double r) { return PfRand(10000) * 2 * r / 10000 - r; }
double Angle() { return PfRand(10000) * 2 * kPi / 10000 - kPi; }

TEST_F(EffectKinds, CreatorsDrawInTheOrderOfTheirFields) {
  const DrawCase cases[] = {
      {"graze spark", kEffectGrazeSpark, [] { RequestGrazeSpark(300, 200, 0.25); },
       [](const EffectRecord& e) {
         EXPECT_EQ(e.alpha, 128 + PfRand(32) - 12);
         double speed = 6.5 + Spread(1);
         double scale = 0.85 + Spread(0.05);
         EXPECT_DOUBLE_EQ(e.speed, speed);
         EXPECT_DOUBLE_EQ(e.scale, scale);
         EXPECT_DOUBLE_EQ(e.x, 300 + std::cos(0.25) * speed);
       }},
      {"hit spray", kEffectHitSpray, [] { SpawnHitSpray(3, 250, 250); },
       [](const EffectRecord& e) {
         double angle = kPi / 2 + Spread(kPi / 3);
         double speed = (15 + PfRand(8)) * 0.3;
         EXPECT_DOUBLE_EQ(e.angle, angle);
         EXPECT_DOUBLE_EQ(e.speed, speed);
         EXPECT_DOUBLE_EQ(e.scale, (24 + PfRand(12)) * 0.03);
       }},
      {"damage spark", kEffectDamageSpark, [] { RequestPlayerHit(0, 1.0); },
       [](const EffectRecord& e) {
         EXPECT_EQ(e.alpha, 120 + PfRand(60) - 6);
         EXPECT_DOUBLE_EQ(e.angle, 1.0 + kPi + Spread(kPi / 6));
         EXPECT_DOUBLE_EQ(e.speed, (10 + PfRand(15)) * 0.3 * 0.99);
         EXPECT_DOUBLE_EQ(e.scale, (24 + PfRand(10)) * 0.03);
       }},
      {"barrier piece", kEffectBarrierPiece,
       [] {
         RequestBarrierShatter(320, 200);
         Boss.remaining = 2;
       },
       [](const EffectRecord& e) {
         // Piece 0; its scatter is a real fraction of a pixel, not whole pixels.
         double s = 0.36 + 0.08 * 2;
         double x = 320 + s * -76 + s * PfRand(200) / 50.0;
         double y = 200 + s * -54 + s * PfRand(200) / 50.0;
         double angle = std::atan2(y - 200, x - 320) + Spread(10 * kPi / 180);
         double speed = 1.2 + PfRand(1800) / 1000.0;
         EXPECT_DOUBLE_EQ(e.angle, angle);
         EXPECT_DOUBLE_EQ(e.speed, speed - 0.01);
         EXPECT_DOUBLE_EQ(e.x, x + std::cos(angle) * speed);
         EXPECT_DOUBLE_EQ(e.y, y + std::sin(angle) * speed + 0.25);
         EXPECT_DOUBLE_EQ(e.scale, s);
       }},
      {"boss burst", kEffectBurstFlash,
       [] {
         Boss.x = 300;
         Boss.y = 100;
         RequestStageClear();
         StageClear.frame = 30;
       },
       [](const EffectRecord& e) {
         double t = 3 * 200 * kPi / 180 + 270 * kPi / 180 + Spread(10 * kPi / 180);
         double rho = 10 + PfRand(40);
         EXPECT_DOUBLE_EQ(e.x, 300 + rho * std::cos(t));
         EXPECT_DOUBLE_EQ(e.y, 100 + rho * std::sin(t));
       }},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEffects();
    Boss = BossRecord{};
    PfSeedRand(1234);
    c.request();
    Step();
    const EffectRecord* e = First(c.kind);
    ASSERT_NE(e, nullptr);
    PfSeedRand(1234);
    c.check(*e);
  }
}

TEST_F(EffectKinds, TheBurstSparksDrawTheirAngleThenARealSpeed) {
  RequestStageClear();
  PfSeedRand(55);
  Step();
  PfSeedRand(55);
  PfRand(10000);  // the burst's spread
  PfRand(40);     // and its distance
  for (int k = 0; k < 3; ++k) {
    const EffectRecord& e = Effect[1 + k];
    ASSERT_EQ(e.kind, kEffectBurstSpark);
    double angle = Angle();
    double speed = 3 + PfRand(200) / 100.0;
    EXPECT_DOUBLE_EQ(e.angle, angle);
    EXPECT_DOUBLE_EQ(e.speed, speed * 0.995);
  }
}

}  // namespace
