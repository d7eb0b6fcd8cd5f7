// Where the draw operations put the picture: stretch and mirror, rotation, quads,
// parts, clip areas, filtering and draw order.
#include <cmath>

#include "draw_fixture.h"

namespace {
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// 2x2: red, green on top; white, blue below.
int Quadrants(GlTest*, std::vector<uint8_t>* keep) {
  *keep = Fill(2, 2, kRed);
  Put(keep, 2, 1, 0, kGreen);
  Put(keep, 2, 0, 1, kWhite);
  Put(keep, 2, 1, 1, kBlue);
  return pfi::CreateImageRGBA(2, 2, keep->data());
}
}  // namespace

TEST_F(GlTest, StretchedDrawFillsTheRectangleAndMirrorsWhenReversed) {
  std::vector<uint8_t> px;
  int img = Quadrants(this, &px);
  PfSetFilter(0);
  PfDrawImageStretched(100, 100, 120, 140, img, 0);  // 10x20 per texel
  PfDrawImageStretched(220, 100, 200, 140, img, 0);  // x2 < x1: mirrored
  PfDrawImageStretched(300, 140, 320, 100, img, 0);  // y2 < y1: flipped
  struct { int x, y; Rgba want; } probes[] = {
      {100, 100, kRed}, {119, 100, kGreen}, {105, 125, kWhite}, {119, 139, kBlue}, {120, 139, kBlack},
      {100, 139, kWhite}, {100, 140, kBlack},
      {200, 100, kGreen}, {219, 100, kRed}, {200, 139, kBlue},
      {300, 100, kWhite}, {300, 139, kRed},
  };
  for (auto& p : probes) EXPECT_THAT(Screen(p.x, p.y), NearRgb(p.want)) << p.x << "," << p.y;
}

TEST_F(GlTest, RotatedDrawTurnsClockwiseAroundItsCentreWithScale) {
  std::vector<uint8_t> px;
  int img = Quadrants(this, &px);
  PfSetFilter(0);
  // Scale 10 makes it 20x20 around (200, 200); a quarter turn clockwise brings the
  // top-left quadrant (red) to the top-right.
  EXPECT_EQ(PfDrawImageRotated(200, 200, 10, M_PI / 2, img, 0, 0), 0);
  EXPECT_THAT(Screen(205, 195), NearRgb(kRed));
  EXPECT_THAT(Screen(205, 205), NearRgb(kGreen));
  EXPECT_THAT(Screen(195, 205), NearRgb(kBlue));
  EXPECT_THAT(Screen(195, 195), NearRgb(kWhite));
  EXPECT_THAT(Screen(211, 200), NearRgb(kBlack));
  EXPECT_THAT(Screen(209, 191), NearRgb(kRed));
  // Unturned and mirrored: left and right swap.
  PfDrawImageRotated(400, 200, 10, 0, img, 0, 1);
  EXPECT_THAT(Screen(395, 195), NearRgb(kGreen));
  EXPECT_THAT(Screen(405, 195), NearRgb(kRed));
  EXPECT_THAT(Screen(405, 205), NearRgb(kWhite));
  // Scale 0.5 of a 40x40 picture covers 20x20.
  int big = Image(40, 40, kWhite);
  PfDrawImageRotated(500, 300, 0.5, 0, big, 0, 0);
  EXPECT_THAT(Screen(490, 290), NearRgb(kWhite));
  EXPECT_THAT(Screen(509, 309), NearRgb(kWhite));
  EXPECT_THAT(Screen(511, 300), NearRgb(kBlack));
  EXPECT_THAT(Screen(488, 300), NearRgb(kBlack));
}

TEST_F(GlTest, QuadCornersRunClockwiseFromTopLeft) {
  std::vector<uint8_t> px;
  int img = Quadrants(this, &px);
  PfSetFilter(0);
  PfDrawImageQuad(100, 100, 140, 100, 140, 140, 100, 140, img, 0);
  EXPECT_THAT(Screen(105, 105), NearRgb(kRed));
  EXPECT_THAT(Screen(135, 105), NearRgb(kGreen));
  EXPECT_THAT(Screen(135, 135), NearRgb(kBlue));
  EXPECT_THAT(Screen(105, 135), NearRgb(kWhite));
  // The picture's top-left corner given at the bottom-right: a half turn.
  PfDrawImageQuad(240, 140, 200, 140, 200, 100, 240, 100, img, 0);
  EXPECT_THAT(Screen(205, 105), NearRgb(kBlue));
  EXPECT_THAT(Screen(235, 135), NearRgb(kRed));
  EXPECT_THAT(Screen(205, 135), NearRgb(kGreen));
}

TEST_F(GlTest, PartOfAnImageAtAPlace) {
  std::vector<uint8_t> px;
  int img = Quadrants(this, &px);
  PfSetFilter(0);
  PfDrawImagePart(50, 60, 1, 0, 1, 2, img, 0);  // the right column
  EXPECT_THAT(Screen(50, 60), NearRgb(kGreen));
  EXPECT_THAT(Screen(50, 61), NearRgb(kBlue));
  EXPECT_THAT(Screen(51, 60), NearRgb(kBlack));
  // A part reaching past the image draws only what lies inside, where it belongs.
  PfDrawImagePart(80, 60, -1, 1, 4, 4, img, 0);
  EXPECT_THAT(Screen(80, 60), NearRgb(kBlack));
  EXPECT_THAT(Screen(81, 60), NearRgb(kWhite));
  EXPECT_THAT(Screen(82, 60), NearRgb(kBlue));
  EXPECT_THAT(Screen(83, 60), NearRgb(kBlack));
  EXPECT_THAT(Screen(81, 61), NearRgb(kBlack));
}

TEST_F(GlTest, ClipAreaLimitsEveryDrawAndTargetChangeResetsIt) {
  int img = Image(40, 40, kWhite);
  PfSetClipArea(10, 12, 20, 22);
  PfDrawImage(0, 0, img, 0);
  PfDrawBox(0, 30, 40, 40, PfColor(255, 0, 0), 1);  // outside the clip: nothing
  EXPECT_THAT(Screen(10, 12), NearRgb(kWhite));
  EXPECT_THAT(Screen(19, 21), NearRgb(kWhite));
  EXPECT_THAT(Screen(20, 15), NearRgb(kBlack));
  EXPECT_THAT(Screen(15, 22), NearRgb(kBlack));
  EXPECT_THAT(Screen(9, 15), NearRgb(kBlack));
  EXPECT_THAT(Screen(15, 11), NearRgb(kBlack));
  EXPECT_THAT(Screen(15, 35), NearRgb(kBlack));
  // An empty or off-target clip draws nothing and breaks nothing.
  PfSetClipArea(700, 0, 800, 10);
  PfDrawImage(0, 0, img, 0);
  EXPECT_THAT(Screen(30, 30), NearRgb(kBlack));
  ASSERT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
  PfDrawImage(0, 0, img, 0);
  EXPECT_THAT(Screen(30, 30), NearRgb(kWhite));
}

TEST_F(GlTest, NearestKeepsTexelsBilinearBlendsThem) {
  std::vector<uint8_t> px = Fill(2, 1, kBlack);
  Put(&px, 2, 1, 0, kWhite);
  int img = pfi::CreateImageRGBA(2, 1, px.data());
  PfSetFilter(0);
  PfDrawImageStretched(0, 0, 40, 1, img, 0);
  PfSetFilter(1);
  PfDrawImageStretched(0, 5, 40, 6, img, 0);
  EXPECT_THAT(Screen(19, 0), NearRgb(kBlack));
  EXPECT_THAT(Screen(20, 0), NearRgb(kWhite));
  Rgba mid = Screen(20, 5);
  EXPECT_GT(mid.r, 100);
  EXPECT_LT(mid.r, 155);
  // The ends stay the texels themselves: the image's own edge is not wrapped.
  EXPECT_THAT(Screen(0, 5), NearRgb(kBlack));
  EXPECT_THAT(Screen(39, 5), NearRgb(kWhite));
}

TEST_F(GlTest, FractionalPositionsShiftTheSampledPicture) {
  int img = Image(4, 4, kWhite);
  PfSetFilter(1);
  PfDrawImage(10.6, 10, img, 0);
  // The quad covers 10.6..14.6: pixel 10's centre lies outside it, so the first lit
  // column is 11 and the last 14.
  EXPECT_THAT(Screen(10, 11), NearRgb(kBlack));
  EXPECT_THAT(Screen(11, 11), NearRgb(kWhite));
  EXPECT_THAT(Screen(14, 11), NearRgb(kWhite));
  EXPECT_THAT(Screen(15, 11), NearRgb(kBlack));
}

TEST_F(GlTest, LaterDrawsLieOverEarlierOnesAcrossBatches) {
  int red = Image(10, 10, kRed), blue = Image(10, 10, kBlue);
  PfSetBlend(0, 255);
  PfDrawImage(0, 0, red, 0);
  PfDrawImage(5, 0, blue, 0);
  PfSetBlend(2, 255);
  PfDrawImage(8, 0, red, 0);
  PfSetBlend(0, 255);
  PfDrawImage(12, 0, red, 0);
  EXPECT_THAT(Screen(4, 0), NearRgb(kRed));
  EXPECT_THAT(Screen(6, 0), NearRgb(kBlue));
  EXPECT_THAT(Screen(9, 0), NearRgb(Rgba{255, 0, 255, 255}));
  EXPECT_THAT(Screen(13, 0), NearRgb(kRed));
}

// A cell of a sheet drawn with bilinear filtering never shows its neighbours.
TEST_F(GlTest, BilinearCellDoesNotBleedIntoNeighbours) {
  std::vector<uint8_t> px = Fill(1, 3, kRed);
  Put(&px, 1, 0, 1, kGreen);
  Put(&px, 1, 0, 2, kBlue);
  ASSERT_TRUE(WriteTestPng(Path("bands.png"), 1, 3, px));
  int cells[3];
  ASSERT_EQ(PfLoadImageCells(Path("bands.png").c_str(), 3, 1, 3, 1, 1, cells), 0);
  PfSetFilter(1);
  PfDrawImageStretched(10.3, 10.7, 30.6, 40.2, cells[1], 0);
  for (int y = 11; y < 40; y += 7) EXPECT_THAT(Screen(20, y), NearRgb(kGreen)) << y;
}
