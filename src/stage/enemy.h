// Enemies: the pool, their appearance from the stage script and their movement.
#pragma once

#include <cstdint>

struct EnRecord {
  int32_t flag;
  int32_t pattern;     // movement pattern 0..22
  int32_t facing;      // 0 turned left, 1 ahead, 2 turned right
  int32_t kind;
  double count;        // age in frames, + GameSpeed
  int32_t colour;
  double hp;
  double hpMax;
  double x, y;
  double prevX, prevY; // position at the last drawing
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

constexpr int kMovePatternCount = 23;
using MovePatternFn = void (*)(int enemy);
extern const MovePatternFn MovePattern[kMovePatternCount];

// First free slot, cleared to zeros; -1 when all are in use.
int EnFindSlot();
void SpawnEnemies();
void UpdateEnemies();

// hp / hpMax for the hit-point display; 0 for an enemy created with no hit points.
double EnHpRatio(int enemy);
