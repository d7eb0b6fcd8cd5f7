// The kika: while it runs, every enemy bullet and laser inside its growing circle is
// turned into a counterattack shot, in pool order (group bullets, boss bullets,
// straight lasers, curved lasers), each turn worth a graze.
#include <algorithm>
#include <cmath>

#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/bullet_hits.h"
#include "collision/geometry.h"
#include "collision/hits.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "player/player.h"
#include "stage/shot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSeGraze = 1;
constexpr int kSeCounter = 8;

// Grows from 69 on the first frame of a kika to 113.7 on its last.
double KikaRadius() { return ((180 - Ch.kikaLeft) * 0.001 + 0.2) * 300; }

// Within one sweep the player's shot pool only fills: once a counterattack shot
// found no free slot (or the stage is cleared), none of the sweep's later turns
// would find one, and looking again costs a search of all 500 slots per bullet. A
// failed spawn changes nothing and draws no random number, so skipping it changes
// nothing either.
bool CounterShotsFull;

// Something at (x, y) moving along `heading` is turned: its counterattack shot and
// the graze it is worth.
void Turn(double x, double y, double angle, double speed, double vx, double vy, double r) {
  if (CounterShotsFull) {
    SeFlag[kSeCounter] = 1;
  } else {
    const int before = Ch.counterShots;
    KikaReturn(x, y, MotionAngle(angle, speed, vx, vy), r);
    CounterShotsFull = Ch.counterShots == before;
  }
  ++GrazeCount;
  AddScore(1);
}

void TurnBullets(Bullet* bullets, int count, double r, const BulletReach& reach) {
  for (int i = 0; i < count; ++i) {
    Bullet& b = bullets[i];
    if (b.flag <= 0 || !(b.moveAge > 0) || b.keep != 0) continue;
    if (BulletOutOfReach(b, reach, Ch.kikaX, Ch.kikaY, r)) continue;
    if (BulletHit(b, Ch.kikaX, Ch.kikaY, r) == 0) continue;
    Turn(b.x, b.y, b.angle, b.speed, b.vx, b.vy, r);
    b.flag = 0;
    SeFlag[kSeGraze] = 1;
  }
}

}  // namespace

void KikaReturn(double x, double y, double heading, double radius) {
  const double e = std::atan2(y - Ch.kikaY, x - Ch.kikaX);
  ChShotSpawnCounter(Ch.kikaX + radius * std::cos(e), Ch.kikaY + radius * std::sin(e),
                     heading + kPi);
  SeFlag[kSeCounter] = 1;
}

CurvedPiece CurvedSegment(int laser, double qx, double qy) {
  const CurvedLaserRecord& l = CurvedLaser[laser];
  const CurvedLaserKindRecord& kind = CurvedLaserKind[l.kind];
  // The kind table is the game's own, but a segment must never reach past the trail.
  const int first = std::max(0, std::min(kind.first, kTrailPoints - 2));
  const int last = std::max(first + 1, std::min(kind.last, kTrailPoints - 1));
  int k = first;
  double best = 10000;
  for (int i = first; i < last; ++i) {
    const double mx = (l.trailX[i] + l.trailX[i + 1]) / 2 - qx;
    const double my = (l.trailY[i] + l.trailY[i + 1]) / 2 - qy;
    const double d = std::sqrt(mx * mx + my * my);
    if (d < best) {
      best = d;
      k = i;
    }
  }
  const double p = k + 0.5;
  double s = 1;
  if (kind.headTaper > p) {
    const double t = (kind.headTaper - p) / (kind.headTaper - kind.first);
    s = std::sqrt(1 - t * t);
  } else if (p > kind.tailTaper) {
    const double t = (p - kind.tailTaper) / (kind.last - kind.tailTaper);
    s = std::sqrt(1 - t * t);
  }
  return CurvedPiece{k, s * kind.widthFactor * l.halfWidth};
}

void KikaSweep() {
  if (Ch.kikaLeft < 1) return;
  const double r = KikaRadius();
  CounterShotsFull = false;
  const BulletReach reach = BulletReachOfKinds();
  for (ShotRecord& g : Shot)
    if (g.flag > 0) TurnBullets(g.bullets, kShotBullets, r, reach);
  TurnBullets(BossShot.bullets, kBossBullets, r, reach);

  for (LaserRecord& l : Laser) {
    if (l.state <= 0 || !(l.age > 0) || l.keep != 0) continue;
    if (l.kind < 0 || l.kind >= kLaserKindCount) continue;
    const LaserKindRecord& k = LaserKind[l.kind];
    const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
    if (ShapedSegmentHit(shape, l.x, l.y, l.tipX, l.tipY, l.width, Ch.kikaX, Ch.kikaY, r) == 0)
      continue;
    // A laser comes back from the circle in the direction of its base.
    Turn(l.x, l.y, l.angle, l.speed, l.vx, l.vy, r);
    LaserRemove(l);
    SeFlag[kSeGraze] = 1;
  }

  for (int c = 0; c < kCurvedLaserCount; ++c) {
    CurvedLaserRecord& l = CurvedLaser[c];
    if (l.state <= 1 || !(l.age > 0) || l.keep != 0) continue;
    if (l.kind < 0 || l.kind >= kLaserKindCount) continue;
    // The segment is the one nearest the player, not the kika's centre.
    const CurvedPiece p = CurvedSegment(c, Ch.x, Ch.y);
    if (PointSegmentHit(l.trailX[p.k], l.trailY[p.k], l.trailX[p.k + 1], l.trailY[p.k + 1], p.h,
                        Ch.kikaX, Ch.kikaY, r) == 0)
      continue;
    // A curved laser comes back in the direction of its head.
    Turn(l.x, l.y, l.angle, l.speed, l.vx, l.vy, r);
    CurvedLaserRemove(l);
    SeFlag[kSeGraze] = 1;
  }
}
