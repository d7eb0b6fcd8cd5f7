// The stage-42 boss's fifth attack on Easy (entry 12): rows of still bullets that
// fall as a curtain with a gap around the boss, aimed sweeps of chains, fountains of
// drops, and aimed rings whenever the player rises level with the boss.
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/random.h"

namespace {

// The ends of the row being laid.
double RowX0, RowY0, RowX1, RowY1;

// Aux 1 marks the fountain drops.
enum : int { kDrop = 1 };

// Each half cycle begins a new row: i3 counts the rows (every third has the other
// colour), i2 the points laid on this one, and the three volley timers restart.
void StartRow(double x0, double y0, double x1, double y1) {
  BossShot.i3 += 1;
  BossShot.i2 = 0;
  TimerStart(BossShot.d1, 1);
  TimerStart(BossShot.d2, 1);
  TimerStart(BossShot.d3, 1);
  RowX0 = x0;
  RowY0 = y0;
  RowX1 = x1;
  RowY1 = y1;
}

// The row is cut into 40 L points so it fills the 40 frames of its window at every
// fire speed level; points within 25 pixels of the boss stay empty but are counted.
void LayRow() {
  while (TimerDue(BossShot.d1, 1)) {
    const double s = (BossShot.i2 + 0.5) / (40 * FireFactor());
    const double x = RowX0 + s * (RowX1 - RowX0), y = RowY0 + s * (RowY1 - RowY0);
    if (x < Boss.x - 25 || x > Boss.x + 25) {
      if (Bullet* b = BossBullet(0)) {
        b->kind = 4;
        b->flag = 1;
        b->speed = 0;
        b->angle = 0;
        b->additive = 1;
        b->delay = 20;
        b->startSound = kSeEnemyShot0;
        b->x = x;
        b->y = y;
        if (BossShot.i3 % 3 != 0) {
          b->colour = 12;
          b->vy = 2;
        } else {
          b->colour = 9;
          b->vy = 2 + RandSpread(0.1);
        }
      }
    }
    BossShot.i2 += 1;
  }
}

void AimedSweep(double turn) {
  while (TimerDue(BossShot.d2, 3)) {
    Bullet* b = BossBullet(1);
    if (!b) continue;
    b->kind = 2;
    b->colour = 12;
    b->flag = 1;
    b->speed = 2.5;
    b->x = Boss.x;
    b->y = Boss.y;
    b->angle = Aim() + turn;
    b->delay = 10;
    b->startSound = kSeEnemyShot1;
  }
}

void Fountains() {
  while (TimerDue(BossShot.d4, 300)) {
    for (int i = 0; i < 24; ++i) {
      Bullet* b = BossBullet(2);
      if (!b) continue;
      b->kind = 6;
      b->colour = 0;
      b->flag = 1;
      b->speed = 0;
      b->angle = 0;
      b->x = Boss.x;
      b->y = Boss.y;
      b->vx = 1.4 * std::cos(RandSpread(kPi / 48) + i * kPi / 24);
      b->vy = -1.5;
      b->aux = kDrop;
      b->delay = 10;
      b->startSound = kSeEnemyShot0;
      b->grace = 90;
    }
  }
}

// Rings straight at the player while it is level with the boss or above it. d3 is
// restarted only with each row, so the volleys owed since then all come at once.
void LevelRings() {
  if (Boss.y < Ch.y) return;
  while (TimerDue(BossShot.d3, 1)) {
    Bullet* b = BossBullet(0);
    if (!b) continue;
    b->kind = 3;
    b->colour = 0;
    b->flag = 1;
    b->speed = 6;
    b->x = Boss.x;
    b->y = Boss.y;
    b->angle = Aim() + RandSpread(kPi / 10);
    b->additive = 1;
    b->delay = 5;
    b->startSound = kSeEnemyShot0;
  }
}

}  // namespace

void BossPattern12() {
  SetPeriod(120);
  const double phase = BossShot.phase;
  if (AtTime(0)) {
    BossShot.i3 = 0;
    TimerStart(BossShot.d4, 180);
  }
  if (AtPhase(0)) StartRow(157, Boss.y - 50, 483, Boss.y);
  if (AtPhase(60)) StartRow(483, Boss.y - 50, 157, Boss.y);
  if (phase < 40 || (phase >= 60 && phase < 100)) LayRow();
  if (phase < 30) AimedSweep((phase - 15) * kPi / 60);
  if (phase >= 60 && phase < 90) AimedSweep(-(phase - 75) * kPi / 60);
  Fountains();
  LevelRings();
  // Drops gather speed downward (per call, whatever the world speed) and point their
  // image along their fall.
  for (Bullet& b : BossShot.bullets)
    if (b.flag > 1 && b.aux == kDrop && b.vy < 3) {
      b.vy += 0.04;
      b.angle = std::atan2(b.vy, b.vx);
    }
  if (AtPhase(40) || AtPhase(100)) BossWander(19, 242, 90, 398, 110, 50 + PfRand(10));
}
