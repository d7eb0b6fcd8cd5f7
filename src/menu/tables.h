// The start-up table builder and the fixed tables no other subsystem owns.
#pragma once

#include <cstdint>

struct StageInfoRecord {
  int32_t bgm;        // Bgm record index of the stage's music
  char name1[31];
  char name2[33];
  int32_t level[3];   // level number shown per difficulty
};
constexpr int kStageCount = 100;
extern StageInfoRecord StageInfo[kStageCount];

void BuildTables();
