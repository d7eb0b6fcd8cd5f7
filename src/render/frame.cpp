// The frame's composition, and the counters the pictures are made from: the scene
// counters, the wallpaper cross-fade, the background's motion, the enemies' facing
// and previous positions, the title's lights, the menu fade-in (StepFrame, before the
// drawing), the shimmer of the bars and the notices' time (CountDrawnFrame, after
// it). The drawing itself changes nothing (it may only load a picture on demand), so a
// frame can be drawn again.
#include "render/frame.h"

#include <cmath>
#include <cstdint>

#include "background/stage_back.h"
#include "boss/boss.h"
#include "core/angles.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/notice.h"
#include "core/save.h"
#include "effect/effect.h"
#include "menu/cursor.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "player/player.h"
#include "render/board.h"
#include "render/field.h"
#include "render/numbers.h"
#include "render/screens.h"

int SceneFrames;
int LastFuncState;

namespace {

// The field is 316 by 448 px on the screen. The clip area, the black boxes and the corner where
// FieldSurface is copied share these numbers.
constexpr int kFieldX1 = 162, kFieldY1 = 16, kFieldX2 = 478, kFieldY2 = 464;

// Runs before anything is drawn, so the first frame of a new state already sees SceneFrames at 1.
// A prev of -1 matches no entry, which keeps an old highlight from fading out again on the new
// screen.
void SceneBookkeeping() {
  if (FuncState != LastFuncState) {
    LastFuncState = FuncState;
    SceneFrames = 0;
    for (MenuCursorRecord& c : MenuCursor) c.prev = -1;
  }
  ++SceneFrames;
}

void DrawResultVeil() {
  PfSetBlend(kPfBlendAlpha, 160);
  PfSetBright(0, 0, 0);
  PfDrawImageStretched(kFieldX1, kFieldY1, kFieldX2, kFieldY2, BoxImage, 0);
  PfSetBright(255, 255, 255);
  PfSetBlend(kPfBlendOpaque, 0);
}

void DrawPlayField() {
  PfSetClipArea(kFieldX1, kFieldY1, kFieldX2, kFieldY2);
  DrawItems();
  if (!Boss.hidden) DrawBoss();
  DrawEnemies();
  DrawPlayerShots();
  DrawPlayer();
  DrawBossMarkers();
  DrawEffects();
  DrawBullets();
  PfSetFilter(0);
  DrawTimeSlowOverlay();
  PfSetBlend(kPfBlendOpaque, 0);
  PfSetFilter(1);
  PfSetClipArea(0, 0, kPfScreenW, kPfScreenH);
}

void DrawBoard() {
  DrawBoardPanels();
  if (SceneIs(kScenePlayField)) DrawPositionMarkers();
  DrawHealthBar();
  if (Boss.present) DrawBossBar();
  else DrawEnemyBar();
}

// The title's lights fade out with the title's wallpaper on every other menu.
bool LightsFadingShown() {
  const SceneRow& row = SceneRowOf(FuncState);
  return (row.flags & kSceneMenu) != 0 && row.scene != kSceneTitle && BackPrev == 0 && BackFade > 0;
}

void DrawMenuScreen() {
  const SceneRow& row = SceneRowOf(FuncState);
  if (row.draw != nullptr) row.draw();
  if (LightsFadingShown()) DrawDriftingLights(LightsFadingAlpha());
}

// Runs before DrawScreenFade in the same frame, so a fade whose parameter reaches 0 here is no
// longer drawn. From 255 it takes 51 steps.
void MenuFadeStep() {
  ScreenFade.param -= 5;
  if (ScreenFade.param <= 0) ScreenFade.active = 0;
}

// The lights move once in a frame that shows them, however often they are drawn.
void TitleLightsStep() {
  const bool rising = SceneIs(kSceneTitleLights) && LightsRisingAlpha() >= 1;
  const bool fading = LightsFadingShown() && LightsFadingAlpha() >= 1;
  if (rising || fading) MoveDriftingLights();
}

void WallpaperStep() {
  BackFade += BackFadeStep;
  if (BackFade >= 255) {
    BackNo = BackPrev;
    BackFade = 0;
    BackFadeStep = 0;
  } else if (BackFadeStep < 0 && BackFade <= 0) {
    // A fade run down to nothing stays there instead of counting on below zero.
    BackFade = 0;
    BackFadeStep = 0;
  }
}

void DrawFrameRate() {
  const double fps = MeanFrameMs == 0 ? 0 : 1000 / MeanFrameMs;
  DrawReal(255, 1, fps, 34, 461);
  PfDrawImage(44, 460, EnWordImage[1], 1);
}

void DrawCaptureNotice() {
  if (CaptureNotice <= 0) return;
  PfDrawText(574, 10, White, FontHandle[2], "撮影完了");
}

int Brightness255(int screen) { return BrightnessOf(screen) * 255 / 100; }

// In play the field's opaque copy covers the middle of the screen, so the wallpaper is
// drawn only around it: the same pixels of the picture at the same places, in one batch.
void DrawWallpaperImage(int image, int transparent) {
  if (!SceneIs(kScenePlayField)) {
    PfDrawImage(0, 0, image, transparent);
    return;
  }
  PfDrawImagePart(0, 0, 0, 0, kPfScreenW, kFieldY1, image, transparent);
  PfDrawImagePart(0, kFieldY1, 0, kFieldY1, kFieldX1, kFieldY2 - kFieldY1, image, transparent);
  PfDrawImagePart(kFieldX2, kFieldY1, kFieldX2, kFieldY1, kPfScreenW - kFieldX2, kFieldY2 - kFieldY1,
                  image, transparent);
  PfDrawImagePart(0, kFieldY2, 0, kFieldY2, kPfScreenW, kPfScreenH - kFieldY2, image, transparent);
}

}  // namespace

int WallpaperOf(int screen) {
  if (screen < 0 || screen >= 5) return 0;
  const int w = Wallpaper[screen];
  return WallpaperPicture(w);
}

int BrightnessOf(int screen) {
  if (screen < 0 || screen >= 5) return 100;
  return SavedInRange(Brightness[screen], 0, 100);
}

void DrawWallpaper() {
  PfSetBlend(kPfBlendOpaque, 0);
  const int v = Brightness255(BackNo);
  PfSetBright(v, v, v);
  DrawWallpaperImage(WallpaperOf(BackNo), 0);
  if (BackFade > 0) {
    PfSetBlend(kPfBlendAlpha, BackFade);
    const int p = Brightness255(BackPrev);
    PfSetBright(p, p, p);
    DrawWallpaperImage(WallpaperOf(BackPrev), 0);
    PfSetBlend(kPfBlendOpaque, 0);
  }
  PfSetBright(255, 255, 255);
}

void DrawBackground() {
  DrawWallpaper();
  if (SceneIs(kScenePlayField)) {
    PfSetBlend(kPfBlendOpaque, 0);
    PfSetDrawTarget(FieldSurface);
    PfClearDrawTarget();
    PfDrawImage(0, 0, Backdrop, 0);
    if (Stage >= 0 && Stage < kStageBackSets) StageBackDraw[Stage]();
    PfSetDrawTarget(kPfBackBuffer);
    PfDrawImage(kFieldX1, kFieldY1, FieldSurface, 0);
  }
  PfSetBlend(kPfBlendOpaque, 0);
}

void DrawTimeSlowOverlay() {
  if (GameSpeed == 0.5) {
    PfSetBlend(kPfBlendInvert, 255);
    PfDrawBox(0, 0, kPfScreenW, kPfScreenH, PfColor(255, 255, 255), 1);
    if (Ch.slowElapsed < 10) {
      PfSetBlend(kPfBlendAlpha, static_cast<int>(std::trunc(255 - Ch.slowElapsed * 25.5)));
      PfDrawImage(kFieldX1, kFieldY1, WindowTempImage, 0);
    }
  } else if (Ch.normalElapsed < 10) {
    PfSetBlend(kPfBlendAlpha, static_cast<int>(std::trunc(255 - Ch.normalElapsed * 25.5)));
    PfDrawImage(kFieldX1, kFieldY1, WindowTempImage, 0);
  }
}

void DrawEmblem() {
  const uint32_t f = static_cast<uint32_t>(FrameCount);
  const int a = static_cast<int>(2 * f % 256);
  int r = 0, g = 0, b = 0;
  switch (f % 768 / 128) {
    case 0: r = 255, g = a, b = 0; break;
    case 1: r = 255 - a, g = 255, b = 0; break;
    case 2: r = 0, g = 255, b = a; break;
    case 3: r = 0, g = 255 - a, b = 255; break;
    case 4: r = a, g = 0, b = 255; break;
    default: r = 255, g = 0, b = 255 - a; break;
  }
  PfSetBright(r, g, b);
  PfSetBlend(kPfBlendAdd, 255);
  PfDrawImageRotated(45, 66, 1, static_cast<double>(f % 180) * 2 * kPi / 180, TitleCircleImage, 1, 0);
  PfSetBright(255, 255, 255);
  PfSetBlend(kPfBlendOpaque, 0);
  PfDrawImage(6, 6, TitleImage, 1);
}

void DrawScreenFade() {
  if (ScreenFade.active <= 0) return;
  if (PfSetBlend(ScreenFade.mode, ScreenFade.param) != 0) PfSetBlend(kPfBlendAlpha, ScreenFade.param);
  PfSetBright(ScreenFade.r, ScreenFade.g, ScreenFade.b);
  const double x1 = ScreenFade.x1, y1 = ScreenFade.y1, x2 = ScreenFade.x2, y2 = ScreenFade.y2;
  PfDrawImageQuad(x1, y1, x2, y1, x2, y2, x1, y2, BoxImage, 0);
  PfSetBright(255, 255, 255);
  PfSetBlend(kPfBlendOpaque, 0);
}

void StepFrame() {
  SceneBookkeeping();
  WallpaperStep();
  ++StateFrames;
  if (SceneIs(kScenePlayField)) {
    if (Stage >= 0 && Stage < kStageBackSets) StageBackStep[Stage]();
    StepDrawnEnemies();
  } else {
    ForgetDrawnEnemies();
  }
  TitleLightsStep();
  if (SceneIs(kSceneMenu)) MenuFadeStep();
}

void DrawFrame() {
  PfSetFilter(1);
  DrawBackground();
  if (SceneIs(kSceneFieldVeil)) DrawResultVeil();
  if (SceneIs(kScenePlayField)) DrawPlayField();
  if (SceneIs(kSceneBoard)) DrawBoard();
  DrawMenuScreen();
  if (SceneIs(kSceneBoard)) DrawEmblem();
  if (SceneIs(kSceneScreenFade)) DrawScreenFade();
  DrawFrameRate();
  DrawCaptureNotice();
  DrawWriteNotice();
  PfSetBlend(kPfBlendOpaque, 0);
}

void CountDrawnFrame() {
  if (SceneIs(kSceneBoard)) StepShimmer();
  if (CaptureNotice > 0) --CaptureNotice;
  StepWriteNotice();
  CountIdlePictures();
}
