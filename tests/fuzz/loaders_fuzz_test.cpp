// Outside input never crashes the game: mutated pictures, key files and save files
// with values far outside their ranges. Run under the sanitizers (scripts/test-sanitize)
// these also catch reads out of bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "app/harness.h"
#include "core/input.h"
#include "app/main_loop.h"
#include "platform/platform.h"
#include "core/save.h"

namespace {

namespace fs = std::filesystem;

std::string GameFile(const std::string& rel) { return std::string(ORVELLE_GAME_DIR) + "/" + rel; }

using LoaderFuzz = ScratchDir;

// Random byte changes and truncations of real game pictures load as a picture or
// fail, and whatever they load as can be drawn.
TEST_F(LoaderFuzz, MutatedPicturesLoadOrFail) {
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  ASSERT_EQ(PfInit(), 0);
  std::mt19937 rng(20261218);
  int loaded = 0, failed = 0;
  for (const char* rel : {"dat/img/bullet/18x18_circle.png", "dat/img/chcenter.png", "dat/img/text/10x15_num.png"}) {
    const std::string original = ReadFile(GameFile(rel));
    ASSERT_FALSE(original.empty()) << rel;
    for (int round = 0; round < 120; ++round) {
      std::string bytes = original;
      if (round % 3 == 0) {
        bytes.resize(rng() % bytes.size());
      } else {
        const int changes = 1 + static_cast<int>(rng() % 8);
        for (int c = 0; c < changes; ++c) bytes[rng() % bytes.size()] = static_cast<char>(rng());
      }
      WriteFile("fuzz.png", bytes);
      int image = PfLoadImage("fuzz.png");
      int cells[13];
      PfLoadImageCells("fuzz.png", 13, 13, 1, 18, 18, cells);
      if (image == kPfFail) {
        ++failed;
        continue;
      }
      ++loaded;
      int w = 0, h = 0;
      EXPECT_EQ(PfGetImageSize(image, &w, &h), 0);
      EXPECT_GT(w, 0);
      PfDrawImageRotated(320, 240, 1.0, 0.5, image, 1, 0);
      PfReleaseHandle(image);
      for (int cell : cells) PfReleaseHandle(cell);
    }
  }
  PfPresentFrame();
  PfEnd();
  EXPECT_GT(failed, 0);
  EXPECT_GT(loaded + failed, 300);
}

class SavedExtremes : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    fs::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
  }
};

// A save file whose check word is right may still hold anything: settings and
// records at the ends of the 32-bit range, and key files with wild codes, play
// through the title and a stage without harm.
TEST_F(SavedExtremes, ValuesFarOutOfRangePlayWithoutHarm) {
  const int32_t extremes[] = {INT32_MIN, -1, 101, 255, 256, 1000, INT32_MAX};
  for (int32_t v : extremes) {
    SetSaveDefaults();
    WindowMode = v;
    SeVolume = v;
    BgmVolume = v;
    CenterMarkMode = GrazeCircleMode = v;
    for (int32_t& w : Wallpaper) w = v;
    for (int32_t& b : Brightness) b = v;
    for (int32_t& u : WallUnlock) u = v;
    for (int i = 0; i < 300; ++i) {
      BestScore[i] = static_cast<uint32_t>(v);
      ParRecord[i] = ClearMarks[i] = HitTotal[i] = FiredTotal[i] = v;
    }
    uint8_t image[kSaveBytes];
    BuildSaveMask();
    EncodeSave(image);
    WriteFile(kSavePath, std::string(reinterpret_cast<char*>(image), kSaveBytes));
    WriteFile("key.txt", "-5,999999,205,-2147483648,2147483647,44,45,42,44,45,30,25");
    WriteFile("pad.txt", "99,-1,2,0,1,4,5,10,4,11,7,13");
    RequestDirectPlay(0, 2, 0, 9, 9);
    RunLog log = RunFrames(420, [](int frame, Keys& keys, uint32_t& pad) {
      keys.k[44] = frame % 2;  // shot
      keys.k[30] = frame % 97 == 0;  // time-slow
      pad = static_cast<uint32_t>(frame) * 2654435761u;  // every pad bit, now and then
    });
    EXPECT_EQ(log.result, 0) << v;
    EXPECT_EQ(FuncState >= 100, true) << v;
  }
}

}  // namespace
