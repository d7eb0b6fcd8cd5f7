// The game state shared by several subsystems: the scene state, the clocks, the
// chosen stage and settings of the current play, the screen fade and wallpaper
// cross-fade, the score and the play counters. Plain globals, zero before start-up.
#pragma once

#include <cstdint>

// Scene states of the main loop, by their numbers of old: 10..89 are the menu screens,
// 100..201 the play and its end.
enum Scene : int {
  kSceneLoadingPicture = 0,  // shows the loading picture
  kSceneLoading = 1,         // loads everything, then the title
  kSceneTitle = 10,
  kSceneStageSelect = 20,
  kSceneDifficulty = 21,
  kScenePlaySettings = 22,
  kSceneHowToKeys = 30,      // the first how-to page, with the bound keys
  kSceneHowToPlay = 31,      // the second how-to page
  kSceneHowToEnd = 32,       // past the last page: OK there leads back to the title
  kSceneRecords = 50,
  kSceneGallery = 51,
  kSceneViewer = 52,         // one wallpaper shown whole
  kSceneWallpaperDialog = 53,
  kSceneMusicRoom = 60,
  kSceneOptions = 70,
  kSceneWhiteOut = 97,       // the screen fades to white before a play
  kSceneStageStart = 98,     // the stage is set up
  kSceneStageHold = 99,      // the white screen held before play
  kScenePlay = 100,
  kScenePlayEnd = 200,       // the play has just ended (beaten, dead or quit)
  kSceneDarkening = 201,     // the field darkens before the result
  kSceneResult = 202,
  kSceneResultLeave = 203,   // the result is left for the stage select
  kSceneQuit = 999,          // the program ends
};
extern Scene FuncState;

// What a scene is, for the main loop, the menus and the frame drawing.
enum SceneFlag : unsigned {
  kSceneMenu = 1u << 0,         // a menu screen: its input, the menu fade-in
  kScenePlayField = 1u << 1,    // the play field with its backdrop, marks and track name
  kSceneBoard = 1u << 2,        // the score board and the emblem around the field
  kSceneScreenFade = 1u << 3,   // the screen fade is drawn over everything
  kSceneTitleLights = 1u << 4,  // the title's lights rise with StateFrames
  kSceneFieldVeil = 1u << 5,    // the field lies under a dark veil (the result)
  kSceneTakesQuit = 1u << 6,    // the quit key does the row's quit (or nothing), not end
};

// A row of the scene table. The table itself is app/scenes.cpp: a scene's step and
// screen belong to the subsystems, and only the top floor may name them all; the
// subsystems read a row through SceneRowOf.
struct SceneRow {
  Scene scene;
  // The scene's work of one frame. A menu's is its input alone, which the main loop
  // runs once the screen has been up 15 frames, then draws the frame; every other
  // scene's step draws its frame itself, where its order of work puts the drawing.
  void (*step)();
  void (*draw)();  // the scene's own screen, over the wallpaper, field and board
  void (*quit)();  // with kSceneTakesQuit: what the quit key does (nullptr: nothing)
  unsigned flags;
};

// The row of a scene number; a number with no row has an empty one (a step that only
// notes the unknown state, nothing drawn, no flags).
const SceneRow& SceneRowOf(int scene);
// The current scene's row has every bit of `flags`.
bool SceneIs(unsigned flags);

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
