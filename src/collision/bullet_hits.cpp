#include "collision/bullet_hits.h"

#include <cmath>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "collision/geometry.h"
#include "player/player.h"
#include "stage/enemy.h"

namespace {

constexpr double kShotRadius[4] = {8, 8, 8, 40.32};
constexpr double kEnemyRadius = 24;
// 8.96 * (k + 4.5) for k = 0..8.
constexpr double kBossRadius[9] = {40.32, 49.28, 58.24, 67.2, 76.16, 85.12, 94.08, 103.04, 112.0};

// No end profile makes a body wider than ten times its half-width.
constexpr double kWidestProfile = 10;

}  // namespace

double ShotRadius(int kind) { return kind >= 0 && kind < 4 ? kShotRadius[kind] : kShotRadius[0]; }

double EnemyRadius(int kind) {
  // Every kind of the table is 24, and a script's kind outside it gets the same.
  (void)kind;
  return kEnemyRadius;
}

double BossRadius(int remaining) {
  if (remaining < 0) remaining = 0;
  if (remaining > 8) remaining = 8;
  return kBossRadius[remaining];
}

int32_t ShotHitsEnemy(int shot, int enemy) {
  const ChShotRecord& s = ChShot[shot];
  if (s.age < 1) return 0;
  const EnRecord& e = En[enemy];
  return SweptCircleHit(s.x, s.y, e.x, e.y, ShotRadius(s.kind), EnemyRadius(e.kind), s.speed,
                        s.angle);
}

int32_t ShotHitsBoss(int shot) {
  const ChShotRecord& s = ChShot[shot];
  if (s.age < 1) return 0;
  return SweptCircleHit(s.x, s.y, Boss.x, Boss.y, ShotRadius(s.kind), BossRadius(Boss.remaining),
                        s.speed, s.angle);
}

int32_t BulletHit(const Bullet& b, double px, double py, double r) {
  if (b.kind < 0 || b.kind >= kBulletKindCount) return 0;
  const BulletKindRecord& k = BulletKind[b.kind];
  // Most bullets of a full screen are far from the circle. Nothing of a bullet's
  // body, over the whole path the sweep walks back, reaches further from its centre
  // than this, so a bullet beyond it gives the answer the full test would give,
  // without its trigonometry. NaN and infinite values fail the comparison and go
  // through the full test.
  const double back = b.speed > 0 ? b.speed : 0;
  const double body =
      k.shaped == 0 ? std::fabs(k.radius) : std::fabs(k.halfLength) + kWidestProfile * std::fabs(k.radius);
  const double reach = back + body + std::fabs(r) + 1;
  const double dx = b.x - px, dy = b.y - py;
  if (dx * dx + dy * dy > reach * reach) return 0;

  if (k.shaped == 0) return SweptCircleHit(b.x, b.y, px, py, k.radius, r, b.speed, b.angle);
  const double f = k.hitTurn + b.angle + k.spin * b.age;
  const double hx = k.halfLength * std::cos(f), hy = k.halfLength * std::sin(f);
  const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
  return SweptShapedHit(shape, b.x - hx, b.y - hy, b.x + hx, b.y + hy, k.radius, px, py, r,
                        b.speed, b.angle);
}

int32_t GroupBulletHit(double px, double py, double r, int bullet, int group) {
  return BulletHit(Shot[group].bullets[bullet], px, py, r);
}

int32_t BossBulletHit(int bullet, double px, double py, double r) {
  return BulletHit(BossShot.bullets[bullet], px, py, r);
}
