// Bullets, bullet kinds and the enemy shot groups.
#pragma once

#include <bit>
#include <cstdint>

struct Bullet {
  int32_t flag;        // 0 free, 1 waiting, 2 moving, 3 moving and grazed
  int32_t kind;
  int32_t colour;
  int32_t aux;
  int32_t grace;
  int32_t additive;
  int32_t startSound;
  int32_t delay;
  int32_t keep;
  // The step's cache of cos and sin of the heading, good while `angle` still holds
  // the bits they were taken from; a cleared bullet has none.
  int32_t dirKnown;
  double x, y;
  double angle;
  double age;
  double moveAge;
  double speed;
  double vx, vy;
  double turn;
  double accel;
  double changeFrom;
  double changeUntil;
  double extra[4];
  double dirAngle, dirCos, dirSin;
};

// The cache holds cos and sin of `a` (taken from these very bits).
inline bool DirCachedFor(const Bullet& b, double a) {
  return b.dirKnown && std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b.dirAngle);
}
// The cache holds the heading's own cos and sin.
inline bool DirCached(const Bullet& b) { return DirCachedFor(b, b.angle); }
// Fills the cache from the heading as it is now.
void CacheHeading(Bullet& b);

struct BulletKindRecord {
  double width, height;
  double damage;
  double radius;
  double halfLength;
  double drawTurn;
  double hitTurn;
  double spin;
  double headEnd;
  double tailStart;
  int32_t cells;
  int32_t shaped;
  int32_t openHead;
  int32_t openTail;
  int32_t headType;
  int32_t tailType;
};
constexpr int kBulletKindCount = 14;
extern BulletKindRecord BulletKind[kBulletKindCount];
// Image file of each bullet kind (13 colour cells in one row).
extern const char* const BulletKindImage[kBulletKindCount];

constexpr int kShotBullets = 2000;
struct ShotRecord {
  int32_t flag;        // 0 free, 1 active, 2 its enemy is gone
  int32_t pattern;
  int32_t enemy;
  int32_t fires;
  // 1 + the highest bullet index NewBullet gave out since the group was cleared: no
  // bullet at or above it is in use, so a count of live bullets can stop there.
  int32_t claimed;
  double aim;
  double frames;
  double fireAcc;
  Bullet bullets[kShotBullets];
};
constexpr int kShotCount = 30;
extern ShotRecord Shot[kShotCount];

constexpr int kShotPatternCount = 52;
using ShotPatternFn = void (*)(int group);
extern const ShotPatternFn ShotPattern[kShotPatternCount];
// Firing attempts of every pattern-34 group since start-up; its parity picks the
// curl direction of the next ring.
extern uint32_t CurlRingCount;

void FillBulletKinds();

void OpenShotGroup(int enemy);
// Index of the first free bullet of the group, cleared; -1 when the group is full.
int NewBullet(int group);
void AddBullets(int group, int count, int kind, int colour, int flag, int aux, int delay,
                int grace, double angle, double spread, double cx, double cy, double radius,
                double speed, double vx, double vy, double turn, double accel,
                double changeFrom, double changeUntil, double extra0, double extra1,
                double extra2, double extra3);
double AimAtPlayer(int group);
double RandSpread(double r);

// Where a bullet of each kind has left the field (beyond the field's edge by half
// its size and a pixel), the last row for a kind outside the table. Taken from the
// kind table once for a whole pool rather than for every bullet.
struct LeaveBounds {
  struct Row {
    double left, right, top, bottom;
  } row[kBulletKindCount + 1];
};
LeaveBounds BulletLeaveBounds();

// One frame of one bullet on the bullet clock step d: start, motion, change window,
// leaving the field. Shared with the boss's bullet pool.
void StepBullet(Bullet& b, double d, const LeaveBounds& bounds);

void UpdateShotGroups();
void UpdateGroupBullets(int group);
