// The two stage background sets: the night sea of stage 0 and the chained corridor of
// stage 42. Field coordinates are screen positions less the field's corner (162, 16).
#include <cmath>
#include <cstdio>

#include "background/objects.h"
#include "background/stage_back.h"
#include "core/angles.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "platform/platform.h"

namespace {

constexpr float kFieldX = 162, kFieldY = 16;

// Every plane shares the bands: fully visible from 400 down to -200 units deep,
// faded in from 1000 and out to -400. The camera stands 388 units in front of depth 0.
constexpr float kFromFar = 1000, kFromNear = 400, kToFar = -200, kToNear = -400;

// The sway of a set: an arc of a sixth of pi either side of straight up, one cycle
// every 600 frames of game time.
double SwayAngle(double phaseFrames) {
  return std::sin((GameTime + phaseFrames) * 2 * kPi / 600) * kPi / 6 + kPi / 2;
}

void Register(int slot, int type, int image, int texSize, int texWidth, int texHeight,
              float width, float height, float x, float y, float speed, int blendMode,
              int blendParam) {
  RegisterObject(slot, type, image, texSize, texWidth, texHeight, width, height, kFromFar,
                 kFromNear, kToFar, kToNear, x, y, speed, blendMode, blendParam);
}

// Strength of the falling leaves and the darkening under them.
void Set0Overlay() {
  const int dark = OverlayFade * 255 / 60;
  PfSetBlend(kPfBlendSubtract, dark < 255 ? dark : 255);
  PfDrawImageStretched(0, 0, kFieldW, kFieldH, BoxImage, 0);
  // Two layers of leaves falling at different speeds, each drawn twice so it wraps.
  PfSetBlend(kPfBlendAdd, OverlayFade);
  const int y2 = static_cast<int>(static_cast<long long>(FrameCount * 1.543) % kFieldH);
  PfDrawImage(0, y2, BackImages[1], 0);
  PfDrawImage(0, y2 - kFieldH, BackImages[1], 0);
  const int y1 = static_cast<int>(static_cast<long long>(FrameCount) % kFieldH);
  PfDrawImage(0, y1, BackImages[0], 0);
  PfDrawImage(0, y1 - kFieldH, BackImages[0], 0);
  PfSetBlend(kPfBlendOpaque, 255);
}

void Set42Overlay() {
  const int dark = OverlayFade / 2;
  PfSetBlend(kPfBlendSubtract, dark < 90 ? dark : 90);
  PfDrawImageStretched(0, 0, kFieldW, kFieldH, BoxImage, 0);
  // The fire rises from the bottom edge and, mirrored, hangs from the top one.
  PfSetBlend(kPfBlendAdd, OverlayFade);
  const int frame = BackImages[OverlayFrames % kBackImages];
  PfDrawImage(0, 358, frame, 0);
  PfDrawImageStretched(0, 90, kFieldW, 0, frame, 0);
  PfSetBlend(kPfBlendOpaque, 255);
}

}  // namespace

void LoadSet0() {
  ObjectCount = 0;
  BackImages[0] = LoadBackImage("dat/img/back/2D/greenlievesback1.png", false);
  BackImages[1] = LoadBackImage("dat/img/back/2D/greenlievesback2.png", false);
  Backdrop = LoadBackImage("dat/img/back/2D/hoshizoraback.png", false);
  // The sea is never placed again, so these numbers are where it stays: its centre
  // at x 320 (the screen's centre, not the field's, but 600 units either side cover
  // the field wherever it stands) and its surface at height 150, 74 below the eye.
  const int umi = LoadBackImage("dat/img/back/3D/umi.png", true);
  Register(0, kObjectFloor, umi, 512, 512, 512, 600, 140, 320, 150, 1, kPfBlendOpaque, 255);
  // Five bands of waves over it, each 200 either side, half of the picture's width
  // across; drawn additively at half strength. Placed every frame by the step.
  const int nami = LoadBackImage("dat/img/back/3D/nami.png", true);
  const float waveX[5] = {80, 200, 320, 440, 560};
  for (int k = 0; k < 5; ++k) {
    Register(1 + k, kObjectFloor, nami, 512, 255, 512, 200, 140, waveX[k], 150, 1, kPfBlendAdd, 128);
  }
}

void StepSet0() {
  // Each wave sways on its own arc, a fifth of a cycle behind the one before.
  const float centreX[5] = {80, 200, 320, 440, 560};
  for (int k = 1; k <= 5; ++k) {
    const double a = SwayAngle(120.0 * (k - 1));
    PlaceObject(k, static_cast<float>(90 * std::cos(a) + centreX[k - 1] - kFieldX),
                static_cast<float>(0.1 * 90 * std::sin(a) + 140 - kFieldY));
  }
  MoveObjects();
  StepOverlay(1, 60);
}

void DrawSet0() {
  DrawObjects();
  DrawOverlay(Set0Overlay);
}

void LoadSet42() {
  ObjectCount = 0;
  char path[64];
  for (int f = 0; f < kBackImages; ++f) {
    std::snprintf(path, sizeof path, "dat/img/back/2D/purple_fire/%d.png", f + 1);
    BackImages[f] = LoadBackImage(path, false);
  }
  Backdrop = LoadBackImage("dat/img/back/2D/blackback.png", false);
  const int yuka = LoadBackImage("dat/img/back/3D/yuka.png", true);
  const int kabe = LoadBackImage("dat/img/back/3D/kabe.png", true);
  const int kusari = LoadBackImage("dat/img/back/3D/kusari.png", true);
  // The step places every plane each frame; these are only where they start.
  Register(0, kObjectFloor, yuka, 256, 256, 256, 140, 140, 320, 150, 3, kPfBlendOpaque, 255);
  // The walls use 340 of the picture's 1024 texels across (along the depth).
  Register(1, kObjectWall, kabe, 1024, 340, 1024, 60, 180, 470, 240, 3, kPfBlendOpaque, 255);
  Register(2, kObjectWall, kabe, 1024, 340, 1024, 60, 180, 170, 240, 3, kPfBlendOpaque, 255);
  Register(3, kObjectWall, kusari, 1024, 1024, 1024, 160, 160, 460, 240, 3, kPfBlendOpaque, 255);
  Register(4, kObjectWall, kusari, 1024, 1024, 1024, 160, 160, 180, 240, 3, kPfBlendOpaque, 255);
}

void StepSet42() {
  // The whole corridor sways left and right and bobs with one slow period.
  const double a = SwayAngle(0);
  const double s = 90 * std::sin(a), c = 90 * std::cos(a);
  PlaceObject(0, static_cast<float>(0.7 * c + 320 - kFieldX), static_cast<float>(s - kFieldY));
  const float wallY = static_cast<float>(s + 100 - kFieldY);
  PlaceObject(1, static_cast<float>(c + 170 - kFieldX), wallY);
  PlaceObject(2, static_cast<float>(c + 470 - kFieldX), wallY);
  PlaceObject(3, static_cast<float>(c + 180 - kFieldX), wallY);
  PlaceObject(4, static_cast<float>(c + 460 - kFieldX), wallY);
  MoveObjects();
  StepOverlay(3, 180);
}

void DrawSet42() {
  DrawObjects();
  DrawOverlay(Set42Overlay);
}
