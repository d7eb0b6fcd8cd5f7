// The title menu, the lights drifting over it, and the two how-to pages.
#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/random.h"
#include "menu/tables.h"
#include "platform/platform.h"
#include "render/numbers.h"
#include "render/screen_parts.h"
#include "render/screens.h"
#include "stage/shot.h"

namespace {

// Draws the title menu, the lights that drift on it and the how-to pages. MoveDriftingLights
// advances the shared DriftLight records, while DrawDriftingLights only reads them and takes each
// light's brightness from StateFrames. The two alpha helpers give 60-frame ramps meant for its
// masterAlpha. The drawing functions that change the blend mode return to Opaque, so later images
// are not tinted by it.
constexpr int kVersion = 20131115;

void MoveLight(DriftLightRecord& d) {
  d.count += 1;
  // The range shrinks by one each frame, so a new drift grows likelier the longer the last one has
  // run.
  if (PfRand(100 - d.count) < 2) {
    d.turnDrift = RandSpread(kPi / 3000);
    d.paceDriftChange = RandSpread(0.0002);
    d.count = 0;
  }
  d.turn = std::clamp(d.turn + d.turnDrift, -kPi / 90, kPi / 90);
  d.paceDrift = std::clamp(d.paceDrift + d.paceDriftChange, -0.01, 0.01);
  d.heading += d.turn;
  d.pace += d.paceDrift;
  if (d.pace > 1.25) d.pace = 1.5;
  if (d.pace < 0.75) d.pace = 1.0;
  d.x += std::cos(d.heading) * d.pace;
  d.y += std::sin(d.heading) * d.pace;
  if (d.x < -30 || d.x > 670 || d.y < -30 || d.y > 510) {
    // The position is not clamped: the light is turned towards the screen centre (320, 240) with
    // some scatter and flies back in by itself. Cutting the turn to a third keeps it from curling
    // straight out again.
    d.heading = std::atan2(240 - d.y, 320 - d.x) + RandSpread(kPi / 6);
    d.turn /= 3;
  }
}

}  // namespace

void DrawTitleMenu() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& title = MenuCursor[kCursorTitle];
  const int fade = pace.a * 192 / 30;
  Additive(fade);
  Put(40, 200, TitleTextImage);
  Put(160, 460, AuthorImage);
  Put(188, 253, EnWordImage[0]);
  DrawNumber(290, 254, fade, kVersion);

  // The sine reaches 1 at a = 30, when the rows stop sliding in from the right edge. Row 0 has b =
  // 160 and rests at x 480 before EntryShift.
  const double e = std::sin(pace.a * kPi / 60);
  for (int i = 0; i < 7; ++i) {
    const double b = 360 - 200 * std::cos(i * kPi / 20);
    Additive(Highlight(title, i, pace.pulse));
    Put(640 - b * e - EntryShift(title, i), 80 + 40 * i, ModeImage[i]);
  }
  Opaque();
}

void MoveDriftingLights() {
  for (DriftLightRecord& d : DriftLight) MoveLight(d);
}

// Neither ramp is limited here: past 60 frames this one exceeds 255 and the other goes negative.
// DrawDriftingLights caps the first and draws nothing for the second.
int LightsRisingAlpha() { return StateFrames * 255 / 60; }
int LightsFadingAlpha() { return (60 - StateFrames) * 255 / 60; }

void DrawDriftingLights(int masterAlpha) {
  const int m = std::min(masterAlpha, 255);
  if (m < 1) return;
  for (int i = 0; i < kDriftLightCount; ++i) {
    const DriftLightRecord& d = DriftLight[i];
    // Swings between 1 and 255 over 240 frames, each light 8 frames ahead of the one before.
    const double wave = 127 * std::sin((StateFrames + 8 * i) * kPi / 120) + 128;
    Additive(static_cast<int>(wave * m / 255));
    Put(d.x, d.y, FireflyImage);
  }
  Opaque();
}

void DrawHowTo() {
  PfSetBlend(kPfBlendMultiply, 128);
  PfDrawBox(0, 0, kPfScreenW, kPfScreenH, PfColor(0, 0, 0), 1);
  Opaque();
  if (FuncState == kSceneHowToKeys) {
    Put(0, 0, HowToPicture(0));
    // The rows of the page, top to bottom; the screenshot key is not listed.
    static const int kRows[] = {kActionOk, kActionCancel, kActionUp, kActionDown,
                                kActionLeft, kActionRight, kActionQuit, kActionShot,
                                kActionFocus, kActionTimeSlow, kActionKika};
    const uint32_t black = PfColor(0, 0, 0);
    for (int r = 0; r < 11; ++r) {
      const int y = 25 + 35 * r;
      const int code = KeyConf[kRows[r]];
      // A code the key file put outside the board has no name.
      const char* name = code >= 0 && code < 256 ? KeyName[code] : "";
      // The black copy goes first, so the white text covers it and leaves a 2-pixel shadow.
      PfDrawText(191, y + 2, black, FontHandle[5], "%s", name);
      PfDrawText(189, y, White, FontHandle[5], "%s", name);
    }
  } else if (FuncState == kSceneHowToPlay) {
    Put(0, 0, HowToPicture(1));
  }
}
