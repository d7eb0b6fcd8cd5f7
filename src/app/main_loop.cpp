// Start-up, the frame loop with its scene states, and shut-down.
#include "app/main_loop.h"
#include "app/display_settings.h"

#include "core/game_state.h"
#include "core/input.h"
#include "app/pacing.h"
#include "app/pause.h"
#include "app/play.h"
#include "app/replay.h"
#include "app/scene_steps.h"
#include "platform/platform.h"
#include "core/save.h"
#include "app/screenshot.h"
#include "core/sound.h"
#include "background/stage_back.h"
#include "boss/boss.h"
#include "collision/hits.h"
#include "effect/effect.h"
#include "menu/menu.h"
#include "menu/result.h"
#include "menu/tables.h"
#include "meters/meters.h"
#include "player/player.h"
#include "render/frame.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {


// Clock at which the loading picture was drawn; LoadingStep measures the hold from it.
int LoadStartMs;

// A play asked for by RequestDirectPlay, kept until LoadingStep has finished loading and uses it
// once.
struct DirectPlay {
  bool pending = false;
  int stage = 0, difficulty = 0, practice = 0, bulletSpeed = 9, fireSpeed = 9;
};
DirectPlay Direct;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }


// What choosing "start" on the play-settings screen sets up, with the choices the
// runner asked for.
void StartDirectPlay() {
  Direct.pending = false;
  Stage = Direct.stage;
  Difficulty = Direct.difficulty;
  PracticeMode = Direct.practice;
  BulletSpeedLevel = Direct.bulletSpeed;
  FireSpeedLevel = Direct.fireSpeed;
  StateFrames = 0;
  SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 255, 255, 255, 0, kPfBlendAdd);
  if (BgmNo >= 0 && BgmNo < kBgmCount) Bgm[BgmNo].state = 3;
  FuncState = kSceneWhiteOut;
}

}  // namespace

// Draws and moves on without loading, so that this frame is presented before LoadingStep blocks
// the loop.
void LoadingPictureStep() {
  LoadStartMs = PfNowMs();
  PfDrawImageFile(0, 0, "dat/img/loading.png", 0);
  FuncState = kSceneLoading;
}

void LoadingStep() {
  ReadKeyConfig();
  BuildTables();
  LoadSounds();  // images and fonts, then the effects and their volumes
  FuncState = kSceneTitle;
  // Sleeps only for what is left of the hold: loading that took 700 ms waits about 1300 more, and
  // loading past 2000 ms does not wait.
  if (PfNowMs() < LoadStartMs + kLoadingHoldMs) PfSleep(LoadStartMs + kLoadingHoldMs - PfNowMs());
  // The hold is not frames the title is late for: its fade-in is paced from here on,
  // not run uncapped until the cycle the loading began in has caught up.
  ResetPacing(PfNowMs());
  SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 0, 0, 0, 255, kPfBlendAlpha);
  // Has to come last, since it replaces the title scene and the black fade set just above.
  if (Direct.pending) StartDirectPlay();
}

void DrawAndMusic() {
  StepFrame();
  DrawFrame();
  CountDrawnFrame();
  MusicStep();
}

void FadeSceneStep() {
  FadeStep();
  DrawAndMusic();
}

void StageStartStep() {
  StartStage();
  LoadStageScript(Stage);
  // Set before FadeStep, which then already checks the hold in this same frame.
  FuncState = kSceneStageHold;
  FadeStep();
  DrawAndMusic();
}

void DarkeningStep() {
  ResultStep(kSceneDarkening);
  DrawAndMusic();
  if (ScreenFade.counter > 60) {
    // Scales 0..100 to 0..255; dividing by 100.0 keeps the fraction, so 50 gives 127.5.
    BgmLevel = SavedInRange(BgmVolume, 0, 100) * 255 / 100.0;
    StateFrames = 0;
    BgmNo = 0;
    Bgm[0].state = 0;
    for (int& handle : StageBackHandle) {
      if (handle != 0) {
        PfReleaseHandle(handle);
        // Zero marks the slot as empty, so the handle is not released a second time.
        handle = 0;
      }
    }
    FuncState = kSceneResult;
  }
}

void PlayEndStep() {
  ResultStep(kScenePlayEnd);
  FuncState = kSceneDarkening;
  // Runs the darkening at once, so this frame is drawn too. ResultStep is therefore called twice
  // in it, once for each state.
  DarkeningStep();
}

void ResultSceneStep() {
  ResultStep(kSceneResult);
  DrawAndMusic();
}

void ResultLeaveStep() {
  ResultStep(kSceneResultLeave);
  ClearBossPools();
  FuncState = kSceneStageSelect;
  DrawAndMusic();
}

void QuitSceneStep() {}

void QuitPlay() { FuncState = kScenePlayEnd; }

void LeaveResult() {
  // Taken before BackNo changes below, or the background being left would be lost.
  BackPrev = BackNo;
  BackFade = 255;
  BackFadeStep = -5;
  BackNo = 1;
  StateFrames = 0;
  FuncState = kSceneResultLeave;
}

namespace {

void StateWork() {
  const SceneRow& row = SceneRowOf(FuncState);
  if ((row.flags & kSceneMenu) != 0) {
    MenuStep();
    DrawAndMusic();
    return;
  }
  row.step();
}

// True when the program ends in this frame.
bool QuitCheck() {
  // Counts only the first frame of the press. A scene flagged kSceneTakesQuit handles it through
  // its own quit function, or ignores it when that is null; in any other scene the program ends.
  if (Action(kActionQuit) == 1) {
    const SceneRow& row = SceneRowOf(FuncState);
    if ((row.flags & kSceneTakesQuit) == 0) {
      FuncState = kSceneQuit;
      return true;
    }
    if (row.quit != nullptr) row.quit();
    return false;
  }
  return FuncState == kSceneQuit;
}

// EndDisplaySettings goes first because it may put the saved display mode back into WindowMode for
// WriteSave, and it asks for the window's placement before PfEnd.
int Shutdown() {
  EndDisplaySettings();
  WriteSave();
  PfEnd();
  return 0;
}

}  // namespace

// Only stores the request; LoadingStep looks at it once, so a call after loading has no effect.
void RequestDirectPlay(int stage, int difficulty, int practice, int bulletSpeed, int fireSpeed) {
  Direct.pending = true;
  Direct.stage = Clamp(stage, 0, kStageCount - 1);
  Direct.difficulty = Clamp(difficulty, 0, 2);
  Direct.practice = Clamp(practice, 0, 1);
  Direct.bulletSpeed = Clamp(bulletSpeed, 0, 18);
  Direct.fireSpeed = Clamp(fireSpeed, 0, 18);
}

void FadeStep() {
  if (FuncState == kSceneWhiteOut) {
    if (ScreenFade.counter < 120) {
      // Three a frame takes 40 frames from 0 to 120; halfway, at 60, param is 127 of 255.
      ScreenFade.counter += 3;
      ScreenFade.param = static_cast<int>(ScreenFade.counter * 255 / 120.0);
    }
    if (ScreenFade.counter >= 120) {
      PlayStartMs = PfNowMs();
      FuncState = kSceneStageStart;
    }
    return;
  }
  if (FuncState == kSceneStageHold) {
    if (PfNowMs() <= PlayStartMs + kPlayHoldMs) return;
    // Restarted here so that play time does not include the hold.
    PlayStartMs = PfNowMs();
    // Three difficulties to a stage: stage 4 at difficulty 2 is record 14. The index is used only
    // when both values are in range.
    int record = Stage * 3 + Difficulty;
    bool known = Stage >= 0 && Stage < kStageCount && Difficulty >= 0 && Difficulty < 3;
    HiScore = known ? static_cast<int>(BestScore[record]) : 0;
    BackNo = 2;
    BackFade = 0;
    BackFadeStep = 0;
    FuncState = kScenePlay;
  }
  // Not an else: the frame that ends the hold falls through and already takes the first step of
  // the fade.
  if (FuncState == kScenePlay) {
    ScreenFade.counter -= 1;
    ScreenFade.param = static_cast<int>(ScreenFade.counter * 255 / 120.0);
    if (ScreenFade.counter <= 0) ScreenFade.active = 0;
  }
}

int RunGame() {
  FuncState = kSceneLoadingPicture;
  ResetInput();
  ResetPause();

  ApplyDisplaySettings();
  if (PfSingleInstance() != 0) return -1;
  PfLogFileOff();
  PfSetWindowIcon(103);
  PfSetWindowTitle("Orvelle");
  BuildSaveMask();
  if (LoadSave() == -1) return -1;
  // Needs the WindowMode that LoadSave has read, and has to change it before PfSetWindowed uses
  // it.
  ApplyRunDisplayMode();
  PfSetWindowed(WindowMode == 0 ? 0 : 1);
  if (PfInit() != 0) return -1;
  if (PfSetDrawTarget(kPfBackBuffer) != 0) {
    PfEnd();
    return -1;
  }

  ResetPacing(PfNowMs());
  for (;;) {
    if (PfPumpMessages() != 0) break;
    ToggleDisplayModeWhenAsked();
    if (PfClearDrawTarget() != 0) break;
    SampleInput();
    ReplayFrameStart();
    for (int& flag : SeFlag) flag = 0;
    // Comes after SampleInput because it edits the sampled key counts. A paused iteration runs no
    // scene work and does not advance FrameCount, but is still presented and paced.
    if (!PauseFrame()) {
      StateWork();
      ++FrameCount;
    }
    PlayRequestedSounds();
    ReplayFrameEnd();
    if (ReplayEndsProgram()) return Shutdown();
    if (QuitCheck()) return Shutdown();
    // A replay watched at speed shows and waits for one frame in four.
    if (!ReplayShowsFrame()) continue;
    PfPresentFrame();
    // The notice promises a picture: it shows only for a shot that was written.
    if (Action(kActionScreenshot) == 1 && TakeScreenshot()) CaptureNotice = kCaptureNoticeFrames;
    PaceFrame();
  }
  return Shutdown();
}
