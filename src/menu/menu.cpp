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

void ResetCursor(MenuCursorRecord& c, int cur) {
  c.cur = cur;
  c.prev = -1;
  c.frames = 0;
}

void Sound(int index) { SeFlag[index] = 1; }

void BackToTitle() {
  Title().frames = 0;
  ChangeBackground(0, -5);
  StateFrames = 0;
  FuncState = 10;
}

void ChangeBackground(int back, int step) {
  BackPrev = BackNo;
  BackFade = 255;
  BackFadeStep = step;
  BackNo = back;
}

int CurrentBgmState() { return BgmNo >= 0 && BgmNo < kBgmCount ? Bgm[BgmNo].state : 4; }

void MenuStep() {
  if (StateFrames <= 14) return;
  switch (FuncState) {
    case 10: TitleStep(); break;
    case 20: StageSelectStep(); break;
    case 21: DifficultyStep(); break;
    case 22: PlaySettingsStep(); break;
    case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38: case 39:
      HowToStep();
      break;
    case 50: RecordsStep(); break;
    case 51: GalleryStep(); break;
    case 52: ViewerStep(); break;
    case 53: DialogStep(); break;
    case 60: MusicRoomStep(); break;
    case 70: OptionsStep(); break;
    default: break;
  }
}

void TitleStep() {
  MenuCursorRecord& t = Title();
  if (Moves(kActionDown, 8)) MoveCursor(t, (t.cur + 1) % 7);
  if (Moves(kActionUp, 8)) MoveCursor(t, (t.cur + 6) % 7);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    if (t.cur == 6) {
      FuncState = 999;
    } else {
      t.prev = t.cur;
      t.cur = 6;
      t.frames = 0;
    }
  } else if (Pressed(kActionOk)) {
    switch (t.cur) {
      case 0:
        FuncState = 20;
        StageCursor().frames = 0;
        ChangeBackground(1, -5);
        StateFrames = 0;
        Sound(kSeDecide);
        break;
      case 1:
        FuncState = 30;
        Sound(kSeDecide);
        break;
      case 3:
        FuncState = 50;
        ResetCursor(MenuCursor[kCursorList], 0);
        ResetCursor(MenuCursor[kCursorValue], 3);
        ChangeBackground(3, -5);
        StateFrames = 0;
        ComputeStats();
        Sound(kSeDecide);
        break;
      case 4:
        FuncState = 60;
        MenuCursor[kCursorMusic].prev = -1;
        MenuCursor[kCursorMusic].frames = 0;
        ChangeBackground(3, -5);
        StateFrames = 0;
        Sound(kSeDecide);
        break;
      case 5:
        FuncState = 70;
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
        FuncState = 999;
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
      FuncState = 21;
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
    FuncState = 20;
  } else if (Pressed(kActionOk)) {
    Difficulty = l.cur;
    ResetCursor(Setting(), 0);
    Setting().entered = 0;
    FuncState = 22;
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
    FuncState = 21;
  } else if (Pressed(kActionOk) && s.cur == 0) {
    Sound(kSeDecide);
    Title().frames = 0;
    StateFrames = 0;
    SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 255, 255, 255, 0, kPfBlendAdd);
    FadeOutBgm();
    FuncState = 97;
  }
  ++StageCursor().frames;
  ++Level().frames;
  ++Level().entered;
  ++s.entered;
  ++s.frames;
}

void HowToStep() {
  if (!Pressed(kActionOk)) return;
  FuncState += 1;
  if (FuncState >= 32) FuncState = 10;
}
