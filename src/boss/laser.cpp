// The boss's straight and curved lasers.
#include "boss/laser.h"

#include <cmath>
#include <cstring>

#include "core/angles.h"
#include "core/geometry.h"
#include "core/game_state.h"
#include "core/play_state.h"
#include "stage/stage.h"

LaserRecord Laser[kLaserCount];
int LasersClaimed = 0;
LaserKindRecord LaserKind[kLaserKindCount];
CurvedLaserRecord CurvedLaser[kCurvedLaserCount];
int CurvedLasersClaimed = 0;
CurvedLaserKindRecord CurvedLaserKind[kLaserKindCount];

void FillLaserKinds() {
  // Each row matches its image: the quad overhangs the segment by the image's rounded
  // ends, and the hit test spares those ends.
  LaserKind[0] = {0.359375, 2.0, 15, 0.5, 0.5, 0, 0, 2, 2};
  LaserKind[1] = {0.09259259259259259, 2.5, 15, 0.07407407407407407, 0.9259259259259259,
                  0, 0, 2, 2};
  LaserKind[2] = {0.052083333333333336, 2.0, 15, 0.052083333333333336, 0.9479166666666666,
                  0, 0, 2, 2};
  CurvedLaserKind[0] = {15, 47, 31, 31, 4, 0.5, 15};
  CurvedLaserKind[1] = {5, 57, 10, 52, 1, 0.4, 15};
  CurvedLaserKind[2] = {3, 59, 6, 56, 10, 0.5, 15};
}

int LaserNew() {
  for (int s = 0; s < kLaserCount; ++s) {
    if (Laser[s].state != 0) continue;
    Laser[s] = LaserRecord{};
    if (s >= LasersClaimed) LasersClaimed = s + 1;
    CountBulletCreated();
    return s;
  }
  return -1;
}

int CurvedLaserNew() {
  for (int s = 0; s < kCurvedLaserCount; ++s) {
    if (CurvedLaser[s].state != 0) continue;
    CurvedLaser[s] = CurvedLaserRecord{};
    if (s >= CurvedLasersClaimed) CurvedLasersClaimed = s + 1;
    CountBulletCreated();
    return s;
  }
  return -1;
}

LaserRecord* LaserAt(int index) {
  if (index < 0 || index >= kLaserCount || Laser[index].gone != 0) return nullptr;
  return &Laser[index];
}
CurvedLaserRecord* CurvedLaserAt(int index) {
  if (index < 0 || index >= kCurvedLaserCount || CurvedLaser[index].gone != 0) return nullptr;
  return &CurvedLaser[index];
}

void LaserRemove(LaserRecord& l) {
  l.state = 0;
  l.gone = 1;
}
void CurvedLaserRemove(CurvedLaserRecord& c) {
  c.state = 0;
  c.gone = 1;
}

namespace {

// The field's border, corner to corner around it.
constexpr double kBorder[4][4] = {
    {162, 16, 162, 464}, {162, 464, 478, 464}, {478, 464, 478, 16}, {478, 16, 162, 16}};

const LaserKindRecord& KindOf(const LaserRecord& l) {
  return LaserKind[l.kind >= 0 && l.kind < kLaserKindCount ? l.kind : 0];
}

void Sweep(LaserRecord& l) {
  l.angle = l.sweepBase + l.sweepSwing * std::sin(l.sweepStep * (kPi / 2) / l.sweepFrames);
  l.x = l.pivotX + std::cos(l.angle) * l.sweepRadius;
  l.y = l.pivotY + std::sin(l.angle) * l.sweepRadius;
  l.sweepStep += 1;
  if (l.sweepStep > l.sweepFrames) l.sweeping = 0;
}

void PlaceCorners(LaserRecord& l) {
  const LaserKindRecord& k = KindOf(l);
  const double len = l.length, w = l.width * k.widthFactor, a = l.angle;
  l.tipX = l.x + std::cos(a) * len;
  l.tipY = l.y + std::sin(a) * len;
  const double bx = l.x + std::cos(a + kPi) * len * k.lengthFactor;
  const double by = l.y + std::sin(a + kPi) * len * k.lengthFactor;
  const double fx = l.tipX + std::cos(a) * len * k.lengthFactor;
  const double fy = l.tipY + std::sin(a) * len * k.lengthFactor;
  l.cornerX[0] = bx + std::cos(a + kPi - kPi / 2) * w;
  l.cornerY[0] = by + std::sin(a + kPi - kPi / 2) * w;
  l.cornerX[1] = bx + std::cos(a + kPi + kPi / 2) * w;
  l.cornerY[1] = by + std::sin(a + kPi + kPi / 2) * w;
  l.cornerX[2] = fx + std::cos(a - kPi / 2) * w;
  l.cornerY[2] = fy + std::sin(a - kPi / 2) * w;
  l.cornerX[3] = fx + std::cos(a + kPi / 2) * w;
  l.cornerY[3] = fy + std::sin(a + kPi / 2) * w;
}

// Gone only when the whole quadrilateral is outside: no corner inside and no edge
// crossing the border, so a laser lying across the field with both ends out stays.
bool LeftField(const LaserRecord& l) {
  for (int i = 0; i < 4; ++i)
    if (161 < l.cornerX[i] && l.cornerX[i] < 479 && 15 < l.cornerY[i] && l.cornerY[i] < 465)
      return false;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    for (const auto& b : kBorder)
      if (SegmentsCross(l.cornerX[i], l.cornerY[i], l.cornerX[j], l.cornerY[j], b[0], b[1], b[2],
                        b[3]))
        return false;
  }
  return true;
}

bool InWindow(double age, double from, double until) {
  return age >= from && (until == 0 || age < until);
}

bool PointOutside(double x, double y) { return x < 162 || x > 478 || y < 16 || y > 464; }

// (-pi, pi]: a head leaving its curve to the left would otherwise take a turn of
// nearly a whole circle and spin.
double Wrapped(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

void FlyFree(CurvedLaserRecord& c, double f, bool fading) {
  c.x += std::cos(c.angle) * c.speed * f;
  c.y += std::sin(c.angle) * c.speed * f;
  if (!InWindow(c.age, c.changeFrom, c.changeUntil)) return;
  c.x += c.vx * f;
  c.y += c.vy * f;
  c.angle += c.turn * f;
  c.speed += c.accel * f;
  if (fading) c.turn *= 0.98;
}

// The head leaves its curve with its last speed and a third of its last turn.
void LeaveCurve(CurvedLaserRecord& c) {
  c.mode = 2;
  const double dx = c.trailX[0] - c.trailX[1], dy = c.trailY[0] - c.trailY[1];
  c.speed = std::sqrt(dx * dx + dy * dy);
  c.angle = std::atan2(dy, dx);
  const double before = std::atan2(c.trailY[1] - c.trailY[2], c.trailX[1] - c.trailX[2]);
  c.turn = Wrapped(c.angle - before) / 3;
}

void FollowCurve(CurvedLaserRecord& c, double f) {
  const double n = std::trunc(2 * c.age);
  const double d = 2.0 * c.pathFrames;
  // A curve of no length would be evaluated at 0/0; such a head leaves at once.
  if (c.pathFrames <= 0 || n > d) {
    LeaveCurve(c);
    FlyFree(c, f, true);
    return;
  }
  const GeoPoint p = BezierPoint(static_cast<int32_t>(n), static_cast<int32_t>(d),
                                 {{c.p0x, c.p0y}, {c.p1x, c.p1y}, {c.p2x, c.p2y}, {c.p3x, c.p3y}});
  c.x = p.x;
  c.y = p.y;
}

bool CurvedLeftField(const CurvedLaserRecord& c) {
  if (!PointOutside(c.x, c.y)) return false;
  for (int i = 0; i < kTrailPoints; ++i)
    if (!PointOutside(c.trailX[i], c.trailY[i])) return false;
  return true;
}

}  // namespace

void LaserUpdate() {
  // The sweep goes one step per frame; everything else runs on bullet time.
  const double f = LevelFactorAt(BulletSpeedLevel) * GameSpeed;
  for (LaserRecord& l : Laser) {
    if (l.state <= 0) continue;
    if (l.sweeping > 0 && l.sweepFrames > 0) Sweep(l);
    l.x += std::cos(l.angle) * l.speed * f;
    l.y += std::sin(l.angle) * l.speed * f;
    if (InWindow(l.age, l.changeFrom, l.changeUntil)) {
      l.x += l.vx * f;
      l.y += l.vy * f;
      l.angle += l.turn * f;
      l.speed += l.accel * f;
    }
    PlaceCorners(l);
    l.age += f;
    // Warning lines stay wherever they are; their pattern removes them.
    if (l.state > 1 && l.age > l.grace && LeftField(l)) LaserRemove(l);
  }
}

void CurvedLaserUpdate() {
  const double f = LevelFactorAt(BulletSpeedLevel) * GameSpeed;
  for (CurvedLaserRecord& c : CurvedLaser) {
    if (c.state <= 0) continue;
    std::memmove(c.trailX + 1, c.trailX, (kTrailPoints - 1) * sizeof c.trailX[0]);
    std::memmove(c.trailY + 1, c.trailY, (kTrailPoints - 1) * sizeof c.trailY[0]);
    c.trailX[0] = c.x;
    c.trailY[0] = c.y;
    if (c.mode == 0)
      FlyFree(c, f, false);
    else if (c.mode == 1)
      FollowCurve(c, f);
    else if (c.mode == 2)
      FlyFree(c, f, true);
    c.age += f;
    if (c.state > 1 && c.age > c.grace && CurvedLeftField(c)) CurvedLaserRemove(c);
  }
}

void ClearLasers() {
  for (LaserRecord& l : Laser) {
    const bool held = l.state != 0;
    l = LaserRecord{};
    if (held) LaserRemove(l);
  }
  for (CurvedLaserRecord& c : CurvedLaser) {
    const bool held = c.state != 0;
    c = CurvedLaserRecord{};
    if (held) CurvedLaserRemove(c);
  }
  LasersClaimed = CurvedLasersClaimed = 0;
}
