// The player character and its shots.
#pragma once

#include <cstdint>

struct ChRecord {
  int32_t animCount;
  int32_t invincible;
  int32_t focusRamp;      // 0..24
  int32_t cell;           // 0..11 of the character sheet
  int32_t kikaEffect;
  int32_t kikaLeft;
  int32_t slowElapsed;
  int32_t normalElapsed;
  double hp;
  double moveFactor;
  double sideOffset[80];
  double x, y;
  double kikaX, kikaY;
  int32_t counterShots;
  double slowGauge;
  double kikaGauge;
  double grazeSum;
  double itemWeight;
};
extern ChRecord Ch;

struct ChShotRecord {
  int32_t flag;
  int32_t age;
  int32_t kind;   // 0, 1 side shots; 2 centre shot; 3 kika counterattack shot
  double power;
  double x, y;
  double angle;
  double speed;
  double drawAngle;
  int32_t bounces;
};
constexpr int kChShotCount = 500;
extern ChShotRecord ChShot[kChShotCount];

// Stage start: clears Ch and ChShot and gives the player its starting values
// (GameSpeed back to 1.0 included).
void ChStageStart();

// Play-frame steps.
void ChMove();
void ChShotStep();
