// The enemy pool: appearance from the script rows and the per-frame update.
#include "stage/enemy.h"

#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "stage/shot.h"
#include "stage/stage.h"

// Holds the fixed pool of enemies and carries each from its script row to its exit. SpawnEnemies
// fills free slots, then UpdateEnemies lets the movement pattern steer, moves the enemy, ages it
// and opens its shot group.
EnRecord En[kEnCount];

int EnFindSlot() {
  for (int i = 0; i < kEnCount; ++i) {
    if (En[i].flag == 0) {
      // The slot still counts as free until the caller sets flag.
      En[i] = EnRecord{};
      return i;
    }
  }
  return -1;
}

void SpawnEnemies() {
  for (const EnOrderRecord& row : EnOrder) {
    // Matched by equality, so a row appears only in a call where GameTime is exactly its frame.
    if (static_cast<double>(row.frame) != GameTime) continue;
    int i = EnFindSlot();
    if (i < 0) continue;
    EnRecord& e = En[i];
    e.flag = 1;
    e.pattern = row.pattern;
    e.facing = 1;
    e.kind = row.kind;
    e.count = 0;
    e.colour = row.colour == -1 ? PfRand(11) : row.colour;
    e.hp = e.hpMax = row.hp;
    // Script places are percentages of the field: 50, 50 becomes 320, 240.
    e.x = row.x * 316 / 100 + 162;
    e.y = row.y * 448 / 100 + 16;
    e.speed = row.speed;
    e.angle = 0;
    e.vx = e.vy = 0;
    e.fireAt = row.fireAt;
    e.shotPattern = row.shotPattern;
    e.bulletKind = row.bulletKind;
    e.bulletColour = row.bulletColour;
    e.wait = row.wait;
  }
}

void UpdateEnemies() {
  for (int i = 0; i < kEnCount; ++i) {
    EnRecord& e = En[i];
    if (e.flag != 1) continue;
    if (e.pattern < 0 || e.pattern >= kMovePatternCount) {
      PfDebugPrint("En[%d].patternの%d値が不正です。", i, e.pattern);
      continue;
    }
    MovePattern[e.pattern](i);
    const double g = GameSpeed;
    e.x += std::cos(e.angle) * e.speed * g + e.vx * g;
    e.y += std::sin(e.angle) * e.speed * g + e.vy * g;
    e.angle += e.turn * g;
    e.speed += e.accel * g;
    e.count += g;
    // The limits lie 100 pixels outside the field, and the first 60 frames are exempt so that
    // enemies can enter from beyond them.
    if (e.count >= 60 && (e.x < 62 || e.x > 578 || e.y < -84 || e.y > 564)) e.flag = 0;
    // Tested even for an enemy that has just left: it may still open its group.
    if (e.count == e.fireAt) OpenShotGroup(i);
  }
}

double EnHpRatio(int enemy) {
  if (enemy < 0 || enemy >= kEnCount || !(En[enemy].hpMax > 0)) return 0;
  return En[enemy].hp / En[enemy].hpMax;
}
