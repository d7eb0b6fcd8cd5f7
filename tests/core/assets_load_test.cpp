// The start-up load of every image and font into the handle tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PfHeadlessOptions options;
    options.video = true;
    PfUseHeadless(options);
    PfHeadlessSetHooks({});
    ASSERT_EQ(PfInit(), 0);
    old_ = fs::current_path();
  }
  void TearDown() override {
    ReleaseImagesAndFonts();
    PfEnd();
    fs::current_path(old_);
    if (!copy_.empty()) fs::remove_all(copy_);
  }
  // A copy of the built dat/ with some files taken away.
  void UseCopyWithout(const std::vector<std::string>& missing) {
    copy_ = fs::temp_directory_path() / ("orvelle_assets_" + std::to_string(::getpid()));
    fs::remove_all(copy_);
    fs::create_directories(copy_);
    fs::copy(fs::path(ORVELLE_GAME_DIR) / "dat", copy_ / "dat", fs::copy_options::recursive);
    for (const std::string& m : missing) ASSERT_TRUE(fs::remove(copy_ / m)) << m;
    fs::current_path(copy_);
  }
  static bool Size(int image, int w, int h) {
    int iw = 0, ih = 0;
    return PfGetImageSize(image, &iw, &ih) == 0 && iw == w && ih == h;
  }
  fs::path old_, copy_;
};

TEST_F(AssetsTest, FillsEveryTableAndLeavesTheUnusedSlotsEmpty) {
  fs::current_path(ORVELLE_GAME_DIR);
  // Nothing is loaded before the start-up load, not even on demand.
  EXPECT_EQ(WallpaperPicture(0), 0);
  auto t0 = std::chrono::steady_clock::now();
  LoadImagesAndFonts();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // Only printed: tests share the machine, so the figure that counts comes from
  // bench_assets_load on a quiet one.
  std::printf("LoadImagesAndFonts: %.1f ms\n", ms);

  int rows = 0;
  const ImageEntry* table = ImageTable(&rows);
  for (int i = 0; i < rows; ++i) {
    const ImageEntry& e = table[i];
    int n = (e.count > 0 ? e.count : 1) * e.repeat;
    for (int k = 0; k < n; ++k) {
      // The pictures on demand wait for their first draw.
      if (e.onDemand) {
        EXPECT_EQ(e.handles[k], 0) << e.path << " slot " << k;
        continue;
      }
      EXPECT_GT(e.handles[k], 0) << e.path << " slot " << k;
      if (e.count > 0) {
        EXPECT_TRUE(Size(e.handles[k], e.cellW, e.cellH)) << e.path << " cell " << k;
      }
    }
  }
  for (int kind = 0; kind < kEnemyKinds; ++kind) {
    bool sheet = kind < 12, single = kind == 20 || kind == 21 || kind == 22 || kind >= 30;
    for (int cell = 0; cell < 9; ++cell) {
      bool filled = sheet || (single && cell == 0);
      EXPECT_EQ(EnemyImage[kind * 9 + cell] > 0, filled) << "enemy kind " << kind << " cell " << cell;
    }
  }
  for (int i = 14 * kBulletColours; i < kBulletKindSlots * kBulletColours; ++i) EXPECT_EQ(BulletImage[i], 0) << i;
  EXPECT_TRUE(Size(BulletImage[13 * 13 + 12], 8, 120));
  // Curved-laser bands: 64 per colour, cut at 4, 1 and 10 rows, no wider than the sheet.
  const int widths[3] = {20, 18, 20};
  for (int k = 0; k < kLaserKinds; ++k)
    for (int c = 0; c < kBulletColours; ++c)
      for (int i = 0; i < kLaserStrips; ++i)
        ASSERT_TRUE(Size(LaserStrip[(k * 13 + c) * 64 + i], widths[k], kLaserStripHeight[k])) << k << " " << c << " " << i;
  // The placeholder wallpapers are separate handles on the same picture.
  for (int w = 0; w < 50; ++w) EXPECT_TRUE(Size(WallpaperPicture(w), 640, 480)) << w;
  std::set<int> walls(WallpaperImage + 12, WallpaperImage + 50);
  EXPECT_EQ(walls.size(), 38u);
  EXPECT_TRUE(Size(HowToPicture(0), 640, 480));
  EXPECT_TRUE(Size(HowToPicture(1), 640, 480));
  EXPECT_EQ(WallpaperPicture(50), 0);
  EXPECT_EQ(WallpaperPicture(-1), 0);
  EXPECT_EQ(HowToPicture(2), 0);
  EXPECT_TRUE(Size(FieldSurface, kFieldW, kFieldH));
  for (int f = 1; f <= 5; ++f) EXPECT_GT(FontHandle[f], 0) << f;
  EXPECT_EQ(FontHandle[0], 0);
  EXPECT_EQ(White, PfColor(255, 255, 255));
}

// A file that is gone leaves the failure value in exactly its own slots (and in the
// bands cut from it); everything else loads and nothing crashes.
TEST_F(AssetsTest, AMissingFileLeavesTheFailureValueInItsSlots) {
  UseCopyWithout({"dat/img/char.png", "dat/img/bullet/18x64_cylinder.png", "dat/img/back/wall/back_temp.png",
                  "dat/img/enemy_21.png", "dat/img/text/10x15_num.png"});
  LoadImagesAndFonts();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(CharImage[i], kPfFail);
  for (int c = 0; c < 13; ++c) {
    EXPECT_EQ(LaserImage[13 + c], kPfFail);
    EXPECT_GT(LaserImage[c], 0);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(LaserStrip[(13 + c) * 64 + i], kPfFail);
    EXPECT_GT(LaserStrip[(26 + c) * 64], 0);
  }
  for (int w = 12; w < 50; ++w) EXPECT_EQ(WallpaperPicture(w), kPfFail) << w;
  EXPECT_GT(WallpaperPicture(11), 0);
  EXPECT_EQ(EnemyImage[21 * 9], kPfFail);
  EXPECT_GT(EnemyImage[22 * 9], 0);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(NumImage[i], kPfFail);
  EXPECT_GT(ChCenterImage[0], 0);
  EXPECT_GT(HowToPicture(1), 0);
  // Drawing a failed slot is harmless.
  EXPECT_NE(PfDrawImage(0, 0, CharImage[0], 1), 0);
}

// A truncated or foreign file is a failed load too, not a crash.
TEST_F(AssetsTest, ACorruptFileIsAFailedLoad) {
  UseCopyWithout({});
  { std::FILE* f = std::fopen("dat/img/flower.png", "wb"); std::fputs("\x89PNG\r\n", f); std::fclose(f); }
  { std::FILE* f = std::fopen("dat/img/title.png", "wb"); std::fputs("not a picture", f); std::fclose(f); }
  // A picture too small for the cells asked of it.
  fs::copy_file("dat/img/box.png", "dat/img/vgage.png", fs::copy_options::overwrite_existing);
  LoadImagesAndFonts();
  for (int i = 0; i < 13; ++i) EXPECT_EQ(FlowerImage[i], kPfFail);
  EXPECT_EQ(TitleImage, kPfFail);
  for (int i = 0; i < 66; ++i) EXPECT_EQ(VGageImage[i], kPfFail);
  EXPECT_GT(MarkerImage[0], 0);
}

// The reload after a display-mode change releases the old handles: the old ones stop
// working, and many reloads never run the platform out of image slots.
TEST_F(AssetsTest, ReloadingReleasesTheOldHandles) {
  fs::current_path(ORVELLE_GAME_DIR);
  LoadImagesAndFonts();
  const int oldChar = CharImage[0], oldStrip = LaserStrip[100], oldWall = WallpaperPicture(49);
  const int oldSurface = FieldSurface;
  LoadImagesAndFonts();
  int w, h;
  EXPECT_NE(PfGetImageSize(oldChar, &w, &h), 0);
  EXPECT_NE(PfGetImageSize(oldStrip, &w, &h), 0);
  EXPECT_NE(PfGetImageSize(oldWall, &w, &h), 0);
  EXPECT_NE(PfGetImageSize(oldSurface, &w, &h), 0);
  EXPECT_TRUE(Size(CharImage[0], 64, 64));
  // About 3300 image handles a load: without the release the 65536 slots of the
  // platform would be gone after twenty reloads.
  for (int i = 0; i < 24; ++i) LoadImagesAndFonts();
  EXPECT_TRUE(Size(CharImage[11], 64, 64));
  EXPECT_TRUE(Size(LaserStrip[3 * 13 * 64 - 1], 20, 10));
  EXPECT_TRUE(Size(HowToPicture(1), 640, 480));
  EXPECT_TRUE(Size(FieldSurface, kFieldW, kFieldH));
  for (int f = 1; f <= 5; ++f) EXPECT_GT(FontHandle[f], 0) << f;
}

// A picture on demand stays while frames draw it and goes once they have not for
// kIdlePictureFrames; drawn again, it is loaded again. The others stay.
TEST_F(AssetsTest, APictureOnDemandGoesWhenNoFrameDrawsIt) {
  fs::current_path(ORVELLE_GAME_DIR);
  LoadImagesAndFonts();
  const int shown = WallpaperPicture(3), left = WallpaperPicture(7), page = HowToPicture(0);
  const int placeholder = WallpaperPicture(30);
  for (int f = 0; f < kIdlePictureFrames - 1; ++f) {
    EXPECT_EQ(WallpaperPicture(3), shown);
    CountIdlePictures();
  }
  // The placeholder rows share one load: using any of them keeps every one.
  EXPECT_EQ(WallpaperPicture(12), WallpaperImage[12]);
  for (int f = 0; f < 3 * kIdlePictureFrames; ++f) {
    EXPECT_EQ(WallpaperPicture(3), shown);
    if (f % 10 == 0) WallpaperPicture(49);
    CountIdlePictures();
  }
  EXPECT_TRUE(Size(shown, 640, 480));
  EXPECT_TRUE(Size(placeholder, 640, 480));
  EXPECT_FALSE(Size(left, 640, 480));
  EXPECT_FALSE(Size(page, 640, 480));
  EXPECT_EQ(WallpaperImage[7], 0);
  EXPECT_EQ(HowToImage[0], 0);
  EXPECT_TRUE(Size(CharImage[0], 64, 64));
  EXPECT_TRUE(Size(WallpaperPicture(7), 640, 480));
  EXPECT_NE(WallpaperImage[7], 0);
}

}  // namespace
