// The stage script, the speed-level factors and the stage's images.
#pragma once

#include <cstdint>

// One enemy appearance of the stage script. Column 7 of a script row (the random
// spread of fireAt) is applied while reading and not kept.
struct EnOrderRecord {
  int32_t frame;        // GameTime at which the enemy is created
  int32_t pattern;      // movement pattern
  int32_t kind;
  double x, y;          // percent of the play field
  double speed;
  int32_t fireAt;
  int32_t shotPattern;
  int32_t bulletColour;
  int32_t hp;
  int32_t bulletKind;
  int32_t wait;
  int32_t colour;       // -1: a random colour when the enemy is created
};
constexpr int kEnOrderCount = 500;
extern EnOrderRecord EnOrder[kEnOrderCount];
// Complete rows read by the last LoadStageScript.
extern int EnOrderRows;

extern double LevelFactor[19];
// LevelFactor for a speed level, the level clamped to 0..18 (the levels come from
// the saved settings).
double LevelFactorAt(int level);
void FillLevelFactor();

// Stage images, loaded by LoadStageScript: kPfFail when the file is missing, 0 in
// banner slots beyond the stage's banner count.
constexpr int kBannerSlots = 10;
extern int BannerHandle[kBannerSlots];  // dat/img/danmakuNNN.png, 319 x 49 cells
extern int BossSheetHandle[3];          // dat/img/bossNNN.png, 64 x 64 cells
extern int StageTitleHandle;            // dat/img/stagetitleNNN.png

// The script's file name for a stage and difficulty (E, N, or H for anything else).
void StageScriptPath(int stage, int difficulty, char* out, int size);
// Reads a script from an open content handle into EnOrder (which the caller has
// cleared) and returns the number of complete rows; closes the handle.
int ParseStageScript(int handle);
