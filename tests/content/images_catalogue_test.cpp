// Every picture the game loads is in the built tree, with the size its cells need.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/assets.h"
#include "images_png.h"

namespace {

// One expected picture: its path below the game data root and the pixel size of the whole file,
// not of one cell.
struct Expect {
  std::string path;
  int w, h;  // 0, 0: any size (one whole image whose size the game does not rely on)
};

// The sizes are written out here by hand instead of being taken from the game's load table, so the
// two tests check the files against separate sources. Products keep the cell layout readable: the
// number of cells times the size of one.
std::vector<Expect> Catalogue() {
  std::vector<Expect> v;
  // Each push_back copies the text into the entry's std::string, so the one buffer can be
  // overwritten on the next pass.
  char buf[96];
  for (int i = 0; i < 12; ++i) {
    std::snprintf(buf, sizeof buf, "dat/img/back/wall/back%02d.png", i);
    v.push_back({buf, 640, 480});
  }
  v.push_back({"dat/img/back/wall/back_temp.png", 640, 480});
  for (const char* f : {"firefly", "kika", "kika_2", "thousand_eye", "signcircle", "hcase", "chshot2", "chshot3",
                        "bosseffect1", "bosseffect2", "bosseffect3", "title", "titlecircle", "grazecircle",
                        "selecter", "magic00", "box", "bossexplosion1"})
    v.push_back({std::string("dat/img/") + f + ".png", 0, 0});
  v.push_back({"dat/img/window_temp.png", 316, 448});
  v.push_back({"dat/img/secretwall.png", 68, 51});  // drawn in place of a 68 x 51 thumbnail
  v.push_back({"dat/img/loading.png", 640, 480});
  v.push_back({"dat/img/howto_01.png", 640, 480});
  v.push_back({"dat/img/howto_02.png", 640, 480});
  // Four columns and three rows of 64 x 64 cells make 256 x 192, the twelve poses.
  v.push_back({"dat/img/char.png", 4 * 64, 3 * 64});
  v.push_back({"dat/img/chcenter.png", 3 * 12, 12});
  v.push_back({"dat/img/vcase.png", 2 * 60, 448});
  v.push_back({"dat/img/vgage.png", 66 * 8, 400});
  v.push_back({"dat/img/hgage.png", 100, 57 * 8});
  // The factor 13 is one cell for each palette colour, side by side in a single row: 13 * 82 makes
  // this sheet 1066 wide and one cell, 102, high.
  v.push_back({"dat/img/enemyexplosion.png", 13 * 82, 102});
  v.push_back({"dat/img/chshot1.png", 2 * 18, 18});
  v.push_back({"dat/img/hiteffect1.png", 13 * 36, 36});
  v.push_back({"dat/img/hiteffect2.png", 13 * 36, 36});
  for (int i = 0; i < 12; ++i) {
    std::snprintf(buf, sizeof buf, "dat/img/enemy_%02d.png", i);
    // A square grid of nine cells, 840 x 840 in all.
    v.push_back({buf, 3 * 280, 3 * 280});
  }
  // These numbers are not continuous, so they are listed; their sizes are left open, unlike those
  // of the sheets 00 to 11 above.
  for (int k : {20, 21, 22, 30, 31, 32}) {
    std::snprintf(buf, sizeof buf, "dat/img/enemy_%02d.png", k);
    v.push_back({buf, 0, 0});
  }
  v.push_back({"dat/img/barrier.png", 13 * 236, 236});
  // Twelve cells here, not thirteen, so the width is 1320.
  v.push_back({"dat/img/barrierbreak.png", 12 * 110, 110});
  v.push_back({"dat/img/damage.png", 13 * 30, 100});
  // The table holds the size of one cell, which must agree with the size in the file's name; the
  // loop below turns it into the size of the sheet.
  const struct { const char* name; int w, h; } bullets[] = {
      {"18x18_circle", 18, 18}, {"10x16_oval", 10, 16},     {"16x24_chain", 16, 24},   {"50x50_ring", 50, 50},
      {"24x24_circle", 24, 24}, {"10x10_particle", 10, 10}, {"8x26_rain", 8, 26},      {"30x36_hammer", 30, 36},
      {"18x30_rhombus", 18, 30}, {"38x38_star", 38, 38},    {"24x27_triangle", 24, 27}, {"16x16_square", 16, 16},
      {"18x22_v", 18, 22},      {"8x120_needle", 8, 120},   {"20x256_oval", 20, 256},  {"18x64_cylinder", 18, 64},
      {"20x640_segment", 20, 640}};
  // Only the width is multiplied, because the colours lie in one row: 18x18_circle becomes 234 x
  // 18 and 20x640_segment 260 x 640.
  for (const auto& b : bullets) v.push_back({std::string("dat/img/bullet/") + b.name + ".png", 13 * b.w, b.h});
  v.push_back({"dat/img/marker.png", 13 * 11, 12});
  v.push_back({"dat/img/recovery.png", 13 * 36, 36});
  v.push_back({"dat/img/flower.png", 13 * 34, 34});
  v.push_back({"dat/img/clearmark.png", 8 * 24, 24});
  v.push_back({"dat/img/playstopmark.png", 2 * 40, 50});
  v.push_back({"dat/img/bossexplosion2.png", 13 * 30, 30});
  v.push_back({"dat/img/text/author's_right.png", 0, 0});
  v.push_back({"dat/img/text/250x48_title.png", 250, 48});
  // Most text sheets stack their entries downwards, so the height carries the count: 7 rows of 40
  // give 160 x 280.
  v.push_back({"dat/img/text/160x40_mode.png", 160, 7 * 40});
  v.push_back({"dat/img/text/120x17_chword.png", 120, 64 * 17});
  v.push_back({"dat/img/text/60x20_enword.png", 60, 7 * 20});
  v.push_back({"dat/img/text/400x17_stagetitle.png", 400, 2 * 17});
  v.push_back({"dat/img/text/60x17_rank.png", 60, 13 * 17});
  v.push_back({"dat/img/text/120x31_enwordb.png", 120, 7 * 31});
  v.push_back({"dat/img/text/120x24_chwordb.png", 120, 6 * 24});
  v.push_back({"dat/img/text/120x20_enwordl.png", 120, 2 * 20});
  v.push_back({"dat/img/text/40x17_wptitle.png", 40, 50 * 17});
  // The digits run across instead, 14 cells of 10, making 140 x 15.
  v.push_back({"dat/img/text/10x15_num.png", 14 * 10, 15});
  v.push_back({"dat/img/text/320x40_pause.png", 320, 2 * 40});
  // The two stages on offer: banners of 8 and 6 named attacks, boss sheets, titles.
  v.push_back({"dat/img/danmaku000.png", 319, 8 * 49});
  // Two banners fewer than the sheet above: 6 * 49 = 294 high against 392.
  v.push_back({"dat/img/danmaku042.png", 319, 6 * 49});
  v.push_back({"dat/img/boss000.png", 3 * 64, 64});
  v.push_back({"dat/img/boss042.png", 3 * 64, 64});
  v.push_back({"dat/img/stagetitle000.png", 0, 0});
  v.push_back({"dat/img/stagetitle042.png", 0, 0});
  // Stage backgrounds: field-sized backdrops, fire frames as wide as the field, and
  // textures of the size their texSize names.
  for (const char* f : {"hoshizoraback", "blackback", "greenlievesback1", "greenlievesback2"})
    v.push_back({std::string("dat/img/back/2D/") + f + ".png", 316, 448});
  // Frames count from 1 and their names have no leading zero, hence %d and not %02d; both 1.png
  // and 60.png are included.
  for (int i = 1; i <= 60; ++i) {
    std::snprintf(buf, sizeof buf, "dat/img/back/2D/purple_fire/%d.png", i);
    v.push_back({buf, 316, 90});
  }
  v.push_back({"dat/img/back/3D/umi.png", 512, 512});
  v.push_back({"dat/img/back/3D/nami.png", 512, 512});
  v.push_back({"dat/img/back/3D/yuka.png", 256, 256});
  v.push_back({"dat/img/back/3D/kabe.png", 1024, 1024});
  v.push_back({"dat/img/back/3D/kusari.png", 1024, 1024});
  return v;
}

TEST(ImagesCatalogue, EveryFileExistsWithTheSizeItsCellsImply) {
  for (const Expect& e : Catalogue()) {
    PngPicture pic;
    // An unreadable file ends the test here, since there is no picture to measure. Wrong sizes
    // only record a failure, so one run can report several.
    ASSERT_TRUE(ReadPng(GameDat() + e.path, &pic)) << e.path;
    // For entries marked 0, 0 this is the only demand on the size.
    EXPECT_GT(pic.w * pic.h, 0) << e.path;
    if (e.w > 0) {
      EXPECT_EQ(pic.w, e.w) << e.path;
      EXPECT_EQ(pic.h, e.h) << e.path;
    }
  }
}

// The game's own load table cuts exactly the files that were made.
TEST(ImagesCatalogue, TheLoadTableCutsEveryFileExactly) {
  int rows = 0;
  const ImageEntry* table = ImageTable(&rows);
  // Without this an empty table would pass, as the loop would have nothing to check.
  ASSERT_GT(rows, 0);
  for (int i = 0; i < rows; ++i) {
    const ImageEntry& e = table[i];
    PngPicture pic;
    ASSERT_TRUE(ReadPng(GameDat() + e.path, &pic)) << e.path;
    // Entries with no cell count only have to be readable. For the others the grid must use up
    // both the count and the picture: 12 cells of 64 x 64 in 4 columns and 3 rows need exactly 256
    // x 192, and a single spare pixel column fails.
    if (e.count > 0) {
      EXPECT_EQ(e.cols * e.rows, e.count) << e.path;
      EXPECT_EQ(pic.w, e.cols * e.cellW) << e.path;
      EXPECT_EQ(pic.h, e.rows * e.cellH) << e.path;
    }
  }
}

}  // namespace
