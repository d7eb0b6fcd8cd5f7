// The menu screens drawn on the headless screen with the built pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/harness.h"
#include "drawing_fixture.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/save.h"
#include "menu/cursor.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "render/frame.h"
#include "render/screens.h"

namespace {

class Screens : public ShippedPictures {
 protected:
  void SetUp() override {
    ShippedPictures::SetUp();
    if (HasFatalFailure()) return;
    StateFrames = 30;  // slid in, headers at full strength
  }

  // The screen after drawing on black.
  template <typename F>
  std::vector<uint8_t> Draw(F draw) {
    PfSetDrawTarget(kPfBackBuffer);
    PfClearDrawTarget();
    draw();
    std::vector<uint8_t> px;
    EXPECT_TRUE(PfHeadlessReadScreen(&px));
    if (const char* dump = std::getenv("SCREENS_DUMP")) {
      static int n = 0;
      PfSaveScreenArea(0, 0, 640, 480, (std::string(dump) + std::to_string(n++) + ".bmp").c_str());
    }
    return px;
  }

  // The brightest r + g + b in a rectangle: the labels differ in how much they cover,
  // not in how bright their strokes are.
  static double Light(const std::vector<uint8_t>& px, int x1, int y1, int x2, int y2) {
    int most = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * 640 + x) * 4];
        most = std::max(most, p[0] + p[1] + p[2]);
      }
    return most;
  }

  static std::vector<uint8_t> Area(const std::vector<uint8_t>& px, int x1, int y1, int w, int h) {
    std::vector<uint8_t> out;
    for (int y = y1; y < y1 + h; ++y)
      out.insert(out.end(), px.begin() + (static_cast<size_t>(y) * 640 + x1) * 4,
                 px.begin() + (static_cast<size_t>(y) * 640 + x1 + w) * 4);
    return out;
  }
};

TEST_F(Screens, TheCurrentEntryIsBrighterThanItsNeighbours) {
  struct Case {
    const char* screen;
    void (*draw)();
    int cursor, entry;
    int rect[3][4];  // the entry and its two neighbours
  };
  // Title entries at y 80 + 40 i on an arc from the right; stage entries at 80 + 64 j
  // and option rows at 80 + 32 i, in the column slid in to x 48.
  const Case cases[] = {
      {"title", DrawTitleMenu, kCursorTitle, 3,
       {{470, 200, 590, 240}, {470, 160, 590, 200}, {470, 240, 590, 280}}},
      {"stage select", DrawStageSelect, kCursorStage, 1,
       {{30, 144, 430, 161}, {50, 80, 430, 97}, {50, 208, 110, 228}}},
      {"options", DrawOptions, kCursorList, 5,
       {{202, 240, 270, 257}, {48, 208, 168, 225}, {202, 272, 270, 289}}},
  };
  for (const Case& c : cases) {
    MenuCursor[c.cursor] = MenuCursorRecord{c.entry, -1, 8, 0};
    std::vector<uint8_t> px = Draw(c.draw);
    const double lit = Light(px, c.rect[0][0], c.rect[0][1], c.rect[0][2], c.rect[0][3]);
    for (int n = 1; n <= 2; ++n) {
      const double other = Light(px, c.rect[n][0], c.rect[n][1], c.rect[n][2], c.rect[n][3]);
      EXPECT_GT(other, 0) << c.screen << ": neighbour " << n << " is drawn";
      EXPECT_GT(lit, other * 1.5) << c.screen << ": neighbour " << n;
    }
  }
}

TEST_F(Screens, ALockedThumbnailShowsTheLockedPicture) {
  std::vector<uint8_t> secret;
  int w = 0, h = 0;
  ASSERT_TRUE(PfHeadlessReadImage(SecretWallImage, &secret, &w, &h));
  ASSERT_EQ(w, 68);
  ASSERT_EQ(h, 51);
  WallUnlock[1] = 0;
  WallUnlock[2] = 1;
  MenuCursor[kCursorList] = MenuCursorRecord{0, -1, 8, 0};
  MenuCursor[kCursorValue] = MenuCursorRecord{0, -1, 8, 0};  // page 0 at full strength
  std::vector<uint8_t> px = Draw(DrawGallery);
  // Thumbnails of row 0 at x 48 + 95 j, y 153.
  std::vector<uint8_t> locked = Area(px, 48 + 95, 153, 68, 51);
  int off = 0;
  for (size_t i = 0; i < locked.size(); i += 4)
    for (int ch = 0; ch < 3; ++ch) off = std::max(off, std::abs(locked[i + ch] - secret[i + ch]));
  EXPECT_LE(off, 2);
  EXPECT_NE(Area(px, 48 + 190, 153, 68, 51), locked) << "an unlocked thumbnail shows its wallpaper";
}

TEST_F(Screens, AKeyCodeOffTheBoardHasNoNameOnTheHowToPage) {
  FuncState = kSceneHowToKeys;
  auto row0 = [&](int code) {
    KeyConf[5] = code;  // OK, the first row
    return Area(Draw(DrawHowTo), 186, 25, 150, 34);
  };
  const std::vector<uint8_t> none = row0(0);
  EXPECT_NE(row0(44), none) << "Z is named";
  for (int code : {256, 99999, -1, -2147483647 - 1}) EXPECT_EQ(row0(code), none) << code;
}

TEST_F(Screens, SavedValuesOutsideTheirRangesNeverReachPastASheet) {
  CenterMarkMode = INT_MAX;
  GrazeCircleMode = -1;
  for (int i = 0; i < 5; ++i) Wallpaper[i] = i % 2 ? 50 : INT_MIN;
  Brightness[0] = INT_MIN;
  SeVolume = INT_MAX;
  for (int32_t& m : ClearMarks) m = -1;  // every bit
  BestScore[0] = 4294967295u;
  ParRecord[0] = 1;
  MenuCursor[kCursorList] = MenuCursorRecord{0, -1, 8, 0};
  MenuCursor[kCursorLevel] = MenuCursorRecord{0, -1, 8, 15};
  MenuCursor[kCursorStage] = MenuCursorRecord{0, -1, 8, 0};
  for (void (*draw)() : {DrawOptions, DrawGallery, DrawWallpaperDialog, DrawStageSelect,
                         DrawDifficultySelect})
    Draw(draw);
  // The mark-mode rows show no word for a mode the game does not have.
  std::vector<uint8_t> px = Draw(DrawOptions);
  EXPECT_EQ(Light(px, 202, 176, 322, 193), 0);
  EXPECT_EQ(Light(px, 202, 208, 322, 225), 0);
  EXPECT_GT(Light(px, 202, 144, 322, 161), 0) << "the music volume row beside them is drawn";
}

// The lights drift in the frame's step, once in every frame that shows them: not
// when they are drawn (the how-to pages over a title wallpaper still fading out draw
// them twice), and not in a frame that shows them at no strength.
TEST(DriftingLights, MoveOncePerShownFrameAndNeverWhenDrawn) {
  PfHeadlessOptions options;
  options.video = false;
  PfUseHeadless(options);
  BuildSaveMask();
  BuildTables();
  auto snapshot = [] {
    std::vector<double> s;
    for (const DriftLightRecord& d : DriftLight) s.insert(s.end(), {d.x, d.y, d.heading, d.pace});
    return s;
  };
  const std::vector<DriftLightRecord> saved(DriftLight, DriftLight + kDriftLightCount);
  const std::vector<double> start = snapshot();
  for (int alpha : {0, -40, 1, 255, 400}) DrawDriftingLights(alpha);
  EXPECT_EQ(snapshot(), start) << "drawing moves nothing";

  // What one drift from here gives, with the generator where the frames find it.
  PfSeedRand(7);
  MoveDriftingLights();
  const std::vector<double> once = snapshot();
  ASSERT_NE(once, start);

  struct Case {
    Scene scene;
    int stateFrames;  // before the step adds this frame
    int backPrev, backFade;
    bool moves;
  } cases[] = {
      {kSceneHowToKeys, 20, 0, 100, true},  // rising and fading both drawn: one drift
      {kSceneTitle, 0, 3, 0, true},         // the title's first frame shows them at 4
      {kSceneTitle, -1, 3, 0, false},       // strength 0: not shown, not moved
      {kSceneOptions, 20, 0, 100, true},    // fading out with the title's wallpaper
      {kSceneOptions, 59, 0, 100, false},   // fading at 0
      {kSceneOptions, 20, 3, 100, false},   // another wallpaper fading: no lights
      {kScenePlay, 20, 0, 100, false},
  };
  for (const Case& c : cases) {
    std::copy(saved.begin(), saved.end(), DriftLight);
    FuncState = c.scene;
    StateFrames = c.stateFrames;
    BackPrev = c.backPrev;
    BackFade = c.backFade;
    BackFadeStep = 0;
    Stage = -1;
    PfSeedRand(7);
    StepFrame();
    EXPECT_EQ(snapshot(), c.moves ? once : start) << c.scene << " at " << c.stateFrames;
  }
}

TEST(DriftingLights, PaceJumpsAndLightsLeavingTheScreenTurnBack) {
  PfHeadlessOptions options;
  options.video = false;
  PfUseHeadless(options);
  BuildSaveMask();
  BuildTables();
  for (DriftLightRecord& d : DriftLight)
    d = DriftLightRecord{320, 240, 1, 0, 0, 0, 0, 0, 0};
  DriftLight[0].pace = 1.245;
  DriftLight[0].paceDrift = 0.01;  // rises above 1.25: 1.5
  DriftLight[1].pace = 0.755;
  DriftLight[1].paceDrift = -0.01;  // falls below 0.75: 1.0
  DriftLight[2] = DriftLightRecord{669.5, 240, 1, 0, 0.03, 0, 0, 0, 0};  // leaves right
  MoveDriftingLights();
  EXPECT_DOUBLE_EQ(DriftLight[0].pace, 1.5);
  EXPECT_DOUBLE_EQ(DriftLight[1].pace, 1.0);
  const DriftLightRecord& out = DriftLight[2];
  EXPECT_GT(out.x, 670);
  // Back toward the centre (heading about pi) within 30 degrees, its turn a third.
  EXPECT_NEAR(std::fabs(out.heading), 3.14159265, 3.14159265 / 6 + 0.01);
  EXPECT_NEAR(out.turn, 0.01, 3.14159265 / 3000 / 3 + 1e-12);
}

}  // namespace
