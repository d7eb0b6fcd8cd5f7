// Without video the platform's draw operations do nothing, and everything else works.
#include "draw_fixture.h"

// The platform is started headless with video off. A valid draw still returns 0, so success here
// says nothing about pixels, while a bad handle or an absent file still returns -1.
TEST(NoVideo, LoadsAndSizesWorkDrawsDoNothing) {
  PfHeadlessOptions options;
  options.video = false;
  PfUseHeadless(options);
  PfHeadlessSetHooks({});
  ASSERT_EQ(PfInit(), 0);
  const auto dir = std::filesystem::temp_directory_path() / "orvelle_novideo";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "s.png").string();
  ASSERT_TRUE(WriteTestPng(path, 4, 2, Fill(4, 2, {1, 2, 3, 255})));
  int cells[2];
  // The 4x2 picture is cut into two 2x2 cells, hence the width of 2 read back below.
  EXPECT_EQ(PfLoadImageCells(path.c_str(), 2, 2, 1, 2, 2, cells), 0);
  int w = 0, h = 0;
  EXPECT_EQ(PfGetImageSize(cells[1], &w, &h), 0);
  EXPECT_EQ(w, 2);
  int surface = PfMakeSurface(316, 448, 0);
  ASSERT_NE(surface, kPfFail);
  EXPECT_EQ(PfSetDrawTarget(surface), 0);
  EXPECT_EQ(PfClearDrawTarget(), 0);
  EXPECT_EQ(PfDrawImage(0, 0, cells[0], 1), 0);
  EXPECT_EQ(PfDrawImageRotated(0, 0, 1, 1, cells[0], 1, 0), 0);
  EXPECT_EQ(PfDrawBox(0, 0, 4, 4, 0, 1), 0);
  EXPECT_EQ(PfDrawImage(0, 0, 12345, 1), -1);  // bad handles still fail
  EXPECT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
  EXPECT_EQ(PfCaptureScreenArea(0, 0, 2, 2, cells[0]), 0);
  EXPECT_EQ(PfDrawImageFile(0, 0, path.c_str(), 0), 0);
  EXPECT_EQ(PfDrawImageFile(0, 0, (dir / "none.png").string().c_str(), 0), -1);
  EXPECT_EQ(PfPresentFrame(), 0);
  // The draws above returned 0, yet none of them counts as a draw call.
  EXPECT_EQ(PfDrawCallsLastFrame(), 0);
  std::vector<uint8_t> px;
  EXPECT_FALSE(PfHeadlessReadScreen(&px));
  EXPECT_FALSE(PfHeadlessReadImage(cells[0], &px, &w, &h));
  // A screenshot is still a file, so the game sees the same folder either way.
  EXPECT_EQ(PfSaveScreenArea(0, 0, 640, 480, (dir / "ss.bmp").string().c_str()), 0);
  // A BMP has 54 bytes of headers. A row of 640 * 3 = 1920 bytes is already a multiple of 4, so no
  // row padding adds to the size.
  EXPECT_EQ(std::filesystem::file_size(dir / "ss.bmp"), 54u + 640 * 3 * 480);
  EXPECT_EQ(PfReleaseHandle(surface), 0);
  PfEnd();
  std::filesystem::remove_all(dir);
}
