#include "collision/bullet_hits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "core/geometry.h"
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
  constexpr double kWidth[7] = {1, 1, 1, 10, 5, 2, 1};
  return type >= 0 && type < 7 ? kWidth[type] : 1;
}

// Profiles whose half-width is nowhere below the body's own.
bool NeverNarrower(int type) { return type == 0 || type == 3 || type == 4 || type > 6 || type < 0; }

// Profiles that can hollow a body out near its end (the star's notches, the V's
// cut): a circle over the body there may still miss it.
bool MayHollow(int type) { return type == 5 || type == 6; }

double FlipSign(double x, uint64_t flip) {
  return std::bit_cast<double>(std::bit_cast<uint64_t>(x) ^ (flip << 63));
}

// cos and sin of a within 4e-7, for |a| below 1e6: a quarter-turn reduction in two
// parts (q * kHalfPiHigh is exact for such q) and Taylor series to the 8th and 7th
// powers on [-pi/4, pi/4], in as few dependent steps as they allow. Only ever used
// with a margin far above that error. No branch on the quarter: the headings of a
// screen of bullets are all over the place.
void RoughCosSin(double a, double& c, double& s) {
  constexpr double kHalfPiHigh = 1.57079632673412561417e+00;  // the first 33 bits
  constexpr double kHalfPiLow = 6.07710050650619224932e-11;
  constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to whole
  const double q = (a * 0.63661977236758134308 + kRound) - kRound;
  const double t = (a - q * kHalfPiHigh) - q * kHalfPiLow;
  const double t2 = t * t, t4 = t2 * t2;
  const double sn = t * ((1 - t2 * (1.0 / 6)) + t4 * (1.0 / 120 - t2 * (1.0 / 5040)));
  const double cs =
      (1 - t2 * 0.5) + t4 * ((1.0 / 24 - t2 * (1.0 / 720)) + t4 * (1.0 / 40320));
  // Quarter 0: (cs, sn), 1: (-sn, cs), 2: (-cs, -sn), 3: (sn, -cs).
  const auto quarter = static_cast<uint64_t>(static_cast<int64_t>(q));
  const uint64_t swap = 0 - (quarter & 1);
  const uint64_t csBits = std::bit_cast<uint64_t>(cs), snBits = std::bit_cast<uint64_t>(sn);
  c = FlipSign(std::bit_cast<double>((csBits & ~swap) | (snBits & swap)), ((quarter + 1) >> 1) & 1);
  s = FlipSign(std::bit_cast<double>((snBits & ~swap) | (csBits & swap)), (quarter >> 1) & 1);
}

enum class Rough { kMiss, kHit, kUnsure };

// What an axis (c, s), cos and sin of f to within 4e-7, tells of a shaped bullet
// against the circle P of radius r, before the full test with its exact cosine. The
// full test finds a hit when, at the body's place or at a place of its sweep (slid
// back along its heading by less than `speed`), P's projection lies on the axis (or
// beyond an open end, held at that end) and the circle reaches the body's half-width
// there, which is at most the widest its profiles make it. The rough axis is good to
// 4e-7 (the step's cached one is exact); every answer keeps a margin of 1e-4 of the
// distances involved, some orders above that and far above the rounding of the full
// test, and anything near an edge, far out of the field or not finite is left to the
// full test.
Rough RoughShapedAnswer(const Bullet& b, const BulletKindRecord& k, double f, double c,
                        double s, double px, double py, double r) {
  const double dx = px - b.x, dy = py - b.y;
  const double half = std::fabs(k.halfLength), w = k.radius;
  const double back = b.speed > 0 ? b.speed : 0;
  // A body of (almost) no length is a circle to the full test; far out of the field
  // the rounding of its ends would outgrow the margin. One branch for all: this runs
  // for thousands of bullets a frame.
  const bool usable = (half > 1e-3) & (std::fabs(f) < 1e6) & (std::fabs(b.x) < 1e6) &
                      (std::fabs(b.y) < 1e6) & (std::fabs(dx) < 1e6) & (std::fabs(dy) < 1e6) &
                      (w >= 0) & (w < 1e3) & (r >= 0) & (r < 1e6) & (back < 1e6);
  if (!usable) return Rough::kUnsure;
  const double widest = std::max(ProfileWidth(k.headType), ProfileWidth(k.tailType)) * w;
  const double margin = 1e-4 * (1 + std::fabs(dx) + std::fabs(dy) + half + back + r + widest);
  const double p = dx * c + dy * s;  // P along the axis, from the body's centre
  // Where P can lie along the axis over the sweep: along its heading the sweep only
  // moves the body backwards, so P moves forwards; off its heading P may move either
  // way, by less than `back`, and across the axis as much.
  const bool along = f == b.angle;
  const double pLow = along ? p : p - back, pHigh = p + back;
  const bool closed = (k.openHead == 0) & (k.openTail == 0);
  if (closed & ((pLow > half + margin) | (pHigh < -half - margin))) return Rough::kMiss;
  const double q = dy * c - dx * s;  // and across it
  const double qLeast = along ? std::fabs(q) : std::max(0.0, std::fabs(q) - back);
  const double beyond = std::max(0.0, std::max(pLow - half, -half - pHigh));
  const double reach = r + widest + margin;
  if (beyond * beyond + qLeast * qLeast > reach * reach) return Rough::kMiss;

  // A hit at the body's own place. Inside its length the half-width is at least 0
  // unless a hollowing profile may be where P falls.
  const double inner = r - margin;
  if (!(inner > 0)) return Rough::kUnsure;
  if (std::fabs(p) < half - margin) {
    const double v = (p / k.halfLength + 1) / 2;  // 0 at the head end, 1 at the tail end
    const double slack = margin / half;
    if (MayHollow(k.headType) && !(v > k.headEnd + slack)) return Rough::kUnsure;
    if (MayHollow(k.tailType) && !(v < k.tailStart - slack)) return Rough::kUnsure;
    return std::fabs(q) < inner ? Rough::kHit : Rough::kUnsure;
  }
  // Beyond an end of a body open at both ends and nowhere narrower, the full test
  // measures from that end, as wide as the body.
  if (std::fabs(p) > half + margin) {
    if (k.openHead == 0 || k.openTail == 0 || !NeverNarrower(k.headType) ||
        !NeverNarrower(k.tailType))
      return Rough::kUnsure;
    const double e = std::fabs(p) - half;
    return e * e + q * q < inner * inner ? Rough::kHit : Rough::kUnsure;
  }
  return Rough::kUnsure;
}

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
  // A body lying along a heading the step has cached takes no cosine of its own: the
  // cache holds libm's values of these very bits, for the rough answer and the full
  // test alike.
  const bool cached = DirCachedFor(b, f);
  double cf, sf;
  if (cached) {
    cf = b.dirCos;
    sf = b.dirSin;
  } else {
    RoughCosSin(f, cf, sf);
  }
  switch (RoughShapedAnswer(b, k, f, cf, sf, px, py, r)) {
    case Rough::kMiss: return 0;
    case Rough::kHit: return 1;
    case Rough::kUnsure: break;
  }
  if (!cached) {
    cf = std::cos(f);
    sf = std::sin(f);
  }
  const double hx = k.halfLength * cf, hy = k.halfLength * sf;
  const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
  const double x1 = b.x - hx, y1 = b.y - hy, x2 = b.x + hx, y2 = b.y + hy;
  if (ShapedSegmentHit(shape, x1, y1, x2, y2, k.radius, px, py, r) == 1) return 1;
  // Most bodies lie along their heading, which then needs no second cosine.
  const bool along = f == b.angle;
  if (along)
    return SweptShapedHitAlong(shape, x1, y1, x2, y2, k.radius, px, py, r, b.speed, cf, sf);
  const bool heading = DirCached(b);
  return SweptShapedHitAlong(shape, x1, y1, x2, y2, k.radius, px, py, r, b.speed,
                             heading ? b.dirCos : std::cos(b.angle),
                             heading ? b.dirSin : std::sin(b.angle));
}

int32_t GroupBulletHit(double px, double py, double r, int bullet, int group) {
  return BulletHit(Shot[group].bullets[bullet], px, py, r);
}

int32_t BossBulletHit(int bullet, double px, double py, double r) {
  return BulletHit(BossShot.bullets[bullet], px, py, r);
}
