/*
 * Checks that a picture covers exactly the pixels asked for, and that a PNG keeps its size,
 * colours and orientation through loading.
 */
#include "draw_fixture.h"


TEST_F(GlTest, ImageDrawnWhereAskedAndOnlyThere) {
  int img = Image(4, 3, {200, 100, 50, 255});
  ASSERT_NE(img, kPfFail);
  Background({0, 0, 0, 255});
  EXPECT_EQ(PfDrawImage(10, 20, img, 1), 0);
  EXPECT_THAT(Screen(10, 20), NearRgb(Rgba{200, 100, 50, 255}));
  // A 4 by 3 picture at (10, 20) covers columns 10 to 13 and rows 20 to 22, so this is its last
  // pixel.
  EXPECT_THAT(Screen(13, 22), NearRgb(Rgba{200, 100, 50, 255}));
  EXPECT_THAT(Screen(14, 22), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(Screen(13, 23), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(Screen(9, 20), NearRgb(Rgba{0, 0, 0, 255}));
}

TEST_F(GlTest, PngLoadKeepsPixelsAndOrientation) {
  std::vector<uint8_t> px = Fill(3, 2, {0, 0, 0, 255});
  // Two opposite corners get different colours, so a flipped or mirrored load would show.
  Put(&px, 3, 0, 0, {255, 0, 0, 255});
  Put(&px, 3, 2, 1, {0, 0, 255, 255});
  ASSERT_TRUE(WriteTestPng(Path("a.png"), 3, 2, px));
  int img = PfLoadImage(Path("a.png").c_str());
  ASSERT_NE(img, kPfFail);
  int w = 0, h = 0;
  EXPECT_EQ(PfGetImageSize(img, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  PfSetFilter(0);
  PfDrawImage(100, 100, img, 0);
  EXPECT_THAT(Screen(100, 100), NearRgb(Rgba{255, 0, 0, 255}));
  EXPECT_THAT(Screen(102, 101), NearRgb(Rgba{0, 0, 255, 255}));
  EXPECT_THAT(Screen(101, 100), NearRgb(Rgba{0, 0, 0, 255}));
}
