// The boss rows the fight reads: one per stage and difficulty, built at start-up from
// the attack table (boss/attack_table.h).
#pragma once

#include <cstdint>

constexpr int kBossAttacks = 50;
struct BossEntry {
  double appearTime;                 // GameTime of the entry; 0: no boss
  double attackHp[kBossAttacks];
  double attackTime[kBossAttacks];   // frames
  int32_t attackPattern[kBossAttacks];
  int32_t lastAttack;                // number of attacks - 1
  int32_t bannerCells;               // cells of the attack-name banner image
  int32_t attackId[kBossAttacks];    // 0 unnamed, else 1..bannerCells
  char attackName[kBossAttacks][21]; // Shift-JIS, zero-terminated
};
constexpr int kBossTableRows = 300;  // stage * 3 + difficulty
extern BossEntry BossTable[kBossTableRows];

void FillBossTable();
// The row of (stage, difficulty), or an empty row (no boss) when either is out of range.
const BossEntry& BossRow(int stage, int difficulty);
