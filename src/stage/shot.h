// Bullets, bullet kinds and the enemy shot groups.
#pragma once

#include <bit>
#include <cstdint>

// The record is laid out for the bullet step, which walks every pool each frame: its
// first cache line holds all the step writes on a frame without a new heading
// (position, clocks, heading and speed, which the change window rewrites) and the
// start of that window, the second what it only reads (the direction cache and the
// rest of the window), the third what only the makers, the patterns and drawing look
// at. Kept on line boundaries so that a step dirties one line a bullet.
struct alignas(64) Bullet {
  int32_t flag;        // 0 free, 1 waiting, 2 moving, 3 moving and grazed
  int32_t kind;
  double x, y;
  double age;
  double moveAge;
  double angle;
  double speed;
  double changeFrom;

  // The step's cache of cos and sin of the heading, good while `angle` still holds
  // the bits `dirAngle` has. A cleared bullet has none: its dirCos is 0, which the
  // cosine of a double never is.
  double dirAngle, dirCos, dirSin;
  double vx, vy;
  double turn;
  double accel;
  double changeUntil;

  int32_t colour;
  int32_t aux;
  int32_t grace;
  int32_t additive;
  int32_t startSound;
  int32_t delay;
  int32_t keep;
  double extra[4];
};
static_assert(sizeof(Bullet) == 192);

// The cache holds cos and sin of `a` (taken from these very bits).
inline bool DirCachedFor(const Bullet& b, double a) {
  return b.dirCos != 0 && std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b.dirAngle);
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

// What both bullet makers are asked for: count bullets spread evenly over `spread`
// around `angle` (all on `angle` when count is 1), each placed `radius` from (cx, cy)
// along its own heading, with the other fields copied into every bullet. A field not
// named is 0, apart from flag (1: waiting for its delay; 2: moving at once). Name the
// fields with designated initialisers, in this order, e.g.
//   {.kind = 1, .colour = 0, .sound = kSeEnemyShot0, .delay = 10, .angle = a, .cx = x, .cy = y,
//    .speed = 2, .count = 1}
struct BulletFan {
  int kind = 0, colour = 0, flag = 1;
  int policy = 0;  // the boss pool's slot search (BossShotNew); an enemy group takes its lowest free
  int sound = 0;   // start sound, asked for when a waiting bullet starts
  int aux = 0, additive = 0, delay = 0;
  double angle = 0, spread = 0, cx = 0, cy = 0, radius = 0, speed = 0;
  double vx = 0, vy = 0, turn = 0, accel = 0, changeFrom = 0, changeUntil = 0;
  double extra[4] = {0, 0, 0, 0};
  int grace = 0, count = 0;
};
// The fan into an enemy's shot group; a bullet that finds no room is skipped.
void AddBullets(int group, const BulletFan& f);
// What both makers copy from a fan into each bullet they make: every field but the
// flag, the heading and the place, which each maker works out its own way.
void TakeFanFields(Bullet& b, const BulletFan& f);
double AimAtPlayer(int group);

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
