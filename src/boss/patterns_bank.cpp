// The stage-42 boss's fourth attack (entries 6, 7, 8): pairs of wide fans, bank shots
// aimed at the player's mirror images so they reach the player after bouncing off
// the field's edges, and fountains (Easy, Normal) or bouncing fans (Hard).
#include <algorithm>
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

struct Bank {
  bool fountain;            // entries 6, 7
  double fountainOffset, fountainInterval;
  bool bottomTop;           // entries 7, 8: a second pair bounces twice
  bool bouncingFans;        // entry 8
  int groupCount;
  double groupStep;
  double groupSpeed[7];
};
constexpr Bank kBank[3] = {
    {true, 5, 5, false, false, 5, kPi / 40, {2.3, 2.4, 2.5, 2.4, 2.3}},
    {true, 3, 3, true, false, 5, kPi / 40, {2.3, 2.4, 2.5, 2.4, 2.3}},
    {false, 0, 0, true, true, 7, kPi / 50, {2.2, 2.3, 2.4, 2.5, 2.4, 2.3, 2.2}},
};

// Aux of the bullets: 1, 2 bounces left for a bank shot; 3 a fountain drop; 4 a
// bouncing-fan bullet that has its one bounce still to come.
enum : int { kFountain = 3, kBounceOnce = 4 };

// The edge tests look half a step ahead along the heading, so a bullet turns before
// it crosses the border rather than after.
bool PastSide(const Bullet& b) {
  const double m = std::cos(b.angle) * b.speed / 2;
  return b.x < 162 - m || b.x > 478 - m;
}
bool PastTopOrBottom(const Bullet& b) {
  const double m = std::sin(b.angle) * b.speed / 2;
  return b.y < 16 - m || b.y > 464 - m;
}

// One group of bank shots from the boss toward the point (tx, ty).
void BankGroup(const Bank& e, int colour, int bounces, double tx, double ty) {
  const double a = std::atan2(ty - Boss.y, tx - Boss.x);
  for (int i = 0; i < e.groupCount; ++i) {
    Bullet* b = BossBullet(1);
    if (!b) continue;
    b->kind = 1;
    b->colour = colour;
    b->flag = 1;
    b->aux = bounces;
    b->startSound = kSeEnemyShot0;
    b->delay = 10;
    b->x = Boss.x;
    b->y = Boss.y;
    b->angle = a + (i - (e.groupCount - 1) / 2.0) * e.groupStep;
    b->speed = e.groupSpeed[i];
  }
}

void Bounce() {
  for (Bullet& b : BossShot.bullets) {
    if (b.flag <= 0 || b.aux <= 0 || b.aux >= 3) continue;
    if (PastSide(b)) {
      b.angle = kPi - b.angle;
      b.aux -= 1;
    }
    if (b.aux > 0 && b.aux < 3 && PastTopOrBottom(b)) {
      b.angle = 2 * kPi - b.angle;
      b.aux -= 1;
    }
  }
}

void Fountain(const Bank& e) {
  if (BossShot.phase >= 110 && BossShot.phase < 170) {
    while (TimerDue(BossShot.d3, e.fountainInterval)) {
      const int n = BossShot.i1;
      Fan({.kind = 6, .colour = 0, .policy = 2, .sound = kSeEnemyShot0, .aux = kFountain, .delay = 10,
           .angle = kPi / 2, .spread = (BossShot.phase - 110) * 2 * kPi / 60, .cx = Boss.x,
           .cy = Boss.y, .radius = (n % 3) * 10.0, .speed = (n % 4) * 0.5 + 0.7,
           .vy = (n % 3) * 0.3, .count = 2});
      ++BossShot.i1;
    }
  }
  // The drops gather a falling speed and their headings drift toward straight down.
  for (Bullet& b : BossShot.bullets) {
    if (b.flag <= 0 || b.aux != kFountain) continue;
    b.vy = std::min(b.vy + 0.025 * GameSpeed, 2.5);
    b.speed = std::max(b.speed - 0.01 * GameSpeed, 1.0);
    b.angle = (59 * b.angle + kPi / 2) / 60;
  }
}

void BouncingFans() {
  if (BossShot.phase < 60) {
    while (TimerDue(BossShot.d4, 1))
      Fan({.kind = 1, .colour = 10, .policy = 2, .sound = kSeEnemyShot0, .aux = kBounceOnce, .delay = 10,
           .angle = Aim() + BossShot.phase * kPi / 15, .spread = 3 * kPi / 2, .cx = Boss.x,
           .cy = Boss.y, .radius = std::min(Dist(), 25.0),
           .speed = (BossShot.i2 % 3) * 0.25 + 2, .count = 4});
  }
  for (Bullet& b : BossShot.bullets) {
    if (b.flag <= 0 || b.aux != kBounceOnce) continue;
    if (PastSide(b)) {
      b.angle = kPi - b.angle;
      b.aux = 0;
    } else if (PastTopOrBottom(b)) {
      b.angle = 2 * kPi - b.angle;
      b.aux = 0;
    }
  }
}

void BankShots(const Bank& e) {
  SetPeriod(300);
  if (AtPhase(0)) {
    TimerStart(BossShot.d1, 4);
    BossShot.i1 = PfRand(2);
    if (e.bouncingFans) {
      TimerStart(BossShot.d4, 1);
      BossShot.i2 = BossShot.tick;
    }
  }
  if (AtPhase(100)) BossWander(60, 292, 95, 348, 105, 25);
  while (TimerDue(BossShot.d1, 4)) {
    // The pair opens 120 degrees either side of straight down at the cycle's ends and
    // closes to 75 at its middle.
    const double u = BossShot.phase < 150 ? 15 - BossShot.phase / 10 : BossShot.phase / 10 - 15;
    const double b = (0.2 * u * u + 75) * kPi / 180;
    const double radius = std::min(Dist(), 30.0) - 5;
    for (const double a : {kPi / 2 - b, kPi / 2 + b})
      Fan({.kind = 2, .colour = 12, .policy = 0, .sound = kSeEnemyShot1, .delay = 10, .angle = a,
           .spread = 2 * kPi / 3, .cx = Boss.x, .cy = Boss.y, .radius = radius, .speed = 5,
           .count = 5});
  }
  if (AtPhase(110)) {
    TimerStart(BossShot.d2, 5);
    if (e.fountain) TimerStart(BossShot.d3, e.fountainOffset);
  }
  if (BossShot.phase >= 110 && BossShot.phase <= 135) {
    while (TimerDue(BossShot.d2, 5)) {
      // Mirror images of the player in the left and right edges (x = 162, 478) and,
      // for the double bounce, in the bottom or top edge as well.
      const double px = Ch.x, py = Ch.y;
      BankGroup(e, 6, 1, 324 - px, py);
      BankGroup(e, 6, 1, 956 - px, py);
      if (e.bottomTop) {
        const double y = Boss.y <= py ? 928 - py : 32 - py;
        BankGroup(e, 7, 2, 324 - px, y);
        BankGroup(e, 7, 2, 956 - px, y);
      }
    }
  }
  Bounce();
  if (e.fountain) Fountain(e);
  if (e.bouncingFans) BouncingFans();
}

}  // namespace

void BossPattern6() { BankShots(kBank[0]); }
void BossPattern7() { BankShots(kBank[1]); }
void BossPattern8() { BankShots(kBank[2]); }
