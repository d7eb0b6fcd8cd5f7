#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/game_state.h"
#include "app/harness.h"
#include "render/frame.h"

namespace {

constexpr int kP = 25;  // the default screenshot key

// Runs against the built game data in a scratch directory.
class Frame : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
  }
};

// Bright pixels inside the notice's corner of the screen.
int NoticePixels() {
  std::vector<uint8_t> px;
  if (!PfHeadlessReadScreen(&px)) return -1;
  int lit = 0;
  for (int y = 8; y < 26; ++y)
    for (int x = 572; x < 640; ++x)
      if (px[(static_cast<size_t>(y) * 640 + x) * 4] > 128) ++lit;
  return lit;
}

TEST_F(Frame, ScreenshotNoticeShowsForExactly180Frames) {
  constexpr int kShotFrame = 5;
  std::vector<int> lit;
  RunLog log = RunFrames(
      kShotFrame + 190,
      [&](int frame, Keys& keys, uint32_t&) { keys.k[kP] = frame == kShotFrame; },
      {}, true, [&](int) { lit.push_back(NoticePixels()); });
  ASSERT_GE(lit.size(), static_cast<size_t>(kShotFrame + 185));
  for (int f = 0; f <= kShotFrame; ++f) EXPECT_EQ(lit[f], 0) << "frame " << f;
  for (int f = kShotFrame + 1; f <= kShotFrame + 180; ++f) EXPECT_GT(lit[f], 20) << "frame " << f;
  EXPECT_EQ(lit[kShotFrame + 181], 0);
  EXPECT_EQ(CaptureNotice, 0);
  EXPECT_TRUE(std::filesystem::is_directory("ss"));
}

TEST_F(Frame, SceneFramesRestartsAtOneOnEverySceneChange) {
  std::vector<std::pair<int, int>> seen;  // (FuncState, SceneFrames) after each frame
  LastFuncState = SceneFrames = 0;  // as at program start
  RunFrames(6, nullptr, {}, false, [&](int) { seen.emplace_back(FuncState, SceneFrames); });
  // Frames 0 and 1 are the loading states, which draw no frame; the title's first
  // drawn frame counts 1.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[2].first, 10);
  EXPECT_EQ(seen[2].second, 1);
  EXPECT_EQ(seen[4].second, 3);
}

}  // namespace
