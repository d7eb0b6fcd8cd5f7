// The menu step on its own, in a scratch folder (the menus write save.dat): the
// default key bindings, held actions sampled into the counters each frame, and the
// frame drawing's part of the bookkeeping (StateFrames counts up, a change of scene
// forgets every cursor's prev).
#pragma once

#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

#include "app/harness.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/save.h"
#include "core/sound.h"
#include "menu/cursor.h"
#include "menu/menu.h"
#include "menu/tables.h"

enum : int { kQuit = 0, kUp = 1, kRight = 2, kDown = 3, kLeft = 4, kOk = 5, kCancel = 6 };

class MenuFixture : public ScratchDir {
 protected:
  // Keys of their own per action, so OK and cancel never share one with play.
  static int KeyOf(int action) { return 100 + action; }

  void SetUp() override {
    ScratchDir::SetUp();
    BuildSaveMask();
    SetSaveDefaults();
    BuildTables();
    std::memset(KeyCount, 0, sizeof KeyCount);
    std::memset(PadCount, 0, sizeof PadCount);
    int32_t keys[kActionCount], pads[kActionCount];
    for (int a = 0; a < kActionCount; ++a) {
      keys[a] = KeyOf(a);
      pads[a] = 15;
    }
    SetBindings(keys, pads);
    Enter(10);
  }

  // The screen as the step sees it once its 15 quiet frames are over.
  void Enter(int state, int stateFrames = 15) {
    last_ = state;
    FuncState = static_cast<Scene>(state);
    StateFrames = stateFrames;
    for (MenuCursorRecord& c : MenuCursor) c.prev = -1;
  }

  void Frame() {
    for (int a = 0; a < kActionCount; ++a) {
      uint32_t& c = KeyCount[KeyOf(a)];
      c = held_.count(a) ? c + 1 : 0;
    }
    std::memset(SeFlag, 0, sizeof SeFlag);
    MenuStep();
    if (FuncState != last_) {
      last_ = FuncState;
      for (MenuCursorRecord& c : MenuCursor) c.prev = -1;
    }
    ++StateFrames;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Hold(std::initializer_list<int> actions) { held_.insert(actions); }
  void Release() { held_.clear(); }
  // One frame with the actions pressed, then one with everything released, so the
  // next tap of the same action counts as a new press.
  void Tap(int action) {
    Hold({action});
    Frame();
    Release();
    Frame();
  }
  void Taps(int action, int n) {
    for (int i = 0; i < n; ++i) Tap(action);
  }

  // The sounds requested by the last frame.
  static std::vector<int> Sounds() {
    std::vector<int> s;
    for (int i = 0; i < 100; ++i)
      if (SeFlag[i]) s.push_back(i);
    return s;
  }
  // The sounds of one tap (the press frame's).
  std::vector<int> TapSounds(int action) {
    Hold({action});
    Frame();
    std::vector<int> s = Sounds();
    Release();
    Frame();
    return s;
  }

  static MenuCursorRecord& C(int index) { return MenuCursor[index]; }

  std::set<int> held_;
  int last_ = 10;
};
