/*
 * Holds the settings and records at their defaults; loading and writing report success without
 * touching a file.
 */
#include "app/save.h"

int32_t WindowMode = 1;
int32_t SeVolume = 100;
int32_t BgmVolume = 80;
int32_t Wallpaper[5] = {0, 1, 2, 3, 0};
int32_t Brightness[5] = {100, 100, 100, 100, 100};
int32_t CenterMarkMode = 1;
int32_t GrazeCircleMode = 0;
// The first twelve start unlocked; entries not listed are zero, locked.
int32_t WallUnlock[50] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
uint32_t BestScore[300];
int32_t ParRecord[300];
int32_t ClearMarks[300];
int32_t HitTotal[300];
int32_t FiredTotal[300];

void BuildSaveMask() {}
int LoadSave() { return 0; }
int WriteSave() { return 0; }
