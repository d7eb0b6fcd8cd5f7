// The stage-0 boss's last attack, a different pattern on each difficulty: marker fans,
// accelerating rings and curved shots (39); sheaves of curved lasers that drop
// bullets from their heads (40); curved lasers steered onto the player's old place
// that fire from wherever their trails pass it (41). Counts grow with the health
// already taken and with the cycle.
#include <algorithm>
#include <cmath>

#include "boss/curved_shot.h"
#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

// Entry 39: the colour of the last curved shot, so that two in a row rarely match.
int lastColour = -1;

// Entry 41: the point the lasers of a cycle are steered onto, and each curved-laser
// record's steering offset (indexed like the pool, set when the record is filled).
double targetX, targetY;
double steerOffset[kCurvedLaserCount];

bool InsideField(double x, double y) { return x > 162 && x < 478 && y > 16 && y < 464; }

void FadeInMarkers() {
  const double time = BossShot.time;
  if (time < 120)
    BossMarker[0].alpha = BossMarker[1].alpha = static_cast<int>(std::trunc(time)) * 255 / 120;
  if (AtTime(120)) BossMarker[0].alpha = BossMarker[1].alpha = 255;
}

}  // namespace

void BossPattern39() {
  SetPeriod(240);
  const double phase = BossShot.phase, time = BossShot.time;
  if (AtTime(0)) {
    MarkerOn(0, 0, 0, 0);
    MarkerOn(1, 0, 0, 0);
    TimerStart(BossShot.d1, 4);
    lastColour = -1;
  }
  FadeInMarkers();
  const double bob = 10 * std::sin(time * kPi / 90);
  for (int m = 0; m < 2; ++m) {
    BossMarker[m].angle = time * kPi / 90;
    BossMarker[m].x = Boss.x + (m == 0 ? -50 : 50);
    BossMarker[m].y = Boss.y + bob;
  }
  while (TimerDue(BossShot.d1, 5)) {
    for (int m = 0; m < 2; ++m) {
      const BossMarkerRecord& k = BossMarker[m];
      Fan({.kind = 0, .colour = 4, .policy = 0, .sound = kSeEnemyShot0, .additive = 1, .delay = 10,
           .angle = AimFrom(k.x, k.y), .spread = std::sin(phase * kPi / 120) * kPi / 3 + kPi / 2,
           .cx = k.x, .cy = k.y, .speed = 4, .count = 4});
    }
  }
  if (EvenTick()) {
    if (AtPhase(60)) TimerStart(BossShot.d2, 3);
    if (phase >= 60 && phase < 63) {
      while (TimerDue(BossShot.d2, 3)) {
        const int n = std::max(static_cast<int>(std::trunc(HpLost() * 8)), BossShot.tick);
        const int count = 2 * n + 7;
        Fan({.kind = 3, .colour = 2, .policy = 2, .sound = kSeEnemyShot2, .additive = 1, .delay = 10,
             .angle = Aim(), .spread = 2 * kPi - 2 * kPi / count, .cx = Boss.x, .cy = Boss.y,
             .speed = 1.5, .accel = 0.05, .count = count});
      }
    }
  } else {
    const int n = std::max(static_cast<int>(std::trunc(HpLost() * 4)), BossShot.tick / 2);
    const double interval = std::max(5 - n, 2);
    if (AtPhase(40)) TimerStart(BossShot.d2, interval);
    if (phase >= 40 && phase < 60) {
      while (TimerDue(BossShot.d2, interval)) {
        // One redraw only: the same colour twice in a row stays possible.
        int colour = PfRand(11);
        if (colour == lastColour) colour = PfRand(11);
        lastColour = colour;
        CurvedShotAtPlayer(colour, 0, kPi / 3, 1.5);
      }
    }
  }
  if (AtPhase(30)) BossWander(60, 232, 80, 408, 120, 60);
}

void BossPattern40() {
  SetPeriod(300);
  const double phase = BossShot.phase;
  if (AtTime(0)) BossShot.i1 = 0;
  if (AtPhase(0)) {
    const int n = std::max(static_cast<int>(std::trunc(HpLost() * 7)), BossShot.tick);
    const double e = std::hypot(320 - Boss.x, 240 - Boss.y) / 5;
    const double aim = Aim();
    for (int s = 0; s < 2; ++s) {
      const double v = aim + s * kPi;
      const double wx = Boss.x + e * std::cos(v), wy = Boss.y + e * std::sin(v);
      for (int j = 0; j <= n + 7; ++j) {
        CurvedLaserRecord* c = ClaimCurvedLaser();
        if (c == nullptr) continue;
        StartCurvedLaserAtBoss(*c, 1, BossShot.i1 % 12);
        BossShot.i1 += 1;
        c->p0x = Boss.x;
        c->p0y = Boss.y;
        c->p3x = wx;
        c->p3y = wy;
        c->pathFrames = static_cast<int32_t>(std::trunc(e / 1.5 + 1));
        const double b = v + j * (4 * kPi / 5) / (n + 7) - 2 * kPi / 5;
        c->p1x = Boss.x + (e / 2) * std::cos(b);
        c->p1y = Boss.y + (e / 2) * std::sin(b);
        c->p2x = wx + (e / 2) * std::cos(2 * v + kPi - b);
        c->p2y = wy + (e / 2) * std::sin(2 * v + kPi - b);
      }
    }
  }
  if (AtPhase(5)) TimerStart(BossShot.d1, 30);
  if (phase >= 5) {
    const double side = EvenTick() ? -kPi / 2 : kPi / 2;
    while (TimerDue(BossShot.d1, 30)) {
      for (const CurvedLaserRecord& c : CurvedLaser) {
        if (c.state <= 1 || !InsideField(c.x, c.y)) continue;
        Fan({.kind = 0, .colour = 2, .policy = 0, .sound = kSeEnemyShot2, .delay = 45,
             .angle = std::atan2(c.y - c.trailY[0], c.x - c.trailX[0]) + side, .cx = c.x,
             .cy = c.y, .speed = 0, .accel = 1.0 / 60, .changeUntil = 150, .count = 1});
      }
    }
  }
  if (AtPhase(180)) BossWander(60, 232, 80, 408, 120, 60);
}

namespace {

// Entry 41, phase 0: the lasers of a cycle, j = -n-3 .. n+3. The middle claim (j = 0)
// is left empty: it still counts as fired, and k counts it, so the colours alternate
// across the gap as they would without it.
void LaunchSteered() {
  targetX = Ch.x;
  targetY = Ch.y;
  const int n = std::max(static_cast<int>(std::trunc(HpLost() * 4)), BossShot.tick / 2);
  int k = 0;
  for (int j = -n - 3; j <= n + 3; ++j, ++k) {
    const int index = CurvedLaserNew();
    CurvedLaserRecord* c = CurvedLaserAt(index);
    if (c == nullptr || j == 0) continue;
    StartCurvedLaserAtBoss(*c, 0, 12 * ((BossShot.tick + k) % 2));
    c->keep = 1;
    c->steer = 1;
    c->speed = 4;
    steerOffset[index] = j * 0.7 / (n + 3) + (j < 0 ? -0.3 : 0.3);
  }
}

}  // namespace

void BossPattern41() {
  SetPeriod(270);
  const double phase = BossShot.phase;
  if (AtPhase(0)) {
    TimerStart(BossShot.d1, 5);
    BossShot.i1 = 0;
    LaunchSteered();
  }
  for (int s = 0; s < kCurvedLaserCount; ++s) {
    CurvedLaserRecord& c = CurvedLaser[s];
    if (c.state <= 1) continue;
    if (c.steer != 0)
      c.angle = std::atan2(targetY - c.y, targetX - c.x) +
                steerOffset[s] * (kPi / 2) * (90 - phase) / 90;
    if (std::hypot(c.x - targetX, c.y - targetY) < 20) c.steer = 0;
  }
  while (TimerDue(BossShot.d1, 8)) {
    for (const CurvedLaserRecord& c : CurvedLaser) {
      if (c.state <= 1) continue;
      // Ties go to the lowest index: only a strictly nearer point replaces the best.
      int best = 0;
      double bestD2 = 0;
      for (int i = 0; i < kTrailPoints; i += 4) {
        const double dx = c.trailX[i] - targetX, dy = c.trailY[i] - targetY;
        const double d2 = dx * dx + dy * dy;
        if (i == 0 || d2 < bestD2) {
          best = i;
          bestD2 = d2;
        }
      }
      if (!(std::sqrt(bestD2) < 30)) continue;
      BossShot.i1 += 1;
      const int g = BossShot.i1;
      const int r = g % 2;
      Fan({.kind = 5 * r, .colour = 0, .policy = 2 * r, .sound = kSeEnemyShot3, .additive = 1,
           .delay = g % 7 + 14, .angle = std::atan2(Ch.y - targetY, Ch.x - targetX),
           .spread = g * 0.38785094135818515 + kPi / 2, .cx = c.trailX[best],
           .cy = c.trailY[best], .radius = (3 * g % 17) * 2 - 16.0,
           .speed = (g % 13 + 7) * 0.1, .accel = 1.0 / 120, .changeUntil = 120, .grace = 30,
           .count = r + 3});
    }
  }
  if (AtPhase(180)) BossWander(60, 232, 80, 408, 120, 60);
}
