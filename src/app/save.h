// The saved settings and records (save.dat).
#pragma once

#include <cstdint>

// Settings and records kept as read from the file: every use of one as an index or a
// level checks its range there.
extern int32_t WindowMode;        // 1 windowed, 0 full screen
extern int32_t SeVolume;          // 0..100
extern int32_t BgmVolume;         // 0..100
extern int32_t Wallpaper[5];      // wallpaper 0..49 per screen
extern int32_t Brightness[5];     // percent per screen
extern int32_t CenterMarkMode;    // 0 never, 1 while focused, 2 always
extern int32_t GrazeCircleMode;
extern int32_t WallUnlock[50];    // 0 locked, 1 unlocked, 2 viewed
extern uint32_t BestScore[300];   // index Stage * 3 + Difficulty
extern int32_t ParRecord[300];
extern int32_t ClearMarks[300];
extern int32_t HitTotal[300];
extern int32_t FiredTotal[300];

void BuildSaveMask();
// 0 loaded (or created with the defaults when missing); -1 damaged (after the message box).
int LoadSave();
// 0 written; -1 failed.
int WriteSave();
