// Surfaces as targets and as images, captures of the screen and BMP files.
#include <fstream>
#include <iterator>

#include "draw_fixture.h"

namespace {
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}
}  // namespace

TEST_F(GlTest, SurfaceIsATargetAndAnImage) {
  int surface = PfMakeSurface(16, 8, 0);
  ASSERT_NE(surface, kPfFail);
  int w = 0, h = 0;
  EXPECT_EQ(PfGetImageSize(surface, &w, &h), 0);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  ASSERT_EQ(PfSetDrawTarget(surface), 0);
  EXPECT_EQ(PfClearDrawTarget(), 0);
  PfDrawBox(0, 0, 8, 8, PfColor(255, 0, 0), 1);
  // A surface cannot be drawn onto itself.
  EXPECT_EQ(PfDrawImage(0, 0, surface, 0), -1);
  ASSERT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
  Background(kGreen);
  PfSetFilter(0);
  PfDrawImage(300, 100, surface, 1);
  EXPECT_THAT(Screen(300, 100), NearRgb(kRed));
  EXPECT_THAT(Screen(307, 107), NearRgb(kRed));
  EXPECT_THAT(Screen(308, 100), NearRgb(kBlack));  // opaque surface: cleared to black
  EXPECT_THAT(Screen(316, 100), NearRgb(kGreen));
  EXPECT_THAT(ImagePixel(surface, 3, 3), NearRgb(kRed));
  // Only surfaces are targets.
  int img = Image(4, 4, kRed);
  EXPECT_EQ(PfSetDrawTarget(img), -1);
  EXPECT_EQ(PfSetDrawTarget(12345), -1);
}

TEST_F(GlTest, AlphaSurfaceComposesLikeDrawingDirectly) {
  int surface = PfMakeSurface(8, 8, 1);
  ASSERT_NE(surface, kPfFail);
  int half = Image(4, 8, {200, 100, 0, 128});
  ASSERT_EQ(PfSetDrawTarget(surface), 0);
  PfClearDrawTarget();
  PfSetBlend(1, 255);
  PfDrawImage(0, 0, half, 1);
  PfSetBlend(0, 255);
  PfSetDrawTarget(kPfBackBuffer);
  Background({0, 0, 200, 255});
  PfDrawImage(100, 100, surface, 1);  // through the surface
  PfSetBlend(1, 255);
  PfDrawImage(200, 100, half, 1);     // straight onto the screen
  EXPECT_THAT(Screen(101, 101), NearRgb(Screen(201, 101)));
  EXPECT_THAT(Screen(105, 101), NearRgb(Rgba{0, 0, 200, 255}));  // cleared transparent
}

TEST_F(GlTest, CaptureCopiesAScreenRectangleIntoAnImage) {
  std::vector<uint8_t> px = Fill(20, 20, {9, 9, 9, 255});
  ASSERT_TRUE(WriteTestPng(Path("cap.png"), 20, 20, px));
  int capture = PfLoadImage(Path("cap.png").c_str());
  ASSERT_NE(capture, kPfFail);
  PfDrawBox(100, 100, 110, 120, PfColor(255, 0, 0), 1);
  PfDrawBox(110, 100, 120, 120, PfColor(0, 255, 0), 1);
  EXPECT_EQ(PfCaptureScreenArea(100, 100, 120, 120, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 0, 0), NearRgb(kRed));
  EXPECT_THAT(ImagePixel(capture, 19, 19), NearRgb(kGreen));
  PfClearDrawTarget();
  PfDrawImage(300, 300, capture, 0);
  EXPECT_THAT(Screen(305, 305), NearRgb(kRed));
  EXPECT_THAT(Screen(315, 305), NearRgb(kGreen));
  // A rectangle partly off the screen fills the matching part of the image only.
  PfDrawBox(0, 0, 5, 5, PfColor(0, 0, 255), 1);
  EXPECT_EQ(PfCaptureScreenArea(-5, -5, 15, 15, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 0, 0), NearRgb(kRed));
  EXPECT_THAT(ImagePixel(capture, 5, 5), NearRgb(Rgba{0, 0, 255, 255}));
  EXPECT_THAT(ImagePixel(capture, 10, 10), NearRgb(kBlack));
  EXPECT_EQ(PfCaptureScreenArea(700, 0, 720, 20, capture), -1);
  EXPECT_EQ(PfCaptureScreenArea(0, 0, 20, 20, 999), -1);
}

TEST_F(GlTest, LastFrameCaptureReadsTheFramePresentedLast) {
  int capture = Image(20, 20, {9, 9, 9, 255});
  ASSERT_NE(capture, kPfFail);
  // Nothing shown yet: the last frame is black.
  PfDrawBox(0, 0, 40, 40, PfColor(255, 255, 255), 1);
  ASSERT_EQ(PfCaptureLastFrameArea(0, 0, 20, 20, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 5, 5), NearRgb(kBlack));
  // Shown, then the next frame is cleared and drawn: the capture is still the shown one.
  PfDrawBox(0, 0, 40, 40, PfColor(255, 0, 0), 1);
  ASSERT_EQ(PfPresentFrame(), 0);
  ASSERT_EQ(PfCaptureLastFrameArea(0, 0, 20, 20, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 5, 5), NearRgb(kRed)) << "before the next clear";
  ASSERT_EQ(PfClearDrawTarget(), 0);
  PfDrawBox(0, 0, 40, 40, PfColor(0, 255, 0), 1);
  ASSERT_EQ(PfCaptureLastFrameArea(0, 0, 20, 20, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 5, 5), NearRgb(kRed));
  EXPECT_THAT(Screen(5, 5), NearRgb(kGreen));
  // Drawn over without a clear: the shown frame is kept as it was shown.
  ASSERT_EQ(PfPresentFrame(), 0);
  PfDrawBox(0, 0, 10, 10, PfColor(0, 0, 255), 1);
  ASSERT_EQ(PfCaptureLastFrameArea(0, 0, 20, 20, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 5, 5), NearRgb(kGreen));
  EXPECT_THAT(Screen(5, 5), NearRgb(Rgba{0, 0, 255, 255}));
  EXPECT_THAT(Screen(15, 15), NearRgb(kGreen));
  // The screen capture still reads the frame being drawn.
  ASSERT_EQ(PfCaptureScreenArea(0, 0, 20, 20, capture), 0);
  EXPECT_THAT(ImagePixel(capture, 5, 5), NearRgb(Rgba{0, 0, 255, 255}));
}

TEST_F(GlTest, CaptureIntoACellChangesOnlyThatCell) {
  std::vector<uint8_t> px = Fill(8, 4, {50, 50, 50, 255});
  ASSERT_TRUE(WriteTestPng(Path("cells.png"), 8, 4, px));
  int cells[2];
  ASSERT_EQ(PfLoadImageCells(Path("cells.png").c_str(), 2, 2, 1, 4, 4, cells), 0);
  PfDrawBox(0, 0, 10, 10, PfColor(255, 0, 0), 1);
  ASSERT_EQ(PfCaptureScreenArea(0, 0, 10, 10, cells[1]), 0);  // 4x4 of the 10x10 fits
  EXPECT_THAT(ImagePixel(cells[1], 3, 3), NearRgb(kRed));
  EXPECT_THAT(ImagePixel(cells[0], 3, 3), NearRgb(Rgba{50, 50, 50, 255}));
}

TEST_F(GlTest, ScreenAreaSavedAsBmpReadsBack) {
  PfDrawBox(10, 20, 11, 21, PfColor(255, 0, 0), 1);   // top-left pixel of the area
  PfDrawBox(14, 22, 15, 23, PfColor(0, 0, 255), 1);   // bottom-right pixel
  const std::string path = Path("shot.bmp");
  ASSERT_EQ(PfSaveScreenArea(10, 20, 15, 23, path.c_str()), 0);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(b.size(), 54u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Le(b, 2, 4), b.size());
  EXPECT_EQ(Le(b, 18, 4), 5u);   // width
  EXPECT_EQ(Le(b, 22, 4), 3u);   // height, bottom row first
  EXPECT_EQ(Le(b, 28, 2), 24u);  // bits per pixel
  const size_t off = Le(b, 10, 4), stride = 16;  // 5 * 3 = 15, padded to 16
  ASSERT_EQ(b.size(), off + stride * 3);
  // Rows run bottom-up, pixels are B, G, R.
  const uint8_t* topLeft = &b[off + stride * 2];
  EXPECT_EQ(topLeft[0], 0);
  EXPECT_EQ(topLeft[1], 0);
  EXPECT_EQ(topLeft[2], 255);
  const uint8_t* bottomRight = &b[off + 4 * 3];
  EXPECT_EQ(bottomRight[0], 255);
  EXPECT_EQ(bottomRight[2], 0);
  // Nothing to write, or nowhere to write it: failure, not success.
  EXPECT_EQ(PfSaveScreenArea(10, 10, 10, 20, Path("empty.bmp").c_str()), -1);
  EXPECT_EQ(PfSaveScreenArea(0, 0, 640, 480, Path("no/such/dir/x.bmp").c_str()), -1);
}

TEST_F(GlTest, ReleasedSurfaceStopsBeingTheTarget) {
  int surface = PfMakeSurface(8, 8, 0);
  ASSERT_EQ(PfSetDrawTarget(surface), 0);
  EXPECT_EQ(PfReleaseHandle(surface), 0);
  EXPECT_EQ(PfReleaseHandle(surface), -1);
  PfDrawBox(0, 0, 4, 4, PfColor(0, 255, 0), 1);  // lands on the screen again
  EXPECT_THAT(Screen(1, 1), NearRgb(kGreen));
  EXPECT_EQ(PfMakeSurface(0, 8, 0), kPfFail);
  EXPECT_EQ(PfMakeSurface(100000, 8, 0), kPfFail);
}
