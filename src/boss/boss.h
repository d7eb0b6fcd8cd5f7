// The boss.
#pragma once

#include <cstdint>

struct BossRecord {
  int32_t present;       // 1 from the appearance to the end of the stage
  int32_t attack;
  int32_t remaining;
  int32_t transFrames;
  int32_t state;         // 1 transition, 2 attacking
  int32_t hidden;
  int32_t hitFlash;
  int32_t barrierBreak;
  int32_t BossDefeated;
  int32_t facing;
  double hp, hpMax;
  double timeLeft, timeLimit;
  double x, y;
  double drawX, drawY;
  double breakX, breakY;
  int32_t moving;
  int32_t moveFrame, moveFrames;
  double accelX, velX, accelY, velY;
  double startX, startY;
};
extern BossRecord Boss;

void BossStep();
