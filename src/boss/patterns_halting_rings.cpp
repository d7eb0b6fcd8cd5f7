// The stage-42 boss's second attack (entries 3, 4, 5): ellipses of bullets drawn
// around the boss (or, on Hard, around two markers) that brake, stop, turn and set
// off again, with a column of falling bullets that visits the field's six strips.
//
// The brake takes 1.8 / 0.05 = 36 units of bullet time (30 on Hard) and must end
// before the turn at phase 215 (210). At bullet speed levels of 8 and below (7 and
// below on Hard) the bullets of the last volleys have not stopped by then: they keep
// their brake, run backwards and fly on out of the field. That is how the attack
// plays at slow bullet speeds, so it stays.
#include <algorithm>
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

// The place of the next ring bullet in its run (0..9 on Easy and Normal, 0..79 on
// Hard); the run picks the heading the bullet takes after its stop.
int RingRun = 0;

// The ellipse is walked by the clock, offset so the cycles start at different points.
double RingClock(double offset) {
  double h = BossShot.scaledTime + offset;
  while (h >= 375) h -= 375;
  return h;
}

// Aux values of a ring bullet: 4 flying out, 3 braking, 2 stopped, 1 speeding up on
// its new heading, 0 done.
enum : int { kDone = 0, kSetOff = 1, kStopped = 2, kBraking = 3, kFlying = 4 };

void StartBraking(bool proportional) {
  for (Bullet& b : BossShot.bullets)
    if (b.flag > 0 && b.aux == kFlying) {
      b.accel = proportional ? b.speed / -30 : -0.05;
      b.aux = kBraking;
    }
}

void StopBraked() {
  for (Bullet& b : BossShot.bullets)
    if (b.flag > 0 && b.aux == kBraking && b.speed < 0) {
      b.speed = 0;
      b.accel = 0;
      b.aux = kStopped;
    }
}

// Turns the stopped bullets onto extra[0] and lets them reach their cruising speed:
// a fixed speed, or each bullet's own extra[2] when `own` is set.
void SetOff(bool own, double fixedSpeed) {
  for (Bullet& b : BossShot.bullets) {
    if (b.flag <= 0) continue;
    const double cruise = own ? b.extra[2] : fixedSpeed;
    if (b.aux == kStopped) {
      b.angle = b.extra[0];
      b.accel = own ? cruise / 90 : 0.03;
      b.aux = kSetOff;
    }
    if (b.aux == kSetOff && b.speed > cruise) {
      b.speed = cruise;
      b.accel = 0;
      b.aux = kDone;
    }
  }
}

// One falling bullet per call at most, even when the timer owes more: the column is
// a steady drizzle, not a burst after a slow frame. A bullet that finds no slot leaves
// i1 as it is, so the strip is tried again next time.
void FallingColumn(double interval) {
  if (!TimerDue(BossShot.d2, interval)) return;
  Bullet* b = BossBullet(2);
  if (!b) return;
  b->kind = 6;
  b->colour = 7;
  b->flag = 2;
  b->speed = 2;
  b->angle = kPi / 2;
  b->startSound = kSeNone;
  b->grace = 200;
  b->x = 162 + (BossShot.i1 % 6) * 316.0 / 6 + U(0, 316.0 / 6);
  b->y = U(-54, 6);
  ++BossShot.i1;
}

struct Rings {
  int kind;
  double radius;  // the ellipse's half-height at its smallest
  double offset1, interval1;  // ring timer d1
  double offset2, interval2;  // falling column timer d2
};
constexpr Rings kRings[2] = {{4, 20, 4, 4, 10, 10}, {3, 10, 3, 3, 8, 8}};

void ShrinkingRings(const Rings& e) {
  SetPeriod(375);
  const double h = RingClock(10);
  if (AtTime(0)) BossShot.i1 = 0;
  if (AtPhase(0)) {
    RingRun = 3 * BossShot.tick;
    TimerStart(BossShot.d1, e.offset1);
    TimerStart(BossShot.d2, e.offset2);
  }
  if (AtPhase(180)) BossWander(60, 282, 85, 358, 115, 40);
  if (BossShot.phase < 160) {
    while (TimerDue(BossShot.d1, e.interval1)) {
      Bullet* b = BossBullet(0);
      if (!b) continue;  // nothing made, the run keeps its place
      b->kind = e.kind;
      b->colour = 0;
      b->flag = 1;
      b->speed = 1.8;
      b->angle = kPi / 2;
      b->additive = 1;
      b->aux = kFlying;
      b->delay = 12;
      b->startSound = kSeEnemyShot0;
      // Half-height A shrinks with the phase; the ellipse is half as wide again.
      const double a = (160 - BossShot.phase) / 3 + e.radius;
      const double t = h * kPi / a;
      const double d = EvenTick() ? t : kPi - t;
      b->x = Boss.x + 1.5 * a * std::cos(d);
      b->y = Boss.y + a * std::sin(d);
      const int v = RingRun + 1 > 9 ? RingRun - 9 : RingRun + 1;
      RingRun = v;
      // Of every ten bullets six go on the way they were placed, one drops straight
      // down and three fan back toward the boss.
      if (v >= 7)
        b->extra[0] = d + kPi + (v - 8) * kPi / 6;
      else if (v == 3)
        b->extra[0] = kPi / 2;
      else
        b->extra[0] = d;
    }
  }
  if (AtPhase(175)) StartBraking(false);
  if (BossShot.phase >= 175 && BossShot.phase < 215) StopBraked();
  if (AtPhase(215)) SpellCircleAtBoss();
  if (BossShot.phase >= 215) SetOff(false, 2);
  FallingColumn(e.interval2);
}

// Hard: the rings come from two markers high on either side, and pairs of chains from
// around the boss join them; some stopped bullets turn toward points circling the
// player, measured from where they will be when the turn comes.
void MarkerRings() {
  SetPeriod(375);
  const double h = RingClock(25);
  if (AtTime(0)) {
    MarkerOn(0, 448, 76, 5);
    MarkerOn(1, 192, 76, 5);
    BossShot.i1 = 0;
    BossShot.i2 = 0;
  }
  if (BossShot.time <= 20)
    for (int m = 0; m < 2; ++m)
      MarkerAt(m)->alpha = std::min(static_cast<int>(std::trunc(BossShot.time)) * 13 + 5, 255);
  if (AtPhase(0)) {
    RingRun = 7 * BossShot.tick;
    TimerStart(BossShot.d1, 1);
    TimerStart(BossShot.d2, 4);
    TimerStart(BossShot.d3, 10);
  }
  if (AtPhase(180)) BossWander(60, 282, 85, 358, 115, 40);
  if (BossShot.phase < 160) {
    while (TimerDue(BossShot.d1, 1)) {
      for (int m = 0; m < 2; ++m) {
        Bullet* b = BossBullet(0);
        if (!b) continue;  // nothing made, the run keeps its place
        b->kind = 4;
        b->colour = 0;
        b->flag = 1;
        b->speed = 2.5;
        b->angle = kPi / 2;
        b->additive = 1;
        b->aux = kFlying;
        b->delay = 12;
        b->startSound = kSeEnemyShot0;
        const double w = h * kPi / 20;
        const BossMarkerRecord& marker = *MarkerAt(m);
        b->x = marker.x + 20 * std::cos(EvenTick() ? w : kPi - w);
        b->y = marker.y;
        const int c = RingRun + 1 >= 80 ? RingRun - 79 : RingRun + 1;
        RingRun = c;
        const double u = c - 30;
        if (c <= 29) {
          b->extra[0] = m * kPi;
          b->extra[2] = 2.5;
        } else if (c >= 40 && c <= 69) {
          b->extra[0] = m * kPi + kPi;
          b->extra[2] = 2.5;
        } else {
          // Aimed near the player: the bullet falls for (179 - phase) more frames at
          // 2.5 before it turns, so the heading is taken from that point.
          const double tx = c <= 39 ? Ch.x + 40 * std::cos(u * kPi / 10)
                                    : Ch.x + 35 * std::cos(u * kPi / 10 + kPi);
          const double ty = c <= 39 ? Ch.y + 40 * std::sin(u * kPi / 10)
                                    : Ch.y + 35 * std::sin(u * kPi / 10 + kPi);
          b->extra[2] = 1.5;
          b->extra[0] = std::atan2(ty - (b->y + (179 - BossShot.phase) * 2.5), tx - b->x);
        }
      }
    }
    while (TimerDue(BossShot.d3, 10)) {
      for (int i = 0; i < 2; ++i) {
        const double a = i * kPi + BossShot.phase * kPi / 40;
        const double qx = Boss.x + 25 * std::cos(a), qy = Boss.y + 25 * std::sin(a);
        const double e = AimFrom(qx, qy);
        Fan({.kind = 2, .colour = 12, .policy = 1, .sound = kSeEnemyShot1, .aux = kFlying, .delay = 12,
             .angle = e, .spread = (BossShot.i2 % 3 + 4) * kPi / 18, .cx = qx, .cy = qy,
             .radius = 0, .speed = 2.5, .extra = {kPi - e, 0, 1.5, 0}, .count = 2});
      }
      ++BossShot.i2;
    }
  }
  if (AtPhase(175)) StartBraking(true);
  if (BossShot.phase >= 175 && BossShot.phase < 210) StopBraked();
  if (AtPhase(210)) SpellCircleAtBoss();
  if (BossShot.phase >= 210) SetOff(true, 0);
  FallingColumn(4);
}

}  // namespace

void BossPattern3() { ShrinkingRings(kRings[0]); }
void BossPattern4() { ShrinkingRings(kRings[1]); }
void BossPattern5() { MarkerRings(); }
