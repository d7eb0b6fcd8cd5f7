// The boss: its record, the driver of a boss stage and the boss's movement.
#pragma once

#include <cstdint>

struct BossRecord {
  int32_t present;       // 1 from the appearance to the end of the stage
  int32_t attack;        // index into the stage's boss table row
  int32_t remaining;     // attacks left after the current one
  int32_t transFrames;   // frames of the transition state; 0 while attacking
  int32_t state;         // 1 transition, 2 attacking
  int32_t hidden;
  int32_t BossDefeated;
  int32_t facing;        // 0 moving left, 1 still, 2 moving right
  double hp, hpMax;
  double timeLeft, timeLimit;
  double x, y;
  double drawX, drawY;
  int32_t moving;
  int32_t moveFrame, moveFrames;
  double accelX, velX, accelY, velY;
  double startX, startY;
};
extern BossRecord Boss;

// Once per play frame, after the enemy shot groups.
void BossStep();
// Sets up the next attack (first: the appearance).
void BossEnter(int first);
// The last attack has ended.
void BossFinish();
// One frame between attacks.
void BossTransition();
void BossAttackStart();

// A glide to (tx, ty) over n frames (0 taken as 1) that starts fast and stops short.
void BossGlide(int n, double tx, double ty);
void BossGlideStep();
// A glide over n frames to a random point at distance dist inside the rectangle:
// 0 when one was found within 1000 tries, -1 (and no move) otherwise.
int BossWander(int n, double xmin, double ymin, double xmax, double ymax, double dist);

// Empties the bullet pool, both laser pools, the items and the markers (stage start
// and the way out of a play).
void ClearBossPools();
