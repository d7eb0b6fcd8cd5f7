// The music room and the options.
#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "core/sound.h"
#include "menu/menu.h"
#include "menu/menu_steps.h"
#include "menu/tables.h"
#include "platform/platform.h"

namespace {

constexpr int kBgmPlaying = 2;
constexpr int kBgmFading = 3;
constexpr int kMusicReturnRow = 5;

// Leaving the music room: the title track comes back unless it already plays.
void StartTitleTrackUnlessPlaying() {
  if (Bgm[0].state != kBgmPlaying) StartBgm(0);
}

// A volume or brightness stepped by 5 within 0..100; a value read out of range is put
// in range first, so a step never overflows. True when it changed.
bool StepPercent(int32_t& v, int delta) {
  int32_t to = SavedInRange(SavedInRange(v, 0, 100) + delta, 0, 100);
  bool changed = to != v;
  v = to;
  return changed;
}

// A three-way mark mode stepped round, from its in-range value.
void StepMode(int32_t& mode, int delta) { mode = (SavedInRange(mode, 0, 2) + delta + 3) % 3; }

// One right (+1) or left (-1) move on an options row.
void OptionsMove(int row, int dir) {
  MenuCursorRecord& v = MenuCursor[kCursorValue];
  bool changed = false;
  switch (row) {
    case 0:
      if ((dir > 0 && v.cur < 1) || (dir < 0 && v.cur > 0)) {
        MoveCursor(v, dir > 0 ? 1 : 0);
        WindowMode = v.cur;
      }
      return;
    case 1:
      // Only a real step is heard: at 100 the volume row stays silent.
      if ((dir > 0 ? SeVolume < 100 : SeVolume > 0) && StepPercent(SeVolume, 5 * dir)) {
        ApplySeVolumes();
        changed = true;
      }
      break;
    case 2:
      if ((dir > 0 ? BgmVolume < 100 : BgmVolume > 0) && StepPercent(BgmVolume, 5 * dir)) {
        ApplyBgmVolume();
        changed = true;
      }
      break;
    case 3: StepMode(CenterMarkMode, dir); changed = true; break;
    case 4: StepMode(GrazeCircleMode, dir); changed = true; break;
    case 5: case 6: case 7: case 8:
      StepPercent(Brightness[row - 5], 5 * dir);
      changed = true;  // the brightness rows answer every move, even at their ends
      break;
    default: return;
  }
  if (changed) Sound(kSeSelect);
}

void LeaveOptions() {
  BackToTitle();
  WriteSave();
  if (WindowMode == EntryWindowMode) return;
  if (PfSetWindowed(WindowMode == 0 ? 0 : 1) == 0) {
    EntryWindowMode = WindowMode;
  } else {
    WindowMode = EntryWindowMode;
  }
  PfSetDrawTarget(kPfBackBuffer);
  LoadImagesAndFonts();
}

}  // namespace

void MusicRoomStep() {
  MenuCursorRecord& m = MenuCursor[kCursorMusic];
  if (Moves(kActionDown)) MoveCursor(m, (m.cur + 1) % 6);
  if (Moves(kActionUp)) MoveCursor(m, (m.cur + 5) % 6);
  const int state = CurrentBgmState();
  if (Pressed(kActionCancel)) {
    if (state == kBgmPlaying) {
      FadeOutBgm();
    } else if (state != kBgmFading) {
      Sound(kSeCancel);
      BackToTitle();
      StartTitleTrackUnlessPlaying();
    }
  } else if (Pressed(kActionOk)) {
    if (m.cur == kMusicReturnRow) {
      // While the track fades the return row waits: there is no sixth track to start.
      if (state != kBgmFading) {
        Sound(kSeDecide);
        BackToTitle();
        if (state != kBgmPlaying) StartTitleTrackUnlessPlaying();
      }
    } else if (m.cur >= 0 && m.cur < kMusicListCount) {
      StopBgm();
      StartBgm(MusicList[m.cur]);
    }
  }
  ++m.frames;
}

void OptionsStep() {
  MenuCursorRecord& l = MenuCursor[kCursorList];
  if (Moves(kActionDown)) MoveCursor(l, (l.cur + 1) % 10);
  if (Moves(kActionUp)) MoveCursor(l, (l.cur + 9) % 10);
  if (Moves(kActionRight)) OptionsMove(l.cur, 1);
  if (Moves(kActionLeft)) OptionsMove(l.cur, -1);
  if (Pressed(kActionCancel)) {
    Sound(kSeCancel);
    LeaveOptions();
  } else if (Pressed(kActionOk) && l.cur == 9) {
    Sound(kSeDecide);
    LeaveOptions();
  }
  ++l.frames;
  ++MenuCursor[kCursorValue].frames;
}
