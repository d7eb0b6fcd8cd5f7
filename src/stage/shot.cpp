// Bullets and the enemy shot groups: claiming, the fan helper, aiming and the
// per-frame driver.
#include "stage/shot.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "platform/platform.h"
#include "core/sound.h"
#include "core/play_state.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/stage.h"

// Runs the enemies' bullets in groups, each tied to one enemy slot and owning its own bullet
// array. OpenShotGroup claims a group, and each frame UpdateShotGroups lets the group's pattern
// add bullets through NewBullet or AddBullets, then steps the bullets and advances the clocks. A
// group outlives its enemy until its last bullet is gone. FillBulletKinds has to run before the
// first update, because the leaving margins come from its table.
BulletKindRecord BulletKind[kBulletKindCount];
ShotRecord Shot[kShotCount];

const char* const BulletKindImage[kBulletKindCount] = {
    "dat/img/bullet/18x18_circle.png",   "dat/img/bullet/10x16_oval.png",
    "dat/img/bullet/16x24_chain.png",    "dat/img/bullet/50x50_ring.png",
    "dat/img/bullet/24x24_circle.png",   "dat/img/bullet/10x10_particle.png",
    "dat/img/bullet/8x26_rain.png",      "dat/img/bullet/30x36_hammer.png",
    "dat/img/bullet/18x30_rhombus.png",  "dat/img/bullet/38x38_star.png",
    "dat/img/bullet/24x27_triangle.png", "dat/img/bullet/16x16_square.png",
    "dat/img/bullet/18x22_v.png",        "dat/img/bullet/8x120_needle.png",
};

void FillBulletKinds() {
  struct Row {
    double w, h, radius, halfLength, spin, headEnd, tailStart;
    int shaped, openHead, openTail, headType, tailType;
  };
  static constexpr Row kRows[kBulletKindCount] = {
      {18, 18, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {10, 16, 2, 1, 0, 0, 1, 1, 1, 1, 0, 0},
      {16, 24, 4.5, 8.5, 0, 0.2777777777777778, 0.7222222222222222, 1, 0, 0, 1, 1},
      {50, 50, 10, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {24, 24, 6, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {10, 10, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {8, 26, 1, 2, 0, 0, 1, 1, 1, 1, 0, 0},
      {30, 36, 1, 11, 0.10471975511965977, 0, 0.75, 1, 1, 1, 0, 3},
      {18, 30, 4, 7, 0, 0.5, 0.5, 1, 0, 0, 1, 1},
      // The star keeps the margin of an 18-pixel bullet although its cells are 38.
      {18, 18, 8, 8, 0.07853981633974483, 0.6545084971874737, 0.6545084971874737, 1, 0, 0, 5, 5},
      {24, 27, 5, 4.5, 0, 0, 0, 1, 0, 0, 0, 1},
      {16, 16, 3, 3, 0, 0, 1, 1, 0, 0, 0, 0},
      {18, 22, 4, 4, 0, 0, 0, 1, 0, 0, 0, 6},
      {8, 120, 2, 25, 0, 0.5, 0.5, 1, 0, 0, 2, 2},
  };
  for (int k = 0; k < kBulletKindCount; ++k) {
    const Row& r = kRows[k];
    // The values are positional, so a field moved in BulletKindRecord has to move here too. Every
    // kind gets damage 15 and 13 colour cells.
    BulletKind[k] = BulletKindRecord{r.w, r.h, 15, r.radius, r.halfLength, 0, 0, r.spin,
                                     r.headEnd, r.tailStart, 13, r.shaped, r.openHead,
                                     r.openTail, r.headType, r.tailType};
  }
}

void OpenShotGroup(int enemy) {
  if (enemy < 0 || enemy >= kEnCount) return;
  for (ShotRecord& s : Shot) {
    if (s.flag != 0) continue;
    // Clears the bullets along with the clocks, so the pattern starts at frames 0 with no bullet
    // or heading cache left over. With no free group the enemy simply does not fire.
    std::memset(&s, 0, sizeof s);
    s.flag = 1;
    s.pattern = En[enemy].shotPattern;
    s.enemy = enemy;
    s.fireAcc = 0;
    return;
  }
}

int NewBullet(int group) {
  if (group < 0 || group >= kShotCount) return -1;
  ShotRecord& s = Shot[group];
  Bullet* bullets = s.bullets;
  for (int i = 0; i < kShotBullets; ++i) {
    if (bullets[i].flag == 0) {
      bullets[i] = Bullet{};
      // Only ever raised, never lowered when bullets die, so it stays an upper bound on the slots
      // in use.
      if (i >= s.claimed) s.claimed = i + 1;
      CountBulletCreated();
      return i;
    }
  }
  return -1;
}

void TakeFanFields(Bullet& b, const BulletFan& f) {
  b.kind = f.kind;
  b.colour = f.colour;
  b.aux = f.aux;
  b.delay = f.delay;
  b.grace = f.grace;
  b.speed = f.speed;
  b.vx = f.vx;
  b.vy = f.vy;
  b.turn = f.turn;
  b.accel = f.accel;
  b.changeFrom = f.changeFrom;
  b.changeUntil = f.changeUntil;
  b.extra[0] = f.extra[0];
  b.extra[1] = f.extra[1];
  b.extra[2] = f.extra[2];
  b.extra[3] = f.extra[3];
  b.startSound = f.sound;
  b.additive = f.additive;
}

void AddBullets(int group, const BulletFan& f) {
  for (int i = 0; i < f.count; ++i) {
    int k = NewBullet(group);
    if (k < 0) continue;
    Bullet& b = Shot[group].bullets[k];
    // NewBullet leaves the flag at 0, and the same slot would be given out again if it were not
    // set here. Flag 2 skips the delay and with it the start sound.
    b.flag = f.flag;
    TakeFanFields(b, f);
    // Both ends of the spread get a bullet: 3 bullets over 0.4 lie at -0.2, 0 and 0.2. An even
    // ring of 6 therefore needs five sixths of a circle, or its first and last would coincide.
    b.angle = f.count < 2 ? f.angle : (f.spread / (f.count - 1)) * i + (f.angle - f.spread * 0.5);
    b.x = f.cx + std::cos(b.angle) * f.radius;
    b.y = f.cy + std::sin(b.angle) * f.radius;
  }
}

double AimAtPlayer(int group) {
  const EnRecord& e = En[Shot[group].enemy];
  return std::atan2(Ch.y - e.y, Ch.x - e.x);
}

void CacheHeading(Bullet& b) {
  // Stored with the cos and sin because DirCached compares these bits with the current angle.
  b.dirAngle = b.angle;
  b.dirCos = std::cos(b.angle);
  b.dirSin = std::sin(b.angle);
}

LeaveBounds BulletLeaveBounds() {
  LeaveBounds bounds{};
  for (int k = 0; k <= kBulletKindCount; ++k) {
    // A kind from a script outside the table gets no margin beyond the 1 pixel.
    double w = 0, h = 0;
    if (k < kBulletKindCount) {
      w = BulletKind[k].width;
      h = BulletKind[k].height;
    }
    // For the 50 by 50 ring this gives x from 136 to 504 and y from -10 to 490.
    bounds.row[k] = {162 - w / 2 - 1, 478 + w / 2 + 1, 16 - h / 2 - 1, 464 + h / 2 + 1};
  }
  return bounds;
}

void StepBullet(Bullet& b, double d, const LeaveBounds& bounds) {
  b.age += d;
  // A bullet whose delay ends also moves in this same step, as the flag is already 2 at the next
  // test.
  if (b.flag == 1 && b.age >= b.delay) {
    b.flag = 2;
    if (b.startSound >= 0 && b.startSound < 100) SeFlag[b.startSound] = 1;
  }
  if (b.flag <= 1) return;
  b.moveAge += d;
  // Most moving bullets keep last frame's heading: its cos and sin are taken again
  // only when the angle's bits changed, so the values are those of a fresh call.
  if (!DirCached(b)) CacheHeading(b);
  b.x += b.dirCos * b.speed * d;
  b.y += b.dirSin * b.speed * d;
  // The position has already moved, so changes to angle and speed show in the next step. A
  // changeUntil of 0 means the window never closes.
  if (b.moveAge >= b.changeFrom && (b.changeUntil == 0 || b.moveAge < b.changeUntil)) {
    b.x += b.vx * d;
    b.y += b.vy * d;
    b.angle += b.turn * d;
    b.speed += b.accel * d;
  }
  const LeaveBounds::Row& out = bounds.row[b.kind >= 0 && b.kind < kBulletKindCount
                                                ? b.kind
                                                : kBulletKindCount];
  // The grace lets a bullet start or travel outside the field: nothing is removed until moveAge
  // has passed it.
  if ((b.x < out.left || b.x > out.right || b.y < out.top || b.y > out.bottom) &&
      b.moveAge > b.grace)
    b.flag = 0;
}

void UpdateGroupBullets(int group) {
  ShotRecord& s = Shot[group];
  EnRecord& enemy = En[s.enemy];
  // Set after the pattern has run, so the pattern sees a lost enemy one call later.
  if (enemy.flag != 1) s.flag = 2;
  const double d = LevelFactorAt(BulletSpeedLevel) * GameSpeed;
  const LeaveBounds bounds = BulletLeaveBounds();
  bool alive = false;
  for (Bullet& b : s.bullets) {
    if (b.flag <= 0) continue;
    StepBullet(b, d, bounds);
    alive |= b.flag > 0;
  }
  // An empty group stays open while its enemy is active, since the pattern may still fire.
  // Otherwise the group and the enemy's slot are released together.
  if (!alive && enemy.flag != 1) {
    s.flag = 0;
    enemy.flag = 0;
  }
}

void UpdateShotGroups() {
  const double fire = LevelFactorAt(FireSpeedLevel);
  for (int g = 0; g < kShotCount; ++g) {
    ShotRecord& s = Shot[g];
    if (s.flag == 0 || s.pattern < 0 || s.pattern >= kShotPatternCount) continue;
    // The group's enemy index is ours, but a damaged record must not reach past the pool.
    if (s.enemy < 0 || s.enemy >= kEnCount) continue;
    // The pattern runs before the clocks advance, so its first call sees frames and fireAcc at 0.
    ShotPattern[s.pattern](g);
    UpdateGroupBullets(g);
    // Only the firing clock follows the fire level. frames runs at world speed, so a higher level
    // fits more volleys into the same window.
    s.fireAcc += fire * GameSpeed;
    s.frames += GameSpeed;
  }
}

