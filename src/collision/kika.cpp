// The kika: while it runs, every enemy bullet and laser inside its growing circle is
// turned into a counterattack shot, in pool order (group bullets, boss bullets,
// straight lasers, curved lasers), each turn worth a graze.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/bullet_hits.h"
#include "collision/geometry.h"
#include "collision/hits.h"
#include "collision/player_contact.h"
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
// For the same reason the lowest free slot of the sweep's next shot is never below
// the slot after its last one.
int CounterShotFrom;

// The counterattack shot of something at (x, y), leaving the circle of `radius`
// where the line from the kika's centre to it crosses the circle; the slot, or -1.
int ReturnShot(int from, double x, double y, double heading, double radius) {
  const double e = std::atan2(y - Ch.kikaY, x - Ch.kikaX);
  const int slot = ChShotSpawnCounterFrom(from, Ch.kikaX + radius * std::cos(e),
                                          Ch.kikaY + radius * std::sin(e), heading + kPi);
  SeFlag[kSeCounter] = 1;
  return slot;
}

// Turns in this sweep so far: each is worth a point, added once the sweep is done.
// Nothing in the sweep reads the score, and points only ever add up to the cap.
int SweepTurns;

// A bullet or laser is turned: its counterattack shot and the graze it is worth. Its
// motion is only read while there is room for the shot.
template <typename Thing>
void Turn(const Thing& t, double r) {
  if (CounterShotsFull) {
    SeFlag[kSeCounter] = 1;
  } else {
    const int slot =
        ReturnShot(CounterShotFrom, t.x, t.y, MotionAngle(t.angle, t.speed, t.vx, t.vy), r);
    CounterShotsFull = slot < 0;
    CounterShotFrom = slot + 1;
  }
  ++GrazeCount;
  ++SweepTurns;
}

// The kika's full test of a bullet near its circle of radius r, and the turn.
void TurnBullet(Bullet& b, double r) {
  if (BulletHit(b, Ch.kikaX, Ch.kikaY, r) == 0) return;
  Turn(b, r);
  b.flag = 0;
  SeFlag[kSeGraze] = 1;
}

// The sweep's radius, and its counterattack shots starting from the first slot.
double SweepStart() {
  CounterShotsFull = false;
  CounterShotFrom = 0;
  SweepTurns = 0;
  return KikaRadius();
}

// The pieces the sweep found, kept for the player's pass of the same frame.
CurvedPieces SweepPieces;

void TurnLasers(double r) {
  std::fill(std::begin(SweepPieces.known), std::end(SweepPieces.known), false);
  for (LaserRecord& l : Laser) {
    if (l.state <= 0 || !(l.age > 0) || l.keep != 0) continue;
    if (l.kind < 0 || l.kind >= kLaserKindCount) continue;
    const LaserKindRecord& k = LaserKind[l.kind];
    const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
    if (ShapedSegmentHit(shape, l.x, l.y, l.tipX, l.tipY, l.width, Ch.kikaX, Ch.kikaY, r) == 0)
      continue;
    // A laser comes back from the circle in the direction of its base.
    Turn(l, r);
    LaserRemove(l);
    SeFlag[kSeGraze] = 1;
  }

  for (int c = 0; c < kCurvedLaserCount; ++c) {
    CurvedLaserRecord& l = CurvedLaser[c];
    if (l.state <= 1 || !(l.age > 0) || l.keep != 0) continue;
    if (l.kind < 0 || l.kind >= kLaserKindCount) continue;
    // The segment is the one nearest the player, not the kika's centre.
    const CurvedPiece p = CurvedSegment(c, Ch.x, Ch.y);
    SweepPieces.piece[c] = p;
    SweepPieces.known[c] = true;
    if (PointSegmentHit(l.trailX[p.k], l.trailY[p.k], l.trailX[p.k + 1], l.trailY[p.k + 1], p.h,
                        Ch.kikaX, Ch.kikaY, r) == 0)
      continue;
    // A curved laser comes back in the direction of its head.
    Turn(l, r);
    CurvedLaserRemove(l);
    SeFlag[kSeGraze] = 1;
  }
}

// The bullets the player's pass will test, in pool order, picked while the kika
// walks the pools.
Bullet* PlayerQueue[kShotCount * kShotBullets + kBossBullets];

// One pool: the kika's turns, and with `forPlayer` the bullets the player's pass must
// test go on the queue from `queued`; the new end of the queue is returned. Both
// quick rejects share the bullet's reach. The player's pass sees a bullet's flag after
// the kika's turn and tests it only if it is still moving.
int SweepPool(Bullet* bullets, int count, double r, const BulletReach& reach, bool forPlayer,
              double px, double py, int queued) {
  const double kx = Ch.kikaX, ky = Ch.kikaY;
  for (int i = 0; i < count; ++i) {
    Bullet& b = bullets[i];
    if (b.kind < 0 || b.kind >= kBulletKindCount || !(b.moveAge > 0) || b.flag <= 0) continue;
    const double own = (b.speed > 0 ? b.speed : 0) + reach.body[b.kind] + 1;
    const bool forKika = b.keep == 0 && BulletNear(b, own, kx, ky, r);
    const bool forThePlayer = forPlayer && b.flag > 1 && BulletNear(b, own, px, py, kGrazeRadius);
    if (forKika) TurnBullet(b, r);
    if (forThePlayer) PlayerQueue[queued++] = &b;
  }
  return queued;
}

// The kika's sweep; with `forPlayer` it also picks out the bullets near enough to the
// player at (px, py) for the player's pass, and returns how many.
int RunSweep(bool forPlayer, double px, double py) {
  const double r = SweepStart();
  const BulletReach reach = BulletReachOfKinds();
  int queued = 0;
  for (ShotRecord& g : Shot)
    if (g.flag > 0) queued = SweepPool(g.bullets, kShotBullets, r, reach, forPlayer, px, py, queued);
  queued = SweepPool(BossShot.bullets, kBossBullets, r, reach, forPlayer && BossShot.active != 0,
                     px, py, queued);
  TurnLasers(r);
  AddScore(SweepTurns);
  return queued;
}

}  // namespace

void KikaReturn(double x, double y, double heading, double radius) {
  ReturnShot(0, x, y, heading, radius);
}

CurvedPiece CurvedSegment(int laser, double qx, double qy) {
  const CurvedLaserRecord& l = CurvedLaser[laser];
  const CurvedLaserKindRecord& kind = CurvedLaserKind[l.kind];
  // The kind table is the game's own, but a segment must never reach past the trail.
  const int first = std::max(0, std::min(kind.first, kTrailPoints - 2));
  const int last = std::max(first + 1, std::min(kind.last, kTrailPoints - 1));
  int k = first;
  double best = 10000;
  // The square root keeps its order, so a square no smaller than the best one's can
  // never win; only a smaller square takes the root, whose rounding decides a tie as
  // it always has.
  double bestSquare = best * best;
  for (int i = first; i < last; ++i) {
    const double mx = (l.trailX[i] + l.trailX[i + 1]) / 2 - qx;
    const double my = (l.trailY[i] + l.trailY[i + 1]) / 2 - qy;
    const double square = mx * mx + my * my;
    if (square >= bestSquare) continue;
    const double d = std::sqrt(square);
    if (d < best) {
      best = d;
      bestSquare = square;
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
  RunSweep(false, 0, 0);
}

// Each bullet is read once, for the kika and for the player, while it is in the
// cache. The player's tests themselves wait until the whole sweep is done, as when
// the two steps run one after the other: the sweep's counterattack shots draw random
// numbers, and so do the player's graze sparks, in that order. Who the player's pass
// will test is known during the walk: the sweep moves neither the player nor its
// invincibility, and takes a bullet away only before it is looked at for the player.
void KikaSweepAndBulletsVsPlayer() {
  if (Ch.kikaLeft < 1) {
    BulletsVsPlayer();
    return;
  }
  const bool open = Ch.invincible == 0;
  const double px = Ch.x, py = Ch.y;
  const int queued = RunSweep(open, px, py);
  if (!open) return;
  for (int i = 0; i < queued; ++i) {
    Bullet& b = *PlayerQueue[i];
    if (b.flag > 1 && BulletMeetsPlayer(b, px, py)) return;
  }
  LasersVsPlayer(&SweepPieces);
}
