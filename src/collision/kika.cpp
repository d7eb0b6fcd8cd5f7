// The kika: while it runs, every enemy bullet and laser inside its growing circle is
// turned into a counterattack shot, in pool order (group bullets, boss bullets,
// straight lasers, curved lasers), each turn worth a graze.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/bullet_hits.h"
#include "collision/geometry.h"
#include "collision/hits.h"
#include "collision/player_contact.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "platform/platform.h"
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

// The sweep's radius, and its counterattack shots starting from the first slot.
double SweepStart() {
  CounterShotsFull = false;
  CounterShotFrom = 0;
  SweepTurns = 0;
  return KikaRadius();
}

// Whether the kika's circle of radius r takes a bullet, a laser or a curved laser.
// Each reads only the thing itself, the kika and the kind tables.
bool KikaTakesBullet(const Bullet& b, double own, double kx, double ky, double r) {
  return b.keep == 0 && BulletNear(b, own, kx, ky, r) && BulletHit(b, kx, ky, r) != 0;
}

bool KikaTakesLaser(const LaserRecord& l, double r) {
  if (l.state <= 0 || !(l.age > 0) || l.keep != 0) return false;
  if (l.kind < 0 || l.kind >= kLaserKindCount) return false;
  const LaserKindRecord& k = LaserKind[l.kind];
  const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
  return ShapedSegmentHit(shape, l.x, l.y, l.tipX, l.tipY, l.width, Ch.kikaX, Ch.kikaY, r) != 0;
}

// A curved laser the kika can take is tested on its segment nearest the player, not
// the kika's centre; that segment is kept in `pieces` for the player's pass.
bool KikaTakesCurved(int c, double r, CurvedPieces& pieces) {
  const CurvedLaserRecord& l = CurvedLaser[c];
  pieces.known[c] = false;
  if (l.state <= 1 || !(l.age > 0) || l.keep != 0) return false;
  if (l.kind < 0 || l.kind >= kLaserKindCount) return false;
  const CurvedPiece p = CurvedSegment(c, Ch.x, Ch.y);
  pieces.piece[c] = p;
  pieces.known[c] = true;
  return PointSegmentHit(l.trailX[p.k], l.trailY[p.k], l.trailX[p.k + 1], l.trailY[p.k + 1], p.h,
                         Ch.kikaX, Ch.kikaY, r) != 0;
}

// A laser comes back from the circle in the direction of its base, a curved laser in
// the direction of its head.
void TurnLaser(LaserRecord& l, double r) {
  Turn(l, r);
  LaserRemove(l);
  SeFlag[kSeGraze] = 1;
}

void TurnCurved(CurvedLaserRecord& l, double r) {
  Turn(l, r);
  CurvedLaserRemove(l);
  SeFlag[kSeGraze] = 1;
}

// The pieces the sweep found, kept for the player's pass of the same frame.
CurvedPieces SweepPieces;

// The sweep as the rules give it, one thing after the other.
void SweepPool(Bullet* bullets, int count, double r, const BulletReach& reach) {
  for (int i = 0; i < count; ++i) {
    Bullet& b = bullets[i];
    if (b.kind < 0 || b.kind >= kBulletKindCount || !(b.moveAge > 0) || b.flag <= 0) continue;
    if (!KikaTakesBullet(b, BulletOwnReach(b, reach), Ch.kikaX, Ch.kikaY, r)) continue;
    Turn(b, r);
    b.flag = 0;
    SeFlag[kSeGraze] = 1;
  }
}

void RunSweep() {
  const double r = SweepStart();
  const BulletReach reach = BulletReachOfKinds();
  for (ShotRecord& g : Shot)
    if (g.flag > 0) SweepPool(g.bullets, kShotBullets, r, reach);
  SweepPool(BossShot.bullets, kBossBullets, r, reach);
  for (LaserRecord& l : Laser)
    if (KikaTakesLaser(l, r)) TurnLaser(l, r);
  for (int c = 0; c < kCurvedLaserCount; ++c)
    if (KikaTakesCurved(c, r, SweepPieces)) TurnCurved(CurvedLaser[c], r);
  AddScore(SweepTurns);
}

// The play frame's walk: the kika's sweep and the player's bullet tests in one pass
// over the pools, with its tests spread over the helper threads. The pools are cut
// into pieces. A piece's job reads its own bullets (or lasers), the kika and the
// player, and writes down which of them the kika takes and which the player's pass
// must test; it takes a turned bullet away itself, as nothing else reads it. The kika
// may test a thing before the turns before it happened: a turn takes away only its
// own thing and adds to the player's shots. The turns themselves, with their
// counterattack shots and random draws, and then the player's tests follow on the
// game thread, piece by piece in pool order.
constexpr int kPieceBullets = kShotBullets;
constexpr int kBossPieces = kBossBullets / kPieceBullets;
constexpr int kBulletPieces = kShotCount + kBossPieces;
constexpr int kLaserPieces = 4;
constexpr int kCurvedPieces = 2;
static_assert(kBossBullets % kPieceBullets == 0, "the boss pool cuts into whole pieces");
static_assert(kPieceBullets <= UINT16_MAX + 1, "a piece's slots fit its lists");
static_assert(kLaserCount % kLaserPieces == 0 && kCurvedLaserCount % kCurvedPieces == 0,
              "the laser pools cut into whole pieces");

struct BulletPiece {
  Bullet* bullets;
  bool forPlayer;
  int turns, near;
  uint16_t turnAt[kPieceBullets];
  uint16_t nearAt[kPieceBullets];
};
BulletPiece Pieces[kBulletPieces];
bool LaserTaken[kLaserCount];
bool CurvedTaken[kCurvedLaserCount];

struct Walk {
  bool kika;
  double r, kx, ky, px, py;
  BulletReach reach;
  int bulletPieces;
};

void WalkBullets(BulletPiece& piece, const Walk& w) {
  const bool kika = w.kika, forPlayer = piece.forPlayer;
  const double r = w.r, kx = w.kx, ky = w.ky, px = w.px, py = w.py;
  Bullet* const bullets = piece.bullets;
  int turns = 0, near = 0;
  for (int i = 0; i < kPieceBullets; ++i) {
    Bullet& b = bullets[i];
    if (b.kind < 0 || b.kind >= kBulletKindCount || !(b.moveAge > 0) || b.flag <= 0) continue;
    const double own = BulletOwnReach(b, w.reach);
    if (forPlayer && b.flag > 1 && BulletNear(b, own, px, py, kGrazeRadius))
      piece.nearAt[near++] = static_cast<uint16_t>(i);
    if (kika && KikaTakesBullet(b, own, kx, ky, r)) {
      piece.turnAt[turns++] = static_cast<uint16_t>(i);
      b.flag = 0;
    }
  }
  piece.turns = turns;
  piece.near = near;
}

void WalkJob(int index, void* context) {
  const Walk& w = *static_cast<const Walk*>(context);
  if (index < w.bulletPieces) {
    WalkBullets(Pieces[index], w);
    return;
  }
  index -= w.bulletPieces;
  if (index < kLaserPieces) {
    constexpr int kEach = kLaserCount / kLaserPieces;
    for (int s = index * kEach; s < (index + 1) * kEach; ++s)
      LaserTaken[s] = KikaTakesLaser(Laser[s], w.r);
    return;
  }
  constexpr int kEach = kCurvedLaserCount / kCurvedPieces;
  index -= kLaserPieces;
  for (int c = index * kEach; c < (index + 1) * kEach; ++c)
    CurvedTaken[c] = KikaTakesCurved(c, w.r, SweepPieces);
}

// Lays out the bullet pieces in pool order: every group in use, then the boss pool
// (for the player only while it is active; without a kika only then at all).
int CutPieces(bool kika, bool forPlayer) {
  int n = 0;
  // Only the head of a piece is set: its lists are written by its job.
  auto cut = [&n](Bullet* bullets, bool player) {
    BulletPiece& piece = Pieces[n++];
    piece.bullets = bullets;
    piece.forPlayer = player;
    piece.turns = piece.near = 0;
  };
  for (ShotRecord& g : Shot)
    if (g.flag > 0) cut(g.bullets, forPlayer);
  const bool bossForPlayer = forPlayer && BossShot.active != 0;
  if (kika || bossForPlayer)
    for (Bullet* b = BossShot.bullets; b < std::end(BossShot.bullets); b += kPieceBullets)
      cut(b, bossForPlayer);
  return n;
}

// The bullets the player's pass will test, in pool order.
Bullet* PlayerQueue[kShotCount * kShotBullets + kBossBullets];

// The walk, then the kika's turns in pool order (with `kika`); the bullets for the
// player's pass go on PlayerQueue, whose length is returned.
int WalkPools(bool kika, bool forPlayer) {
  const double r = kika ? SweepStart() : 0;
  Walk walk{kika, r, Ch.kikaX, Ch.kikaY, Ch.x, Ch.y, BulletReachOfKinds(),
            CutPieces(kika, forPlayer)};
  PfRunJobs(walk.bulletPieces + (kika ? kLaserPieces + kCurvedPieces : 0), WalkJob, &walk);
  int queued = 0;
  for (int p = 0; p < walk.bulletPieces; ++p) {
    const BulletPiece& piece = Pieces[p];
    for (int t = 0; t < piece.turns; ++t) Turn(piece.bullets[piece.turnAt[t]], r);
    if (piece.turns > 0) SeFlag[kSeGraze] = 1;
    for (int n = 0; n < piece.near; ++n) PlayerQueue[queued++] = &piece.bullets[piece.nearAt[n]];
  }
  if (!kika) return queued;
  for (int s = 0; s < kLaserCount; ++s)
    if (LaserTaken[s]) TurnLaser(Laser[s], r);
  for (int c = 0; c < kCurvedLaserCount; ++c)
    if (CurvedTaken[c]) TurnCurved(CurvedLaser[c], r);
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
  RunSweep();
}

// Who the player's pass will test is known during the walk: the sweep moves neither
// the player nor its invincibility, and only takes bullets away, which the player's
// pass sees when it looks at their flags again.
void KikaSweepAndBulletsVsPlayer() {
  const bool kika = Ch.kikaLeft >= 1;
  const bool open = Ch.invincible == 0;
  if (!kika && !open) return;
  const double px = Ch.x, py = Ch.y;
  const int queued = WalkPools(kika, open);
  if (!open) return;
  for (int i = 0; i < queued; ++i) {
    Bullet& b = *PlayerQueue[i];
    if (b.flag > 1 && BulletMeetsPlayer(b, px, py)) return;
  }
  LasersVsPlayer(kika ? &SweepPieces : nullptr);
}
