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

// Music-room rows 0..4 to Bgm record indices.
constexpr int kMusicListCount = 5;
extern int MusicList[kMusicListCount];

// Stage-select entries to stage numbers (entries 0 and 1 are offered).
extern int StageList[kStageCount];

// Blend code of a 3D background object to the platform blend mode.
constexpr int kBlendCodeCount = 24;
extern int BlendCode[kBlendCodeCount];

// The lights drifting over the menu screens (moved by the menu drawing).
struct DriftLightRecord {
  double x, y;
  double pace;             // step length factor
  double heading;          // radians
  double turn;             // radians per frame
  double turnDrift;        // change of turn per frame
  double paceDrift;        // change of pace per frame
  double paceDriftChange;  // change of paceDrift per frame
  int32_t count;           // frames since the last random change
};
constexpr int kDriftLightCount = 30;
extern DriftLightRecord DriftLight[kDriftLightCount];

// Run once at start-up, after the key files are read and before the images load:
// every constant table, and the first values of the shared game state.
void BuildTables();
