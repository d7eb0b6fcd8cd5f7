// The hit tests of the pools: player shots against enemies and the boss, and enemy
// or boss bullets against a circle (the player's graze or core circle, the kika).
#pragma once

#include <cstdint>

#include "stage/shot.h"

// Radius of a player shot by ChShot kind. The kika counterattack shot (kind 3) has
// none in the shot table; it is as big as the smallest boss.
double ShotRadius(int kind);
// Radius of an enemy by En kind; a kind outside the table is 24 like all the others.
double EnemyRadius(int kind);
// The boss's radius with `remaining` attacks after the current one: the boss is
// easiest to hit while many attacks remain (clamped to the table's 0..8).
double BossRadius(int remaining);

// Shot j against enemy k; never on the frame the shot was fired.
int32_t ShotHitsEnemy(int shot, int enemy);
// Shot j against the boss at its current position.
int32_t ShotHitsBoss(int shot);

// A bullet against the circle P of radius r, swept over its last step. A bullet of a
// kind outside the table never collides, as it is never given a size.
int32_t BulletHit(const Bullet& b, double px, double py, double r);

// How far from its centre the body of a bullet of each kind reaches, at most.
struct BulletReach {
  double body[kBulletKindCount];
};
BulletReach BulletReachOfKinds();

// A bullet of a known kind's own reach: the step its sweep walks back, its body and a
// pixel of slack.
inline double BulletOwnReach(const Bullet& b, const BulletReach& reach) {
  return (b.speed > 0 ? b.speed : 0) + reach.body[b.kind] + 1;
}

// For a bullet of a known kind whose own reach (the step its sweep walks back, its
// body and a pixel of slack) is already summed: false only when it clearly cannot
// touch the circle P of radius r. NaN and infinite values fail the comparison and are
// left to the full test.
inline bool BulletNear(const Bullet& b, double own, double px, double py, double r) {
  const double d = own + r;
  const double dx = b.x - px, dy = b.y - py;
  return !(dx * dx + dy * dy > d * d);
}

// True when the bullet cannot touch the circle P of radius r: nothing of its body,
// anywhere along the last step the sweep walks back, comes that close. A loop over
// a full screen asks this first and gives the same answers as BulletHit alone,
// without its trigonometry for the many bullets far away.
inline bool BulletOutOfReach(const Bullet& b, const BulletReach& reach, double px, double py,
                             double r) {
  if (b.kind < 0 || b.kind >= kBulletKindCount) return true;
  return !BulletNear(b, BulletOwnReach(b, reach), px, py, r);
}
int32_t GroupBulletHit(double px, double py, double r, int bullet, int group);
int32_t BossBulletHit(int bullet, double px, double py, double r);
