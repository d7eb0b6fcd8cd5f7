// The stage-42 boss's opening attack (entries 0, 1, 2 for Easy, Normal, Hard): fans
// of single bullets that swing to and fro across the player.
#include <algorithm>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

struct SwingFan {
  int count;
  double step;  // angle between neighbouring bullets of the fan
  double speed[7];
  int colour[7];
};
constexpr SwingFan kSwing[3] = {
    {3, kPi / 4, {2, 2.5, 2}, {1, 0, 2}},
    {5, kPi / 4, {2, 2, 2.5, 2, 2}, {1, 1, 0, 2, 2}},
    {7, kPi / 8, {1.5, 2, 2, 2.5, 2, 2, 1.5}, {3, 1, 1, 0, 2, 2, 3}},
};

void SwingingFans(const SwingFan& f) {
  SetPeriod(330);
  if (AtPhase(0)) TimerStart(BossShot.d1, 1);
  if (BossShot.phase < 240) {
    while (TimerDue(BossShot.d1, 1)) {
      // A triangle wave of 80 units between 0 and 40 swings the fan; odd cycles start
      // it half a swing later so the first volley comes from the other side. Every
      // volley of one call reads the clock of the call's start.
      double r = BossShot.scaledTime + (EvenTick() ? 0 : 40);
      while (r > 80) r -= 80;
      const double w = r <= 40 ? r : 80 - r;
      const double v = Aim() + (w - 20) * kPi / 40;
      // Bullets set off from a little short of the player when the player is close.
      const double radius = std::min(Dist(), 30.0) - 5;
      for (int i = 0; i < f.count; ++i)
        Fan({.kind = 1, .colour = f.colour[i], .policy = 0, .sound = kSeEnemyShot0, .delay = 10,
             .angle = v + (i - (f.count - 1) / 2.0) * f.step, .cx = Boss.x, .cy = Boss.y,
             .radius = radius, .speed = f.speed[i], .count = 1});
    }
  }
}

}  // namespace

void BossPattern0() { SwingingFans(kSwing[0]); }
void BossPattern1() { SwingingFans(kSwing[1]); }
void BossPattern2() { SwingingFans(kSwing[2]); }
