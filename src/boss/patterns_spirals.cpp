// The stage-0 boss's fourth attack (entries 30, 31, 32): spirals of fans that wind one
// way and the other. Each cycle turns the start by G, so the crossings of one cycle
// do not fall where those of the last one did.
#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

constexpr double kG = 0.7606761873098773;

void SpiralPair(int count, int policy) {
  const double t = BossShot.time * kPi / 40;
  const double start = BossShot.tick * kG;
  Fan({.kind = 6, .colour = 8, .policy = policy, .sound = kSeEnemyShot0, .delay = 10,
       .angle = t + start, .spread = 4 * kPi / 3, .cx = Boss.x, .cy = Boss.y, .speed = 3,
       .count = count});
  Fan({.kind = 6, .colour = 7, .policy = policy, .sound = kSeEnemyShot0, .delay = 10,
       .angle = -t - start, .spread = 4 * kPi / 3, .cx = Boss.x, .cy = Boss.y, .speed = 3,
       .count = count});
}

}  // namespace

void BossPattern30() {
  SetPeriod(240);
  if (AtPhase(0)) TimerStart(BossShot.d1, 6);
  if (BossShot.phase < 180) {
    const double s = EvenTick() ? -1 : 1;
    while (TimerDue(BossShot.d1, 6))
      Fan({.kind = 6, .colour = 8, .policy = 0, .sound = kSeEnemyShot0, .delay = 10,
           .angle = BossShot.tick * kG + BossShot.time * kPi / 40 * s, .spread = 2 * kPi / 3,
           .cx = Boss.x, .cy = Boss.y, .speed = 3, .count = 5});
  }
  if (AtPhase(120)) BossWander(60, 222, 80, 418, 120, 60);
}

void BossPattern31() {
  SetPeriod(240);
  if (AtPhase(0)) TimerStart(BossShot.d1, 5);
  if (BossShot.phase < 180)
    while (TimerDue(BossShot.d1, 5)) SpiralPair(7, 0);
  if (AtPhase(60) || AtPhase(150)) BossWander(60, 222, 80, 418, 120, 60);
}

// As 31, denser, with a slow ring between the spirals that alternates between two
// kinds and sizes.
void BossPattern32() {
  SetPeriod(240);
  if (AtPhase(0)) {
    TimerStart(BossShot.d1, 5);
    BossShot.i1 = 0;
  }
  if (BossShot.phase < 180) {
    while (TimerDue(BossShot.d1, 5)) {
      SpiralPair(9, 2);
      const int r = BossShot.i1 % 2;
      Fan({.kind = 5 * r, .colour = 6, .policy = r, .sound = kSeNone, .delay = 0,
           .angle = BossShot.time * kPi / 120, .spread = 2 * kPi * 8 / 9, .cx = Boss.x,
           .cy = Boss.y, .speed = 2, .count = 7 + r});
      BossShot.i1 += 1;
    }
  }
  if (AtPhase(60) || AtPhase(150)) BossWander(60, 222, 80, 418, 120, 60);
}
