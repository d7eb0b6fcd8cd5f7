// The game state shared by several subsystems: the scene state, the clocks, the
// chosen stage and settings of the current play, the screen fade and wallpaper
// cross-fade, the score and the play counters. Plain globals, zero before start-up.
#pragma once

#include <cstdint>

// Scene states of the main loop. Values 10..89 are the menu screens.
extern int FuncState;
extern int FrameCount;      // +1 at the end of every frame's state work
extern double GameTime;     // in-play clock in frames, + GameSpeed per play frame
extern int StateFrames;     // frames since the current screen was entered

extern int Stage;           // 0..99, chosen on the stage-select screen
extern int PlayStage;       // copy of Stage taken at stage start
extern int Difficulty;      // 0 Easy, 1 Normal, 2 Hard
extern int PracticeMode;    // 1: death refills the life gauge
extern int BulletSpeedLevel;  // 0..18, standard 9
extern int FireSpeedLevel;    // 0..18, standard 9

struct ScreenFadeRecord {
  int active;
  int x1, y1, x2, y2;
  int r, g, b;
  int param;
  int mode;     // kPfBlendAlpha, kPfBlendAdd or kPfBlendSubtract
  int counter;  // frame counter of whoever drives the fade
};
extern ScreenFadeRecord ScreenFade;
// Fills every field, sets active to 1 and counter to 0.
void SetScreenFade(int x1, int y1, int x2, int y2, int r, int g, int b, int param, int mode);

// Wallpaper behind everything: 0 title, 1 stage select, 2 play, 3 other menus,
// 4 wallpaper viewer; BackPrev fades out over it while BackFade > 0.
extern int BackNo, BackPrev, BackFade, BackFadeStep;

extern int PlayStartMs;     // clock value at which the current play began
extern int CaptureNotice;   // frames left to show the screenshot notice
// Mean frame duration in ms over the last complete 60-frame cycle, kept by the frame
// pacing; 0 until the first cycle completes. The frame-rate display shows 1000 / it.
extern double MeanFrameMs;

extern int Score, HiScore, ParScore;

// Play counters, cleared with Score/HiScore/ParScore at stage start and after a play.
extern int ShotHits;
extern int TimesHit;
extern int DefeatCount;
extern int GrazeCount;
extern int ItemCount;
extern int BossHitRemainder;
extern double DamageTaken;
extern int BulletsFired;
extern int SlowFrames;
extern int SpecialCount;

// Clears Score, HiScore, ParScore and every play counter.
void ClearPlayCounters();
