// The stage-42 boss's fifth attack (entries 42, 43, 44): fast fans that wind around
// the aim, one way on even cycles and back on odd ones, so the player sees a double
// spiral that always opens toward them.
#include <algorithm>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

void DoubleSpiral(bool restartEachCycle, double spread, int count) {
  SetPeriod(180);
  if (restartEachCycle ? AtPhase(0) : AtTime(0)) TimerStart(BossShot.d1, 2);
  const double aim = Aim();
  const double radius = std::min(Dist(), 25.0);
  const double phase = BossShot.phase;
  const double winding = EvenTick() ? 1 : -1;
  while (TimerDue(BossShot.d1, 2))
    Fan({.kind = 2, .colour = 12, .policy = 2, .sound = kSeEnemyShot1, .delay = 10,
         .angle = aim + phase * 2 * kPi / 140 * winding, .spread = spread, .cx = Boss.x,
         .cy = Boss.y, .radius = radius, .speed = 5, .count = count});
  if (AtPhase(90)) BossWander(60, 242, 80, 398, 120, 60);
}

}  // namespace

void BossPattern42() { DoubleSpiral(false, kPi, 2); }
void BossPattern43() { DoubleSpiral(false, 4 * kPi / 3, 3); }
// The Hard version starts its timer anew at every cycle, so each spiral opens with a
// volley whatever the fire speed level left over from the cycle before.
void BossPattern44() { DoubleSpiral(true, 8 * kPi / 5, 5); }
