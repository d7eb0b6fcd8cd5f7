// The stage script's rows, the speed-level factors and the script's file name. The
// play's start, which also loads the script, lives in app/play.cpp.
#include "stage/stage.h"

#include <cstdio>
#include <cstring>

EnOrderRecord EnOrder[kEnOrderCount];
int EnOrderRows;
double LevelFactor[19];

int BannerHandle[kBannerSlots];
int BossSheetHandle[3];
int StageTitleHandle;

namespace {

// 3^((k - 9) / 9), written out; entry 0 is the rounded 0.333333333, not one third.
constexpr double kLevelFactor[19] = {
    0.333333333, 0.376610321, 0.425506002, 0.480749857, 0.543166074,
    0.613685849, 0.693361274, 0.783381037, 0.885088152, 1.0,
    1.129830964, 1.276518007, 1.44224957,  1.629498222, 1.841057547,
    2.080083823, 2.350143111, 2.655264456, 3.0};

}  // namespace

double LevelFactorAt(int level) {
  if (level < 0) level = 0;
  if (level > 18) level = 18;
  return LevelFactor[level];
}

void FillLevelFactor() { std::memcpy(LevelFactor, kLevelFactor, sizeof LevelFactor); }

void StageScriptPath(int stage, int difficulty, char* out, int size) {
  char letter = difficulty == 0 ? 'E' : difficulty == 1 ? 'N' : 'H';
  std::snprintf(out, static_cast<size_t>(size), "dat/csv/story%c%03d.csv", letter, stage);
}

