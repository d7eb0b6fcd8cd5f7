#include "boss/curved_shot.h"

#include <cmath>

#include "boss/pattern_kit.h"
#include "core/random.h"

void StartCurvedLaserAtBoss(CurvedLaserRecord& c, int mode, int colour) {
  c.state = 2;
  c.mode = mode;
  c.halfWidth = 6;
  c.colour = colour;
  c.x = Boss.x;
  c.y = Boss.y;
  for (int i = 0; i < kTrailPoints; ++i) {
    c.trailX[i] = Boss.x;
    c.trailY[i] = Boss.y;
  }
  RequestSound(kSeLaser2);
}

int CurvedShotAtPlayer(int colour, int grace, double sigma, double kappa) {
  const int index = CurvedLaserNew();
  CurvedLaserRecord* c = CurvedLaserAt(index);
  if (c == nullptr) return -1;
  const double aim = Aim();
  const double o = Dist();
  // Separate statements: the draws must come in this order for a replay to match.
  const double l1 = o + RandSpread(o / 4);
  const double l2 = o + RandSpread(o / 4);
  const double a0 = RandSpread(sigma);
  const double b1 = aim + kappa * a0 + RandSpread(kPi / 9);
  const double b2 = aim + kPi - a0;
  StartCurvedLaserAtBoss(*c, 1, colour);
  c->grace = grace;
  c->p0x = Boss.x;
  c->p0y = Boss.y;
  c->p3x = Ch.x;
  c->p3y = Ch.y;
  // l1 is at least three quarters of the distance, so never negative.
  c->pathFrames = static_cast<int32_t>(std::trunc(l1)) / 3 + 1;
  c->p1x = Boss.x + (l1 / 2.5) * std::cos(b1);
  c->p1y = Boss.y + (l1 / 2.5) * std::sin(b1);
  c->p2x = Ch.x + (l2 / 2.5) * std::cos(b2);
  c->p2y = Ch.y + (l2 / 2.5) * std::sin(b2);
  return index;
}
