// The stage-42 boss's third attack (entries 9, 10, 11): a spray over the half circle
// facing the player, curving pairs that slow down in the lower field, closing pairs,
// and a fan of warning lines that sweep onto their places and turn into lasers.
#include <algorithm>
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/random.h"

namespace {

struct Sweep {
  double offset1, interval1;  // the spray, d1
  double offset2, interval2;  // the curving pairs, d2
  int pairKind;               // bullet kind of the closing pairs
  int lasersPerSide;          // in the first cycle; two more lines each cycle after
};
constexpr Sweep kSweep[3] = {{2, 3, 7, 7, 0, 4}, {2, 2, 5, 6, 4, 6}, {1, 1, 4, 4, 3, 8}};

// Aux 1 marks the curving pairs, which keep their launch speed in extra[2].
enum : int { kCurving = 1 };

void SprayVolleys(double interval) {
  while (TimerDue(BossShot.d1, interval)) {
    ++BossShot.i1;
    Bullet* b = BossBullet(1);
    if (!b) continue;
    b->kind = 1;
    b->colour = 1;
    b->flag = 1;
    b->speed = 4;
    b->startSound = kSeEnemyShot0;
    b->delay = 10;
    b->x = Boss.x;
    b->y = Boss.y;
    // Six sectors of the half circle facing the player, in turn, each blurred.
    b->angle = Aim() - kPi / 2 + (BossShot.i1 % 6 + 0.5) * kPi / 6 + RandSpread(kPi / 12);
  }
}

void CurvingPairs(double interval) {
  while (TimerDue(BossShot.d2, interval)) {
    for (int i = 0; i < 2; ++i) {
      Bullet* b = BossBullet(2);
      if (!b) continue;  // i2 counts only the bullets made
      const int n = BossShot.i2;
      b->kind = 6;
      b->colour = 0;
      b->flag = 1;
      b->aux = kCurving;
      b->startSound = kSeEnemyShot0;
      b->delay = ((n % 4) + 1) * 6;
      b->speed = b->extra[2] = 3 * i + 4 + (n % 3);
      const double l = EvenTick() ? Aim() - kPi / 2 + BossShot.phase * kPi / 200
                                  : Aim() + kPi / 2 - BossShot.phase * kPi / 200;
      b->x = Boss.x + 25 * std::cos(l);
      b->y = Boss.y + 25 * std::sin(l);
      b->angle = l;
      ++BossShot.i2;
    }
  }
}

void ClosingPairs(int kind) {
  while (TimerDue(BossShot.d3, 1)) {
    const double a = (BossShot.phase - 145) * kPi / 20;
    for (int i = 0; i < 2; ++i) {
      Bullet* b = BossBullet(0);
      if (!b) continue;
      b->kind = kind;
      b->colour = 11;
      b->flag = 1;
      b->additive = 1;
      b->startSound = kSeEnemyShot0;
      b->delay = 20;
      b->speed = (BossShot.phase - 145) * 0.2 + 2;
      const double d = i == 0 ? a : kPi - a;
      b->x = Boss.x + 40 * std::cos(d);
      b->y = Boss.y + 40 * std::sin(d);
      b->angle = AimFrom(b->x, b->y);
    }
  }
}

// 2n warning lines over the half circle facing the player; side 0 starts turned one
// way and side 1 the other, and both sweep onto their places around where the boss
// stands now.
void SweepLines(int lasersPerSide) {
  const int n = BossShot.tick + lasersPerSide;
  const double aim = Aim();
  for (int s = 0; s < 2; ++s) {
    const double swing = s == 0 ? kPi / 5 : -kPi / 5;
    for (int j = 0; j < n; ++j) {
      LaserRecord* l = ClaimLaser();
      if (!l) continue;
      const double b = aim - kPi / 2 + (s + 2 * j) * kPi / (2 * n - 1);
      l->state = 1;
      l->kind = 2;
      l->colour = 7;
      l->keep = 1;
      l->width = 2;
      l->length = 512;
      l->speed = 0;
      l->angle = b - swing;
      l->x = Boss.x + 60 * std::cos(b - swing);
      l->y = Boss.y + 60 * std::sin(b - swing);
      l->sweeping = 1;
      l->sweepFrames = 70;
      l->sweepBase = b - swing;
      l->sweepSwing = swing;
      l->sweepRadius = 60;
      l->pivotX = Boss.x;
      l->pivotY = Boss.y;
    }
    RequestSound(kSeLaserWarn90);
  }
}

void SweepingLasers(const Sweep& e) {
  SetPeriod(300);
  const double phase = BossShot.phase;
  if (AtPhase(0)) {
    TimerStart(BossShot.d1, e.offset1);
    TimerStart(BossShot.d2, e.offset2);
    BossShot.i1 = 0;
    BossShot.i2 = 0;
  }
  if (AtPhase(120)) BossWander(60, 222, 80, 418, 120, 60);
  if (phase < 140) SprayVolleys(e.interval1);
  if (phase < 200) CurvingPairs(e.interval2);
  if (AtPhase(145)) TimerStart(BossShot.d3, 1);
  if (phase >= 145 && phase < 165) ClosingPairs(e.pairKind);
  if (AtPhase(30)) SweepLines(e.lasersPerSide);
  if (phase >= 110 && phase < 120)
    for (LaserRecord& l : Laser)
      if (l.state > 0) l.width = (phase - 110) * 0.5 + 2;
  if (AtPhase(120)) {
    for (LaserRecord& l : Laser)
      if (l.state > 0) {
        l.state = 2;
        l.width = 7;
      }
    RequestSound(kSeLaser1);
  }
  if (phase >= 200 && phase < 230)
    for (LaserRecord& l : Laser)
      if (l.state > 0) l.width = 7 - 7 * (phase - 200) / 30;
  if (AtPhase(230))
    for (LaserRecord& l : Laser)
      if (l.state > 0) l.state = 0;
  // The curving pairs slow down in the lower part of the field, the lower the slower.
  for (Bullet& b : BossShot.bullets)
    if (b.flag > 0 && b.aux == kCurving && b.y > 344)
      b.speed = std::max(b.extra[2] - (b.y - 344) * 0.4, 1.5);
}

}  // namespace

void BossPattern9() { SweepingLasers(kSweep[0]); }
void BossPattern10() { SweepingLasers(kSweep[1]); }
void BossPattern11() { SweepingLasers(kSweep[2]); }
