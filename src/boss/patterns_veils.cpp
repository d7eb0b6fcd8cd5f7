// The stage-0 boss's fifth attack (entries 33, 34, 35): two markers hovering near the
// upper corners drop lines of still bullets that fall and fan out sideways ever
// faster, while the boss fires pairs of swinging fans upward that sink with them.
#include <algorithm>
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

struct VeilPlan {
  int entry;
  int interval;  // V: frames between veils
  int half;      // K: 2K + 1 bullets per marker
  double q, r;   // the veil's fall (1/Q) and sideways spread (1/(Q R)) per frame
  double swing;  // D: divisor of the fans' swing
};

double MarkerAngle(const VeilPlan& p) {
  const double t = BossShot.time;
  return p.entry == 33 ? (t + 40) * kPi / 120 : t * kPi / 90;
}

void Veil(int m, int half) {
  const BossMarkerRecord& k = BossMarker[m];
  for (int n = 0; n < 2 * half + 1; ++n) {
    // The counter counts the bullets asked for, made or not.
    BossShot.i1 += 1;
    Bullet* b = BossBullet(0);
    if (b == nullptr) continue;
    b->kind = 0;
    b->colour = 7 + m;
    b->flag = 1;
    b->x = k.x;
    b->y = k.y;
    b->speed = 0;
    b->angle = 0;
    b->additive = 1;
    b->startSound = kSeEnemyShot0;
    b->delay = 10;
    b->aux = m == 0 ? half - n : n - half;
  }
}

void Veils(const VeilPlan& p) {
  SetPeriod(240);
  const double time = BossShot.time;
  if (AtTime(0)) {
    MarkerOn(0, 0, 0, 0);
    MarkerOn(1, 0, 0, 0);
    TimerStart(BossShot.d2, 3);
  }
  if (time < 120)
    BossMarker[0].alpha = BossMarker[1].alpha = static_cast<int>(std::trunc(time)) * 255 / 120;
  if (AtTime(120)) {
    BossMarker[0].alpha = BossMarker[1].alpha = 255;
    TimerStart(BossShot.d1, p.interval);
  }
  const double a = MarkerAngle(p);
  BossMarker[0].angle = BossMarker[1].angle = a;
  BossMarker[0].x = std::cos(a / 1.3) * 20 + 210;
  BossMarker[0].y = std::sin(a) * 12 + 50;
  BossMarker[1].x = std::cos(a / 1.7) * 20 + 430;
  BossMarker[1].y = std::sin(a) * 12 + 50;
  if (time > 120) {
    while (TimerDue(BossShot.d1, p.interval)) {
      Veil(0, p.half);
      Veil(1, p.half);
    }
    // Every slot, free or not: only the attack's own bullets are in the pool, and a
    // free slot is cleared when it is claimed, so the write needs no test. h restarts
    // from 0 with each veil (at level 9), and the veils speed up until the next one.
    const int h = static_cast<int>(static_cast<long long>(std::trunc(time)) % p.interval);
    const double spread = p.q * p.r;
    const double fall = h / p.q;
    for (Bullet& b : BossShot.bullets) {
      b.vx = -h * b.aux / spread;
      b.vy = fall;
    }
  }
  while (TimerDue(BossShot.d2, 5)) {
    const double r0 = std::min(Dist(), 30.0) - 5;
    const double o = std::sin(time * kPi / 180) * kPi / p.swing;
    for (const double a2 : {3 * kPi / 2 + o, 3 * kPi / 2 - o})
      Fan({.kind = 6, .colour = 0, .policy = 0, .sound = kSeEnemyShot0, .additive = 1, .delay = 10,
           .angle = a2, .spread = kPi / 2, .cx = Boss.x, .cy = Boss.y, .radius = r0,
           .speed = 4, .count = 7});
  }
  if (AtPhase(120)) BossWander(60, 222, 80, 418, 120, 60);
}

}  // namespace

void BossPattern33() { Veils({33, 80, 3, 40, 3, 1.75}); }
void BossPattern34() { Veils({34, 60, 7, 30, 7, 1.6}); }
void BossPattern35() { Veils({35, 60, 10, 30, 10, 1.45}); }
