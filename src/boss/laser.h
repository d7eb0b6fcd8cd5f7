// The boss's straight and curved lasers, their kind tables and their updates.
#pragma once

#include <cstdint>

constexpr int kLaserCount = 2000;
struct LaserRecord {
  int32_t state;      // 0 free; 1 warning line (never hits); 2 live
  int32_t kind;       // row of LaserKind
  int32_t colour;
  int32_t grace;      // not removed for leaving the field while age <= grace
  int32_t grazeWait;  // run by the graze test
  int32_t keep;       // 1: survives hitting the player
  double age;
  double x, y;        // base point
  double tipX, tipY;  // recomputed every update
  double width;
  double length;
  double angle;       // from base to tip
  double speed;
  double vx, vy, turn, accel;
  double changeFrom, changeUntil;  // window in age; changeUntil 0 never closes
  double cornerX[4], cornerY[4];   // the drawn quadrilateral, in outline order
  int32_t sweeping;
  int32_t sweepFrames;
  int32_t sweepStep;
  double sweepBase;
  double sweepSwing;
  double sweepRadius;
  double pivotX, pivotY;
  int32_t gone;  // 1 once taken away by the game; only a new claim clears it
};
extern LaserRecord Laser[kLaserCount];
// 1 + the highest slot LaserNew gave out since ClearLasers: no laser at or above it
// is in use, so a count of live lasers can stop there.
extern int LasersClaimed;

constexpr int kLaserKindCount = 3;
struct LaserKindRecord {
  double lengthFactor;  // the quad reaches length * lengthFactor past each end
  double widthFactor;   // half-thickness of the quad = width * widthFactor
  double damage;
  double headEnd, tailStart;
  int32_t openHead, openTail;
  int32_t headType, tailType;
};
extern LaserKindRecord LaserKind[kLaserKindCount];

constexpr int kCurvedLaserCount = 300;
constexpr int kTrailPoints = 64;
struct CurvedLaserRecord {
  int32_t state;     // 0 free; 1 harmless; 2 live
  int32_t kind;      // row of CurvedLaserKind
  int32_t colour;
  int32_t steer;     // the pattern's own: non-zero while it steers the head
  int32_t grace;
  int32_t grazeWait;
  int32_t keep;
  int32_t mode;      // 0 free flight; 1 on its curve; 2 free flight, turn fading
  double age;
  double x, y;       // the head
  double halfWidth;
  double angle, speed, vx, vy, turn, accel, changeFrom, changeUntil;
  int32_t pathFrames;  // length of the curve in units of age
  double p0x, p0y, p3x, p3y, p1x, p1y, p2x, p2y;  // start, end, inner points
  double trailX[kTrailPoints], trailY[kTrailPoints];  // index 0 is the newest
  int32_t gone;  // as for LaserRecord
};
extern CurvedLaserRecord CurvedLaser[kCurvedLaserCount];
// The same for CurvedLaserNew.
extern int CurvedLasersClaimed;

struct CurvedLaserKindRecord {
  int32_t first, last;           // trail segments first .. last - 1 are hit-tested
  int32_t headTaper, tailTaper;
  int32_t stripHeight;
  double widthFactor;            // hit half-width = halfWidth * widthFactor
  double damage;
};
extern CurvedLaserKindRecord CurvedLaserKind[kLaserKindCount];

// Filled by the start-up table builder.
void FillLaserKinds();

// The lowest free record, zeroed and counted as fired, or -1 when all are in use.
int LaserNew();
int CurvedLaserNew();

// The record of a stored index, or nullptr for -1 (a failed claim), any index
// outside the pool, or a laser the game has taken away since its claim: a pattern
// keeps its indices for a whole cycle and would otherwise bring a laser back that
// the kika turned, that hit the player or that left the field.
LaserRecord* LaserAt(int index);
CurvedLaserRecord* CurvedLaserAt(int index);

// Takes a laser away for good (the kika, a hit, leaving the field, the end of an
// attack): it is free for the next claim, and its old index gives nullptr.
void LaserRemove(LaserRecord& l);
void CurvedLaserRemove(CurvedLaserRecord& c);

void LaserUpdate();
void CurvedLaserUpdate();
void ClearLasers();  // both pools; every laser in use is removed
