// Enemies: the pool, their appearance from the stage script and their movement.
#pragma once

#include <cstdint>

struct EnRecord {
  int32_t flag;
  int32_t pattern;     // movement pattern 0..22
  int32_t facing;
  int32_t kind;
  double count;        // age in frames, + GameSpeed
  int32_t colour;
  double hp;
  double hpMax;
  double x, y;
  double prevX, prevY;
  double vx, vy;
  double turn;
  double accel;
  double speed;
  double angle;
  int32_t fireAt;
  int32_t shotPattern;
  int32_t bulletKind;
  int32_t bulletColour;
  int32_t wait;
};
constexpr int kEnCount = 30;
extern EnRecord En[kEnCount];

void SpawnEnemies();
void UpdateEnemies();
