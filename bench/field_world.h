// The pieces of a full field that the hit and update benchmarks build alike: points
// of the field away from the player, a moving bullet, a laser in the upper half and a
// curved laser's trail. Every value comes from PfRand in a fixed order, so a world
// is the same on every run and every build.
#pragma once

#include <cmath>

#include "boss/laser.h"
#include "core/angles.h"
#include "platform/platform.h"
#include "stage/shot.h"

namespace field_world {

inline double Unit() { return PfRand(10000) / 10000.0; }

// A point of the field at least 40 from the player at (320, 364).
inline void FieldPoint(double& x, double& y) {
  do {
    x = 162 + 316 * Unit();
    y = 16 + 448 * Unit();
  } while (std::hypot(x - 320, y - 364) < 40);
}

// A bullet of every kind and colour in turn, anywhere on the field, moving at
// speedMin + speedRange * (0..1).
inline void MovingBullet(Bullet& b, int i, double speedMin, double speedRange) {
  b = Bullet{};
  b.flag = 2;
  b.kind = i % kBulletKindCount;
  b.colour = i % 13;
  FieldPoint(b.x, b.y);
  b.angle = Unit() * 2 * kPi;
  b.speed = speedMin + speedRange * Unit();
  b.age = b.moveAge = 1 + 100 * Unit();
}

// A straight laser of slot s in the upper half, away from the player.
inline void UpperLaser(LaserRecord& l, int s) {
  l = LaserRecord{};
  l.state = 2;
  l.kind = s % kLaserKindCount;
  l.age = 10;
  l.x = 162 + 316 * Unit();
  l.y = 16 + 200 * Unit();
  l.angle = Unit() * kPi;
  l.length = 20 + 80 * Unit();
  l.width = 1 + 6 * Unit();
}

// A curved laser whose trail bends gently from a point in the upper part; returns
// the heading it started along.
inline double BentCurvedLaser(CurvedLaserRecord& l, double speed) {
  l = CurvedLaserRecord{};
  l.state = 2;
  l.age = 10;
  l.halfWidth = 8;
  double x = 162 + 316 * Unit(), y = 16 + 150 * Unit(), a = Unit() * 2 * kPi;
  const double start = a;
  for (int i = 0; i < kTrailPoints; ++i) {
    l.trailX[i] = x;
    l.trailY[i] = y;
    x += std::cos(a) * 2;
    y += std::sin(a) * 2;
    a += 0.02;
  }
  l.x = l.trailX[0];
  l.y = l.trailY[0];
  l.speed = speed;
  return start;
}

}  // namespace field_world
