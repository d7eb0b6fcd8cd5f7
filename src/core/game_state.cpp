/*
 * Holds the shared globals, zero at start because their storage is static, and the helpers that
 * test the scene or reset a group of them.
 */
#include "core/game_state.h"

Scene FuncState;
int FrameCount;
double GameTime;
int StateFrames;

int Stage;
int PlayStage;
int Difficulty;
int PracticeMode;
int BulletSpeedLevel;
int FireSpeedLevel;

ScreenFadeRecord ScreenFade;

// Comparing with flags, not with 0, makes a row holding one of two requested bits answer false.
bool SceneIs(unsigned flags) { return (SceneRowOf(FuncState).flags & flags) == flags; }

void SetScreenFade(int x1, int y1, int x2, int y2, int r, int g, int b, int param, int mode) {
  // Replaces the whole record, so a fade still running is dropped.
  ScreenFade = ScreenFadeRecord{1, x1, y1, x2, y2, r, g, b, param, mode, 0};
}

int BackNo, BackPrev, BackFade, BackFadeStep;

int PlayStartMs;
int CaptureNotice;
double MeanFrameMs;

int Score, HiScore, ParScore;

int ShotHits;
int TimesHit;
int DefeatCount;
int GrazeCount;
int ItemCount;
int BossHitRemainder;
double DamageTaken;
int BulletsFired;
int SlowFrames;
int SpecialCount;

void ClearPlayCounters() {
  Score = HiScore = ParScore = 0;
  ShotHits = TimesHit = DefeatCount = GrazeCount = ItemCount = BossHitRemainder = 0;
  DamageTaken = 0;
  BulletsFired = SlowFrames = SpecialCount = 0;
}
