// The stage-0 boss's first named attack (entries 24, 25, 26): a star of still bullets
// drawn outward from the boss, arm by arm, which comes to life all at once, and then
// aimed fans. Every third cycle the star skips the player's spot, so it cannot be
// drawn right through them.
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/random.h"

namespace {

// The star's base angle: drawn at random when a cycle starts, so no two stars line up.
double starBeta;

struct StarPlan {
  int entry;
  double offset, interval;  // timer d1
  int arms;                 // bullets per volley
  double avoid;             // how close to the player a bullet may be placed
  double swing;             // divisor of the bullets' heading swing
};

void StarVolley(const StarPlan& p, double phase, double g, bool sparing) {
  if (sparing) starBeta += BossShot.i1 * kPi / 18;
  BossShot.i1 += 1;
  for (int i = 0; i < p.arms; ++i) {
    double t = i * 2 * kPi / p.arms + starBeta + phase * kPi / 240 * g;
    double sx = Boss.x + 3 * phase * std::cos(t);
    double sy = Boss.y + 3 * phase * std::sin(t);
    if (sparing && std::hypot(sx - Ch.x, sy - Ch.y) < p.avoid) {
      t += kPi;
      sx = Boss.x + 3 * phase * std::cos(t);
      sy = Boss.y + 3 * phase * std::sin(t);
    }
    Bullet* b = BossBullet(2);
    if (b == nullptr) continue;
    b->kind = 1;
    b->colour = 4;
    b->flag = 1;
    b->x = sx;
    b->y = sy;
    b->speed = 0;
    b->angle = t + std::sin(phase * 2 * kPi / 30) * kPi / p.swing + phase * kPi / 360;
    b->aux = static_cast<int32_t>(std::trunc(phase));
    b->delay = 20;
    b->startSound = kSeEnemyShot0;
    b->accel = 0.025;
    b->changeFrom = 140 - (b->aux / 3);
    b->changeUntil = b->changeFrom + 120;
  }
}

void Star(const StarPlan& p) {
  SetPeriod(300);
  const double phase = BossShot.phase;
  const double g = EvenTick() ? 1 : -1;
  const bool sparing = BossShot.tick % 3 == 2;
  if (AtPhase(0)) {
    TimerStart(BossShot.d1, p.offset);
    BossShot.i1 = 0;
    starBeta = RandSpread(kPi);
  }
  if (phase < 120)
    while (TimerDue(BossShot.d1, p.interval)) StarVolley(p, phase, g, sparing);
  if (AtPhase(140)) {
    SpellCircleAtBoss();
    if (p.entry == 24)
      Fan({.kind = 3, .colour = 8, .policy = 0, .sound = kSeEnemyShot0, .additive = 1, .delay = 10,
           .angle = Aim(), .spread = 5 * kPi / 3, .cx = Boss.x, .cy = Boss.y, .speed = 2,
           .count = 6});
    else
      TimerStart(BossShot.d2, 10);
  }
  if (p.entry != 24 && phase >= 140 && phase <= 180) {
    while (TimerDue(BossShot.d2, 10)) {
      const double a = Aim() - (phase - 140) * 2 * kPi / 300 * g;
      const double speeds[3] = {2, 1.75, 1.5};
      const int fans = p.entry == 25 ? 1 : 3;
      for (int f = 0; f < fans; ++f)
        Fan({.kind = 3, .colour = 8, .policy = 0, .sound = kSeEnemyShot0, .additive = 1, .delay = 10,
             .angle = a, .spread = 5 * kPi / 3, .cx = Boss.x, .cy = Boss.y,
             .speed = speeds[f], .count = 6});
    }
  }
  if (AtPhase(120)) BossWander(60, 222, 100, 418, 140, 60);
}

}  // namespace

void BossPattern24() { Star({24, 12, 12, 5, 25, 4}); }
void BossPattern25() { Star({25, 5, 6, 7, 20, 5}); }
void BossPattern26() { Star({26, 3, 3, 9, 15, 6}); }
