// The boss.
#pragma once

#include <cstdint>

struct BossRecord {
  int32_t present;       // 1 from the appearance to the end of the stage
  int32_t state;         // 1 transition (entry, between attacks, after the last), 2 attacking
  int32_t BossDefeated;  // 1 once the last attack has ended: the stage is cleared
  double timeLeft;       // frames left in the current attack
};
extern BossRecord Boss;

void BossStep();
