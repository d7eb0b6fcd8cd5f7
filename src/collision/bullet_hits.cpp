#include "collision/bullet_hits.h"

#include <algorithm>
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

namespace {

// The widest an end profile makes a body, in half-widths: 10 for the wide head,
// 5 for the hook, under 2 for the star, 1 for the others.
double ProfileWidth(int type) {
  switch (type) {
    case 3: return 10;
    case 4: return 5;
    case 5: return 2;
    default: return 1;
  }
}

// Profiles whose half-width is nowhere below the body's own.
bool NeverNarrower(int type) { return type == 0 || type == 3 || type == 4 || type > 6 || type < 0; }

}  // namespace

BulletReach BulletReachOfKinds() {
  BulletReach reach{};
  for (int kind = 0; kind < kBulletKindCount; ++kind) {
    const BulletKindRecord& k = BulletKind[kind];
    const double widest = std::max(ProfileWidth(k.headType), ProfileWidth(k.tailType));
    reach.body[kind] = k.shaped == 0 ? std::fabs(k.radius)
                                     : std::fabs(k.halfLength) + widest * std::fabs(k.radius);
  }
  return reach;
}

int32_t BulletHit(const Bullet& b, double px, double py, double r) {
  if (b.kind < 0 || b.kind >= kBulletKindCount) return 0;
  const BulletKindRecord& k = BulletKind[b.kind];
  if (k.shaped == 0) return SweptCircleHit(b.x, b.y, px, py, k.radius, r, b.speed, b.angle);
  // A body open at both ends and nowhere narrower than its half-width touches every
  // circle that reaches its centre point, whichever way it points: no need for its
  // axis.
  if (k.openHead != 0 && k.openTail != 0 && NeverNarrower(k.headType) &&
      NeverNarrower(k.tailType) && k.radius >= 0 && r >= 0) {
    const double dx = b.x - px, dy = b.y - py, s = r + k.radius;
    if (dx * dx + dy * dy < s * s) return 1;
  }
  const double f = k.hitTurn + b.angle + k.spin * b.age;
  const double cf = std::cos(f), sf = std::sin(f);
  const double hx = k.halfLength * cf, hy = k.halfLength * sf;
  const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
  const double x1 = b.x - hx, y1 = b.y - hy, x2 = b.x + hx, y2 = b.y + hy;
  if (ShapedSegmentHit(shape, x1, y1, x2, y2, k.radius, px, py, r) == 1) return 1;
  // Most bodies lie along their heading, which then needs no second cosine.
  const bool along = f == b.angle;
  return SweptShapedHitAlong(shape, x1, y1, x2, y2, k.radius, px, py, r, b.speed,
                             along ? cf : std::cos(b.angle), along ? sf : std::sin(b.angle));
}

int32_t GroupBulletHit(double px, double py, double r, int bullet, int group) {
  return BulletHit(Shot[group].bullets[bullet], px, py, r);
}

int32_t BossBulletHit(int bullet, double px, double py, double r) {
  return BulletHit(BossShot.bullets[bullet], px, py, r);
}
