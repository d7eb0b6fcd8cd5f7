// Bullets, bullet kinds and the enemy shot groups.
#pragma once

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
};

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

constexpr int kShotBullets = 2000;
struct ShotRecord {
  int32_t flag;        // 0 free, 1 active, 2 its enemy is gone
  int32_t pattern;
  int32_t enemy;
  int32_t fires;
  double aim;
  double frames;
  double fireAcc;
  Bullet bullets[kShotBullets];
};
constexpr int kShotCount = 30;
extern ShotRecord Shot[kShotCount];

void FillBulletKinds();
void UpdateShotRecords();
