// Bullets, bullet kinds and the enemy shot groups.
#pragma once

#include <bit>
#include <cstdint>

// The record is laid out for the frame's two walks over the pools. Its first two
// cache lines hold all that the bullet step and the hit walk read of a moving
// bullet, the third what they only look at now and then (a waiting bullet's start,
// the grace of one leaving the field, the kika's keep) and what patterns and
// drawing own. The pools keep each record on whole lines, so a walk from memory
// brings in two lines of three.
struct alignas(64) Bullet {
  // Hot: read by the step and the hit walk every frame.
  int32_t flag;        // 0 free, 1 waiting, 2 moving, 3 moving and grazed
  int32_t kind;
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
  // The step's cache of cos and sin of the heading, good while `angle` still holds
  // the bits of dirAngle. The cosine is kept with the bits of 1.0 flipped, so that
  // a cleared record (all zero bytes) holds cos and sin of +0 exactly and needs no
  // mark of its own.
  double dirAngle;
  uint64_t dirCosFlipped;
  double dirSin;
  // Cold.
  int32_t colour;
  int32_t aux;
  int32_t grace;
  int32_t additive;
  int32_t startSound;
  int32_t delay;
  int32_t keep;
  int32_t spare;  // fills the record, so that none of its bytes is padding
  double extra[4];
};
static_assert(sizeof(Bullet) == 192, "three cache lines a bullet");

constexpr uint64_t kOneBits = 0x3ff0000000000000ull;  // the bits of 1.0
// The cosine of the heading from the step's cache (see Bullet::dirCosFlipped).
inline double CachedCos(const Bullet& b) {
  return std::bit_cast<double>(b.dirCosFlipped ^ kOneBits);
}
// The cache holds the heading's own cos and sin (taken from these very bits).
inline bool DirCached(const Bullet& b) {
  return std::bit_cast<uint64_t>(b.angle) == std::bit_cast<uint64_t>(b.dirAngle);
}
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

// One frame of one bullet on the bullet clock step d: start, motion, change window,
// leaving the field. Shared with the boss's bullet pool.
void StepBullet(Bullet& b, double d);

void UpdateShotGroups();
void UpdateGroupBullets(int group);
