// The title and how-to pictures under the screens that draw over them: every title
// entry stands out from the wallpaper under it, and the how-to pages leave the frame
// rate counter's corner free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/harness.h"
#include "drawing_fixture.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "menu/cursor.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "render/screens.h"

namespace {

class MenuPictures : public ShippedPictures {
 protected:
  template <typename F>
  std::vector<uint8_t> Draw(F draw) {
    PfSetDrawTarget(kPfBackBuffer);
    PfClearDrawTarget();
    draw();
    std::vector<uint8_t> px;
    EXPECT_TRUE(PfHeadlessReadScreen(&px));
    return px;
  }

  static void Wallpaper(int screen) {
    PfSetBlend(0, 0);
    PfDrawImage(0, 0, WallpaperOf(screen), 0);
  }

  static int Luma(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * 640 + x) * 4];
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
  }
};

// The title entries are drawn additively, so over a bright patch of the wallpaper
// their strokes vanish. Over the whole slide-in and the highlight's pulse, with the
// cursor arriving and leaving, each entry's strokes must stay well above what lies
// under them.
TEST_F(MenuPictures, EveryTitleEntryStandsOutFromTheWallpaperUnderIt) {
  const std::vector<uint8_t> under = Draw([] { Wallpaper(0); });
  struct Case {
    int stateFrames;
    MenuCursorRecord cursor;
  };
  std::vector<Case> cases;
  for (int s = 0; s < 60; ++s) cases.push_back({s, MenuCursorRecord{s / 9 % 2, 1 - s / 9 % 2, s % 9, 0}});
  for (int cur = 0; cur < 7; ++cur) cases.push_back({40, MenuCursorRecord{cur, (cur + 6) % 7, 8, 0}});

  // A stroke reads when it adds this much light to the wallpaper under it (of 255).
  constexpr int kLift = 40;
  int checked = 0;
  for (const Case& c : cases) {
    MenuCursor[kCursorTitle] = c.cursor;
    StateFrames = c.stateFrames;
    const std::vector<uint8_t> alone = Draw([] { DrawTitleMenu(); });
    const std::vector<uint8_t> over = Draw([] {
      Wallpaper(0);
      DrawTitleMenu();
    });
    for (int i = 0; i < 7; ++i) {
      // The entry's strokes: its brightest pixels drawn on black, in its 40-pixel band.
      const int y1 = 80 + 40 * i, y2 = y1 + 40;
      int top = 0;
      for (int y = y1; y < y2; ++y)
        for (int x = 0; x < 640; ++x) top = std::max(top, Luma(alone, x, y));
      if (top < 30) continue;  // not on the screen yet
      int strokes = 0, lifted = 0;
      for (int y = y1; y < y2; ++y)
        for (int x = 0; x < 640; ++x) {
          const int own = Luma(alone, x, y);
          if (own < top * 6 / 10) continue;
          ++strokes;
          if (Luma(over, x, y) - Luma(under, x, y) >= std::min(kLift, own / 2)) ++lifted;
        }
      if (strokes < 40) continue;  // a sliver at the screen's edge
      ++checked;
      EXPECT_GE(lifted * 10, strokes * 9)
          << "entry " << i << " at StateFrames " << c.stateFrames << " (cursor " << c.cursor.cur << ", frames "
          << c.cursor.frames << "): only " << lifted << " of " << strokes << " strokes stand out";
    }
  }
  EXPECT_GT(checked, 300);  // the slide-in and the full column were both seen
}

// The frame rate counter is drawn over every screen at (4..67, 461..479); the how-to
// pages' panels end above it instead of running their border through the digits.
TEST_F(MenuPictures, TheHowToPagesLeaveTheFrameRateCornerFree) {
  for (int page = 30; page <= 31; ++page) {
    FuncState = static_cast<Scene>(page);
    const std::vector<uint8_t> px = Draw([] { DrawHowTo(); });
    int lit = 0, inCorner = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (Luma(px, x, y) == 0) continue;
        ++lit;
        if (x >= 4 && x <= 67 && y >= 461) ++inCorner;
      }
    EXPECT_GT(lit, 20000) << "page " << page << " is drawn";
    EXPECT_EQ(inCorner, 0) << "page " << page << " draws under the frame rate counter";
  }
}

}  // namespace
