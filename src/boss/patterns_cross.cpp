// The stage-0 boss's third attack (entries 27, 28, 29): a laser bar (27) or cross
// (28, 29) pinned where the player stood when the cycle began, with markers riding
// its arms level with the player and firing from there; curved shots (28) and a
// rain of slow bullets (29) besides.
#include <cmath>

#include "boss/curved_shot.h"
#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/geometry.h"
#include "core/random.h"

namespace {

// The lasers made at the cycle's start, in the order of their angles; -1 where the
// claim failed (and for the arms entry 27 does not have).
int crossLaser[4] = {-1, -1, -1, -1};

struct CrossPlan {
  int entry;
  int arms;     // 2: a vertical bar, 4: a cross
  int markers;  // one per bar
};

// A laser of the cross that still exists. A failed claim is skipped, and so is a slot
// the update has freed meanwhile, so that the pattern never revives a record it no
// longer owns.
LaserRecord* Arm(int j) {
  LaserRecord* l = LaserAt(crossLaser[j]);
  return l != nullptr && l->state > 0 ? l : nullptr;
}

void MakeCross(const CrossPlan& p) {
  const double angles[4] = {0, kPi / 2, kPi, 3 * kPi / 2};
  const int colours[4] = {7, 7, 7, 1};
  for (int& c : crossLaser) c = -1;
  for (int j = 0; j < p.arms; ++j) {
    // The bar of entry 27 is the cross's vertical pair: down in colour 7, up in 1.
    const int a = p.arms == 2 ? 1 + 2 * j : j;
    crossLaser[j] = LaserNew();
    LaserRecord* l = LaserAt(crossLaser[j]);
    if (l == nullptr) continue;
    l->state = 1;
    l->kind = 2;
    l->colour = colours[a];
    l->width = 2;
    l->length = 640;
    l->speed = 0;
    l->keep = 1;
    l->angle = angles[a];
    l->x = Ch.x;
    l->y = Ch.y;
    RequestSound(kSeLaserWarn90);
  }
  for (int m = 0; m < p.markers; ++m) MarkerOn(m, 0, 0, 0);
}

void SetMarkerAlpha(const CrossPlan& p, int alpha) {
  for (int m = 0; m < p.markers; ++m) BossMarker[m].alpha = alpha;
}

// Marker m on the point of its bar nearest to the player. The tips are those of the
// last laser update; before the first one both are 0, a segment of length 0, and the
// marker sits on its first end (it is invisible then).
void RideBar(int m, int from, int to) {
  const LaserRecord* a = LaserAt(crossLaser[from]);
  const LaserRecord* b = LaserAt(crossLaser[to]);
  if (a == nullptr || b == nullptr) return;
  const GeoPoint q = SegmentNearest(a->tipX, a->tipY, b->tipX, b->tipY, Ch.x, Ch.y);
  BossMarker[m].x = q.x;
  BossMarker[m].y = q.y;
}

void CrossLife(const CrossPlan& p, double phase) {
  if (AtPhase(0)) MakeCross(p);
  if (phase < 90) SetMarkerAlpha(p, static_cast<int>(std::trunc(phase)) * 255 / 120);
  if (phase >= 80 && phase < 90)
    for (int j = 0; j < p.arms; ++j)
      if (LaserRecord* l = Arm(j)) l->width = (phase - 80) * 0.5 + 2;
  if (AtPhase(90)) {
    for (int j = 0; j < p.arms; ++j)
      if (LaserRecord* l = Arm(j)) {
        l->width = 7;
        l->state = 2;
      }
    SetMarkerAlpha(p, 255);
    RequestSound(kSeLaser1);
  }
  if (phase >= 150 && phase < 210) {
    for (int j = 0; j < p.arms; ++j)
      if (LaserRecord* l = Arm(j)) l->width = 7 - (phase - 150) * 7 / 60;
    // The dividend is negative after phase 150 and the division truncates toward
    // zero, so the fade runs 255, 251, ..., 5 and the switch-off at 210 ends it.
    SetMarkerAlpha(p, (38250 - static_cast<int>(std::trunc(phase)) * 255) / 60 + 255);
  }
  if (AtPhase(180))
    for (int j = 0; j < p.arms; ++j)
      if (LaserRecord* l = Arm(j)) l->state = 1;
  if (AtPhase(210)) {
    for (int j = 0; j < p.arms; ++j)
      if (LaserRecord* l = Arm(j)) l->state = 0;
    for (int& c : crossLaser) c = -1;
    for (int m = 0; m < p.markers; ++m) BossMarker[m].flag = 0;
  }
  if (phase < 210) {
    for (int m = 0; m < p.markers; ++m) BossMarker[m].angle = BossShot.time * kPi / 90;
    if (p.arms == 2) {
      RideBar(0, 0, 1);
    } else {
      RideBar(0, 0, 2);
      RideBar(1, 1, 3);
    }
  }
}

// Entry 27: single bullets from the marker that launch at the player, and a braking
// ring from the boss.
void BarShots(double phase) {
  if (AtPhase(90)) {
    TimerStart(BossShot.d1, 60);
    TimerStart(BossShot.d2, 60);
  }
  if (!(phase >= 90 && phase < 150)) return;
  const BossMarkerRecord& m = BossMarker[0];
  while (TimerDue(BossShot.d1, 60)) {
    const double b = AimFrom(m.x, m.y);
    const int colours[3] = {4, 5, 6};
    const int delays[3] = {10, 20, 30};
    const double accels[3] = {3.0 / 60, 2.0 / 60, 1.0 / 60};
    for (int k = 0; k < 3; ++k)
      Fan({.kind = 6, .colour = colours[k], .policy = 0, .sound = kSeEnemyShot0, .delay = delays[k],
           .angle = b, .cx = m.x, .cy = m.y, .speed = 0, .accel = accels[k],
           .changeUntil = 60, .count = 1});
  }
  while (TimerDue(BossShot.d2, 60))
    Fan({.kind = 0, .colour = 8, .policy = 2, .sound = kSeEnemyShot0, .delay = 10,
         .angle = RandSpread(kPi), .spread = 2 * kPi * 12 / 13, .cx = Boss.x, .cy = Boss.y,
         .speed = 5, .accel = -0.2, .changeUntil = 20, .count = 13});
}

// Entry 28: slowly waking fans from both markers, then curved shots.
void CrossCurves(double phase) {
  if (AtPhase(90)) TimerStart(BossShot.d1, 60);
  if (phase >= 90 && phase < 150) {
    while (TimerDue(BossShot.d1, 60)) {
      const int colours[2] = {6, 8};
      for (int m = 0; m < 2; ++m)
        Fan({.kind = 0, .colour = colours[m], .policy = 2, .sound = kSeEnemyShot0, .delay = 10,
             .angle = RandSpread(kPi), .spread = 2 * kPi * 10 / 11, .cx = BossMarker[m].x,
             .cy = BossMarker[m].y, .speed = 0, .accel = 0.025, .changeUntil = 80,
             .count = 7});
    }
  }
  if (AtPhase(150)) TimerStart(BossShot.d2, 60);
  if (phase >= 150 && phase < 210)
    while (TimerDue(BossShot.d2, 60))
      for (int k = 0; k < 8; ++k) CurvedShotAtPlayer(3, 30, 2 * kPi / 5, 1);
}

// Entry 29, every call: slow bullets falling from the top in three columns in turn.
// The counter moves on even when the pool is full, so the columns keep their order.
void Rain() {
  while (TimerDue(BossShot.d3, 5)) {
    const int n = BossShot.i1;
    BossShot.i1 += 1;
    Bullet* b = BossBullet(2);
    if (b == nullptr) continue;
    b->kind = 5;
    b->colour = 12;
    b->flag = 2;
    b->speed = 1;
    b->additive = 1;
    b->startSound = kSeNone;
    b->grace = 60;
    b->x = 162 + (n % 3) * 316.0 / 3 + U(0, 316.0 / 3);
    b->y = 6;
    b->angle = kPi / 2 + (kPi / 18) * std::sin(n * 6 * 2 * kPi / 34);
  }
}

// Entry 29: rings from both markers and a widening pair from the boss, all of which
// slow down and sink until they fall at speed 3.
void CrossRings(double phase) {
  if (AtPhase(90)) {
    TimerStart(BossShot.d1, 65);
    TimerStart(BossShot.d2, 10);
  }
  if (phase >= 90 && phase < 150) {
    while (TimerDue(BossShot.d1, 65)) {
      const int colours[2] = {6, 8};
      for (int m = 0; m < 2; ++m)
        Fan({.kind = 0, .colour = colours[m], .policy = 0, .sound = kSeEnemyShot0, .aux = 2,
             .delay = 10, .angle = RandSpread(kPi), .spread = 2 * kPi * 12 / 13,
             .cx = BossMarker[m].x, .cy = BossMarker[m].y, .speed = 1.5, .grace = 60,
             .count = 13});
    }
    while (TimerDue(BossShot.d2, 4))
      Fan({.kind = 0, .colour = 7, .policy = 0, .sound = kSeEnemyShot0, .aux = 2, .delay = 10,
           .angle = kPi / 2, .spread = (phase - 90) * 2 * kPi / 30, .cx = Boss.x,
           .cy = Boss.y, .speed = 2, .grace = 60, .count = 2});
  }
  for (Bullet& b : BossShot.bullets) {
    if (b.flag < 2 || b.aux < 1) continue;
    b.speed = b.speed * 0.99;
    if (b.aux == 2) {
      b.vy += GameSpeed / 60;
      if (b.vy >= 3) {
        b.vy = 3;
        b.aux = 1;
      }
    }
  }
}

void Cross(const CrossPlan& p) {
  SetPeriod(270);
  const double phase = BossShot.phase;
  if (p.entry == 29) Rain();
  CrossLife(p, phase);
  if (p.entry == 27) BarShots(phase);
  if (p.entry == 28) CrossCurves(phase);
  if (p.entry == 29) CrossRings(phase);
  if (AtPhase(215)) BossWander(60, 222, 80, 418, 120, 60);
}

}  // namespace

void BossPattern27() { Cross({27, 2, 1}); }
void BossPattern28() { Cross({28, 4, 2}); }
void BossPattern29() { Cross({29, 4, 2}); }
