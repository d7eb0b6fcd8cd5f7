// The player's side of the bullet tests, one bullet at a time, for the loops that walk
// the pools: the player's own pass and the kika's pass that does both at once.
#pragma once

#include "boss/laser.h"
#include "collision/bullet_hits.h"
#include "collision/hits.h"
#include "stage/shot.h"

// The player's graze circle: a bullet outside it does nothing to the player.
constexpr double kGrazeRadius = 24;

// True when the bullet is one the player's pass has to test at all: moving, and near
// enough to the player at (px, py) to reach the graze circle.
inline bool PlayerMayMeet(const Bullet& b, const BulletReach& reach, double px, double py) {
  return b.flag > 1 && b.moveAge > 0 && !BulletOutOfReach(b, reach, px, py, kGrazeRadius);
}

// The graze and then the core test of one bullet against the player at (px, py);
// true when it reached the core, which ends the player's tests for the frame.
bool BulletMeetsPlayer(Bullet& b, double px, double py);

// The trail pieces of the curved lasers nearest the player, for a pass that found
// them earlier in the same frame (nothing in between moves a trail or the player).
struct CurvedPieces {
  CurvedPiece piece[kCurvedLaserCount];
  bool known[kCurvedLaserCount];
};

// Straight and then curved lasers against the player; `known` may give pieces
// already found.
void LasersVsPlayer(const CurvedPieces* known = nullptr);
