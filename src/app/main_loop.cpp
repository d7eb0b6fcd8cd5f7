// Start-up, the frame loop with its scene states, and shut-down.
#include "app/main_loop.h"
#include "app/display_settings.h"

#include "core/game_state.h"
#include "core/input.h"
#include "app/pacing.h"
#include "app/pause.h"
#include "app/play.h"
#include "app/replay.h"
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
#include "specials/meters.h"
#include "player/player.h"
#include "render/frame.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

constexpr int kActionQuit = 0;
constexpr int kActionScreenshot = 11;

int LoadStartMs;

struct DirectPlay {
  bool pending = false;
  int stage = 0, difficulty = 0, practice = 0, bulletSpeed = 9, fireSpeed = 9;
};
DirectPlay Direct;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool IsMenuState(int state) {
  switch (state) {
    case 10: case 20: case 21: case 22: case 30: case 31: case 32:
    case 50: case 51: case 52: case 53: case 60: case 70:
      return true;
    default:
      return false;
  }
}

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
  SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 255, 255, 255, 0, 2);
  if (BgmNo >= 0 && BgmNo < kBgmCount) Bgm[BgmNo].state = 3;
  FuncState = 97;
}

void LoadingPicture() {
  LoadStartMs = PfNowMs();
  PfDrawImageFile(0, 0, "dat/img/loading.png", 0);
  FuncState = 1;
}

void Loading() {
  ReadKeyConfig();
  BuildTables();
  LoadSounds();  // images and fonts, then the effects and their volumes
  FuncState = 10;
  if (PfNowMs() < LoadStartMs + kLoadingHoldMs) PfSleep(LoadStartMs + kLoadingHoldMs - PfNowMs());
  // The hold is not frames the title is late for: its fade-in is paced from here on,
  // not run uncapped until the cycle the loading began in has caught up.
  ResetPacing(PfNowMs());
  SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 0, 0, 0, 255, 1);
  if (Direct.pending) StartDirectPlay();
}

void DrawAndMusic() {
  DrawFrame();
  MusicStep();
}

void Darkening() {
  ResultStep(201);
  DrawAndMusic();
  if (ScreenFade.counter > 60) {
    BgmLevel = SavedInRange(BgmVolume, 0, 100) * 255 / 100.0;
    StateFrames = 0;
    BgmNo = 0;
    Bgm[0].state = 0;
    for (int& handle : StageBackHandle) {
      if (handle != 0) {
        PfReleaseHandle(handle);
        handle = 0;
      }
    }
    FuncState = 202;
  }
}

void StateWork() {
  if (IsMenuState(FuncState)) {
    MenuStep();
    DrawAndMusic();
    return;
  }
  switch (FuncState) {
    case 0: LoadingPicture(); break;
    case 1: Loading(); break;
    case 97:
    case 99:
      FadeStep();
      DrawAndMusic();
      break;
    case 98:
      StartStage();
      LoadStageScript(Stage);
      FuncState = 99;
      FadeStep();
      DrawAndMusic();
      break;
    case 100: PlayFrame(); break;
    case 200:
      ResultStep(200);
      FuncState = 201;
      Darkening();
      break;
    case 201: Darkening(); break;
    case 202:
      ResultStep(202);
      DrawAndMusic();
      break;
    case 203:
      ResultStep(203);
      ClearBossPools();
      FuncState = 20;
      DrawAndMusic();
      break;
    case 999: break;
    default: PfDebugPrint("不明なFuncState\n"); break;
  }
}

// True when the program ends in this frame.
bool QuitCheck() {
  bool pressed = Action(kActionQuit) == 1;
  if (pressed) {
    switch (FuncState) {
      case 100:
        FuncState = 200;
        return false;
      case 202:
        BackPrev = BackNo;
        BackFade = 255;
        BackFadeStep = -5;
        BackNo = 1;
        StateFrames = 0;
        FuncState = 203;
        return false;
      case 97: case 98: case 99: case 200: case 201:
        return false;
      default:
        FuncState = 999;
        return true;
    }
  }
  return FuncState == 999;
}

int Shutdown() {
  EndDisplaySettings();
  WriteSave();
  PfEnd();
  return 0;
}

}  // namespace

void RequestDirectPlay(int stage, int difficulty, int practice, int bulletSpeed, int fireSpeed) {
  Direct.pending = true;
  Direct.stage = Clamp(stage, 0, kStageCount - 1);
  Direct.difficulty = Clamp(difficulty, 0, 2);
  Direct.practice = Clamp(practice, 0, 1);
  Direct.bulletSpeed = Clamp(bulletSpeed, 0, 18);
  Direct.fireSpeed = Clamp(fireSpeed, 0, 18);
}

void FadeStep() {
  if (FuncState == 97) {
    if (ScreenFade.counter < 120) {
      ScreenFade.counter += 3;
      ScreenFade.param = static_cast<int>(ScreenFade.counter * 255 / 120.0);
    }
    if (ScreenFade.counter >= 120) {
      PlayStartMs = PfNowMs();
      FuncState = 98;
    }
    return;
  }
  if (FuncState == 99) {
    if (PfNowMs() <= PlayStartMs + kPlayHoldMs) return;
    PlayStartMs = PfNowMs();
    int record = Stage * 3 + Difficulty;
    bool known = Stage >= 0 && Stage < kStageCount && Difficulty >= 0 && Difficulty < 3;
    HiScore = known ? static_cast<int>(BestScore[record]) : 0;
    BackNo = 2;
    BackFade = 0;
    BackFadeStep = 0;
    FuncState = 100;
  }
  if (FuncState == 100) {
    ScreenFade.counter -= 1;
    ScreenFade.param = static_cast<int>(ScreenFade.counter * 255 / 120.0);
    if (ScreenFade.counter <= 0) ScreenFade.active = 0;
  }
}

int RunGame() {
  FuncState = 0;
  ResetInput();
  ResetPause();

  ApplyDisplaySettings();
  if (PfSingleInstance() != 0) return -1;
  PfLogFileOff();
  PfSetWindowIcon(103);
  PfSetWindowTitle("Orvelle");
  BuildSaveMask();
  if (LoadSave() == -1) return -1;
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
