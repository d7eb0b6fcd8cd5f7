// The frame's composition. The play-field, board and menu layers come with the
// renderer; what the game logic already relies on is here: the scene counter that
// the meters read, and the screenshot notice with its countdown.
#include "render/frame.h"

#include "core/assets.h"
#include "core/game_state.h"
#include "platform/platform.h"

int SceneFrames;
int LastFuncState;

namespace {

void SceneBookkeeping() {
  if (FuncState != LastFuncState) {
    LastFuncState = FuncState;
    SceneFrames = 0;
  }
  ++SceneFrames;
}

void DrawCaptureNotice() {
  if (CaptureNotice <= 0) return;
  PfSetBlend(2, 255);
  PfDrawText(574, 10, White, FontHandle[2], "撮影完了");
  PfSetBlend(0, 0);
  --CaptureNotice;
}

}  // namespace

void DrawFrame() {
  SceneBookkeeping();
  PfSetFilter(1);
  DrawCaptureNotice();
}
