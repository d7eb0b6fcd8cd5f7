#include "background/stage_back.h"

#include <cstring>

#include "background/objects.h"
#include "boss/boss.h"
#include "platform/platform.h"

int StageBackHandle[100];
int Backdrop;
int BackImages[kBackImages];
int OverlayOn;
int OverlayFrames;
int OverlayFade;

namespace {
void NoBackground() {}
}  // namespace

#define ORVELLE_TEN NoBackground, NoBackground, NoBackground, NoBackground, NoBackground, \
                    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground
// Entries 0 and 42 are set in the table text itself so nothing has to run before a
// stage can start.
StageBackFn StageBackLoad[kStageBackSets] = {
    LoadSet0,     NoBackground, NoBackground, NoBackground, NoBackground,  // 0..4
    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground,  // 5..9
    ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,                               // 10..39
    NoBackground, NoBackground, LoadSet42,    NoBackground, NoBackground,  // 40..44
    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground,  // 45..49
    ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN};  // 50..99
StageBackFn StageBackStep[kStageBackSets] = {
    StepSet0,     NoBackground, NoBackground, NoBackground, NoBackground,
    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground,
    ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,
    NoBackground, NoBackground, StepSet42,    NoBackground, NoBackground,
    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground,
    ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN};
StageBackFn StageBackDraw[kStageBackSets] = {
    DrawSet0,     NoBackground, NoBackground, NoBackground, NoBackground,
    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground,
    ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,
    NoBackground, NoBackground, DrawSet42,    NoBackground, NoBackground,
    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground,
    ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN,  ORVELLE_TEN};
#undef ORVELLE_TEN

void LoadStageBack(int stage) {
  // The end of a play releases these already; a handle still here was never
  // released, and letting it go now keeps retries from piling up textures.
  for (int& h : StageBackHandle) {
    if (h > 0) PfReleaseHandle(h);
    h = 0;
  }
  // The last set's handles are released by now: nothing may name them, so a stage
  // without a set shows a black field.
  Backdrop = 0;
  std::memset(BackImages, 0, sizeof BackImages);
  ClearObjects();
  OverlayOn = 0;
  OverlayFrames = 0;
  OverlayFade = 0;
  if (stage >= 0 && stage < kStageBackSets) StageBackLoad[stage]();
}

int LoadBackImage(const char* path, bool plane) {
  // The planes are drawn shrunk many times over by the camera; their textures carry
  // mipmaps so they do not shimmer as they scroll.
  const int handle = plane ? PfLoadImageMipmapped(path) : PfLoadImage(path);
  for (int& h : StageBackHandle) {
    if (h == 0) {
      h = handle;
      break;
    }
  }
  return handle;
}

void StepOverlay(int rate, int cap) {
  // 90 frames into the transition before the last attack.
  if (Boss.remaining == 0 && Boss.transFrames == 90) OverlayOn = 1;
  if (Boss.BossDefeated) {
    OverlayFade -= rate;
    if (OverlayFade <= 0) {
      OverlayFade = 0;
      OverlayOn = 0;
      return;
    }
  } else {
    const long long grown = static_cast<long long>(rate) * OverlayFrames;
    OverlayFade = grown < cap ? static_cast<int>(grown) : cap;
  }
  if (OverlayOn == 1) ++OverlayFrames;
}

void DrawOverlay(void (*draw)()) {
  if (OverlayOn == 1) draw();
}
