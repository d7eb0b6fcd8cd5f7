/*
 * Runs the title screen and the path from it into a play: stage, difficulty, play settings, then
 * the white-out. MenuStep finds the current scene's row by FuncState and calls its step, and a
 * step changes screen by writing FuncState. StateFrames must pass 14 before any step is called, so
 * a screen change that sets it to 0 holds input back for a moment. The steps share the MenuCursor
 * records, whose frame counts they advance for the highlights. Those with a cursor read moves
 * first, then Cancel before OK, so Cancel wins when both come at once.
 */
#include "menu/menu.h"

#include <initializer_list>

#include "core/game_state.h"
#include "core/input.h"
#include "core/save.h"
#include "core/sound.h"
#include "menu/menu_steps.h"
#include "menu/stats.h"
#include "menu/tables.h"
#include "platform/platform.h"

namespace {

MenuCursorRecord& Title() { return MenuCursor[kCursorTitle]; }
MenuCursorRecord& StageCursor() { return MenuCursor[kCursorStage]; }
MenuCursorRecord& Level() { return MenuCursor[kCursorLevel]; }
MenuCursorRecord& Setting() { return MenuCursor[kCursorSetting]; }

// A speed level stepped by one; it stops at 0 and hi without a sound.
void StepLevel(int& level, int delta, int hi) {
  // With hi 18, a step up from 18 makes 19 and is refused, so level is not written and nothing
  // sounds.
  int v = SavedInRange(level, 0, hi) + delta;
  if (v >= 0 && v <= hi) {
    level = v;
    Sound(kSeSelect);
  }
}

}  // namespace

bool Moves(int action, unsigned every) { return MenuRepeat(MenuAction(action), every); }
bool Pressed(int action) { return MenuAction(action) == 1; }

void MoveCursor(MenuCursorRecord& c, int to) {
  c.prev = c.cur;
  c.cur = to;
  c.frames = 0;
  Sound(kSeSelect);
}

// Silent, unlike MoveCursor, and leaves entered alone, so callers that need it at 0 clear it
// themselves.
void ResetCursor(MenuCursorRecord& c, int cur) {
  c.cur = cur;
  c.prev = -1;
  c.frames = 0;
}

// Raises a request and nothing more: two calls for one sound in a frame play it once. index must
// be within 0..99, the size of SeFlag.
void Sound(int index) { SeFlag[index] = 1; }

void BackToTitle() {
  Title().frames = 0;
  ChangeBackground(0, -5);
  StateFrames = 0;
  FuncState = kSceneTitle;
}

// BackPrev must be taken before BackNo changes, or the old background would be lost to the fade.
void ChangeBackground(int back, int step) {
  BackPrev = BackNo;
  BackFade = 255;
  BackFadeStep = step;
  BackNo = back;
}

int CurrentBgmState() { return BgmNo >= 0 && BgmNo < kBgmCount ? Bgm[BgmNo].state : 4; }

void MenuStep() {
  if (StateFrames <= 14) return;
  const SceneRow& row = SceneRowOf(FuncState);
  if ((row.flags & kSceneMenu) != 0 && row.step != nullptr) row.step();
}

void TitleStep() {
  MenuCursorRecord& t = Title();
  if (Moves(kActionDown, 8)) MoveCursor(t, (t.cur + 1) % 7);
  if (Moves(kActionUp, 8)) MoveCursor(t, (t.cur + 6) % 7);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    if (t.cur == 6) {
      FuncState = kSceneQuit;
    } else {
      // Set by hand because MoveCursor would add the select sound to the cancel sound. The first
      // Cancel goes to the quit entry, and a second, made there, quits.
      t.prev = t.cur;
      t.cur = 6;
      t.frames = 0;
    }
  } else if (Pressed(kActionOk)) {
    switch (t.cur) {
      case 0:
        FuncState = kSceneStageSelect;
        StageCursor().frames = 0;
        ChangeBackground(1, -5);
        StateFrames = 0;
        Sound(kSeDecide);
        break;
      case 1:
        FuncState = kSceneHowToKeys;
        Sound(kSeDecide);
        break;
      case 3:
        FuncState = kSceneRecords;
        ResetCursor(MenuCursor[kCursorList], 0);
        ResetCursor(MenuCursor[kCursorValue], 3);
        ChangeBackground(3, -5);
        StateFrames = 0;
        ComputeStats();
        Sound(kSeDecide);
        break;
      case 4:
        FuncState = kSceneMusicRoom;
        MenuCursor[kCursorMusic].prev = -1;
        MenuCursor[kCursorMusic].frames = 0;
        ChangeBackground(3, -5);
        StateFrames = 0;
        Sound(kSeDecide);
        break;
      case 5:
        FuncState = kSceneOptions;
        ResetCursor(MenuCursor[kCursorList], 0);
        // The shown choice is the mode the game started in: any non-zero value is
        // windowed, as at start-up.
        ResetCursor(MenuCursor[kCursorValue], WindowMode == 0 ? 0 : 1);
        EntryWindowMode = WindowMode;
        ChangeBackground(3, -5);
        StateFrames = 0;
        Sound(kSeDecide);
        break;
      case 6:
        FuncState = kSceneQuit;
        Sound(kSeDecide);
        break;
      default:  // entry 2 has no effect
        break;
    }
  }
  ++t.frames;
}

void StageSelectStep() {
  MenuCursorRecord& s = StageCursor();
  if (Moves(kActionDown)) MoveCursor(s, (s.cur + 1) % 3);
  if (Moves(kActionUp)) MoveCursor(s, (s.cur + 2) % 3);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    BackToTitle();
  } else if (Pressed(kActionOk)) {
    Sound(kSeDecide);
    if (s.cur == 0 || s.cur == 1) {
      Stage = StageList[s.cur];
      Level().frames = 0;
      Level().entered = 0;
      FuncState = kSceneDifficulty;
    } else {
      BackToTitle();
    }
  }
  ++s.frames;
}

void DifficultyStep() {
  MenuCursorRecord& l = Level();
  if (Moves(kActionRight)) MoveCursor(l, (l.cur + 1) % 3);
  if (Moves(kActionLeft)) MoveCursor(l, (l.cur + 2) % 3);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    // StateFrames is left running between this screen and its neighbours, so they answer without
    // the wait; entered counts the time on the screen instead.
    FuncState = kSceneStageSelect;
  } else if (Pressed(kActionOk)) {
    Difficulty = l.cur;
    // Entry 0 is the one that starts the play, so a second OK accepts the settings as they stand.
    ResetCursor(Setting(), 0);
    Setting().entered = 0;
    FuncState = kScenePlaySettings;
    Sound(kSeDecide);
  }
  ++StageCursor().frames;
  ++l.entered;
  ++l.frames;
}

void PlaySettingsStep() {
  MenuCursorRecord& s = Setting();
  if (Moves(kActionRight)) MoveCursor(s, (s.cur + 1) % 4);
  if (Moves(kActionLeft)) MoveCursor(s, (s.cur + 3) % 4);
  for (int dir : {-1, 1}) {
    if (!Moves(dir < 0 ? kActionDown : kActionUp)) continue;
    if (s.cur == 1) {
      PracticeMode = PracticeMode == 0 ? 1 : 0;
      Sound(kSeSelect);
    }
    if (s.cur == 2) StepLevel(BulletSpeedLevel, dir, 18);
    if (s.cur == 3) StepLevel(FireSpeedLevel, dir, 18);
  }
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    FuncState = kSceneDifficulty;
  } else if (Pressed(kActionOk) && s.cur == 0) {
    Sound(kSeDecide);
    Title().frames = 0;
    StateFrames = 0;
    SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 255, 255, 255, 0, kPfBlendAdd);
    FadeOutBgm();
    FuncState = kSceneWhiteOut;
  }
  ++StageCursor().frames;
  ++Level().frames;
  ++Level().entered;
  ++s.entered;
  ++s.frames;
}

void HowToStep() {
  if (!Pressed(kActionOk)) return;
  // Serves both pages: OK on the keys page opens the play page, and OK there returns to the title.
  // BackToTitle is not needed, as entering these pages changed neither the background nor
  // StateFrames.
  FuncState = FuncState == kSceneHowToKeys ? kSceneHowToPlay : kSceneTitle;
}
