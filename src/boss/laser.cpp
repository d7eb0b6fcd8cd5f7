#include "boss/laser.h"

#include <cstring>

#include "player/meters.h"

LaserRecord Laser[kLaserCount];
LaserKindRecord LaserKind[kLaserKindCount];
CurvedLaserRecord CurvedLaser[kCurvedLaserCount];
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
    CountBulletCreated();
    return s;
  }
  return -1;
}

int CurvedLaserNew() {
  for (int s = 0; s < kCurvedLaserCount; ++s) {
    if (CurvedLaser[s].state != 0) continue;
    CurvedLaser[s] = CurvedLaserRecord{};
    CountBulletCreated();
    return s;
  }
  return -1;
}

LaserRecord* LaserAt(int index) {
  return index >= 0 && index < kLaserCount ? &Laser[index] : nullptr;
}
CurvedLaserRecord* CurvedLaserAt(int index) {
  return index >= 0 && index < kCurvedLaserCount ? &CurvedLaser[index] : nullptr;
}

void LaserUpdate() {}
void CurvedLaserUpdate() {}

void ClearLasers() {
  std::memset(Laser, 0, sizeof Laser);
  std::memset(CurvedLaser, 0, sizeof CurvedLaser);
}
