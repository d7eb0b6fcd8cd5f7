// The stage-0 boss's opening attack (entries 18, 19, 20): rings fired at the player
// in three layers, two of them turning, the turn reversed in the second half of
// every cycle so that the layers cross.
#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

// The aim taken when a half cycle starts: the rings of that half all open on it, so
// they keep pointing where the player was rather than following.
double ringAim;

struct RingPlan {
  double window;  // phases of each half that fire
  int count;      // bullets per ring
  double spread;
};

void TurningRings(const RingPlan& p) {
  SetPeriod(240);
  const double phase = BossShot.phase;
  if (AtPhase(0) || AtPhase(120)) {
    TimerStart(BossShot.d1, 10);
    ringAim = Aim();
  }
  double side = 0;
  if (phase < p.window)
    side = 1;
  else if (phase >= 120 && phase < 120 + p.window)
    side = -1;
  if (side != 0) {
    while (TimerDue(BossShot.d1, 10)) {
      const int colours[3] = {6, 5, 4};
      const double turns[3] = {0, side * kPi / 540, side * kPi / 270};
      for (int layer = 0; layer < 3; ++layer)
        Fan({.kind = 0, .colour = colours[layer], .policy = 0, .sound = kSeEnemyShot0, .delay = 10,
             .angle = ringAim, .spread = p.spread, .cx = Boss.x, .cy = Boss.y, .speed = 3,
             .turn = turns[layer], .count = p.count});
    }
  }
  if (AtPhase(120)) BossWander(60, 222, 80, 418, 120, 60);
}

}  // namespace

void BossPattern18() { TurningRings({30, 5, 2 * kPi * 6 / 7}); }
void BossPattern19() { TurningRings({60, 11, 2 * kPi * 12 / 13}); }
void BossPattern20() { TurningRings({60, 25, 2 * kPi * 24 / 25}); }
