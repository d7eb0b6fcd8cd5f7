// The player character and its shots.
#pragma once

#include <cstdint>

struct ChRecord {
  int32_t animCount;      // +2 per frame at normal speed, +1 during time-slow
  int32_t invincible;     // frames left after a hit; 0 = vulnerable
  int32_t focusRamp;      // 0..24
  int32_t cell;           // 0..11 of the character sheet
  int32_t kikaLeft;       // frames of the running kika, 0 = none
  int32_t slowElapsed;
  int32_t normalElapsed;
  double hp;
  double moveFactor;      // 1.0, or 1/3 while focused
  double sideOffset[80];
  double x, y;
  double kikaX, kikaY;
  int32_t counterShots;   // counterattack shots since the last kika trigger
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

// Bounds of the player's centre inside the play field.
constexpr double kChMinX = 172, kChMaxX = 468;
constexpr double kChMinY = 46, kChMaxY = 444;

// Stage start: clears Ch and ChShot and gives the player its starting values
// (GameSpeed back to 1.0 as well).
void ChStageStart();

// Start of the meter step: animation cell and counter, then focus.
void ChBookkeeping();
// End of the meter step.
void ChInvincibleStep();

// Play-frame steps.
void ChMove();
// Moves the shots, then fires on the held frames of the fire key while `mayFire`
// (the play frame passes false once the stage is cleared).
void ChShotStep(bool mayFire);

// One volley: two weaving side shots and the centre shot, and the shot sound.
void ChShotFire();
// Moves every active shot; shots leave the pool once well outside the field.
void ChShotUpdate();
// A free slot, or -1. Policy 0: lowest index; 1: highest; 2: lowest from 247 up.
int ChShotFindSlot(int policy);
// One kika counterattack shot, called by the kika sweep for each bullet it turns.
void ChShotSpawnCounter(double x, double y, double angle);
// The same in the lowest free slot from `from` on, for a caller that knows the slots
// below are taken (a sweep that only fills the pool); the slot used, or -1 when none
// is free. Whether a counterattack may start at all (not once the stage is cleared)
// is the caller's rule.
int ChShotSpawnCounterFrom(int from, double x, double y, double angle);

// What the player kept through the stage, paid when the boss explosion ends: each
// gauge and the health, each truncated on its own.
int StageClearBonus();
