// The device backend's window, run on SDL's offscreen driver so no display is needed.
#include <cstdlib>

#include "platform/gl/gfx.h"
#include "draw_fixture.h"

// The picture is the largest 4:3 rectangle that fits, centred. For 1920x1080 the height limits it:
// 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on the left. A window with no width
// gives an empty rectangle.
TEST(Window, PictureKeepsItsShapeInAnyWindow) {
  struct { int w, h; pfi::gfx::WindowRect want; } cases[] = {
      {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
      {2560, 1080, {560, 0, 1440, 1080}}, {0, 480, {0, 0, 0, 0}},
  };
  for (auto& c : cases) {
    auto r = pfi::gfx::Letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST(Window, DeviceBackendStartsPresentsSwitchesModeAndEnds) {
  // SDL picks its driver from the environment when video starts, so this must come before PfInit.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  PfUseDevice();
  PfSetWindowStyle(1);
  PfSetWindowTitle("Orvelle");
  PfSetWindowIcon(103);
  PfSetWindowed(1);
  ASSERT_EQ(PfInit(), 0);
  EXPECT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
  EXPECT_EQ(PfClearDrawTarget(), 0);
  EXPECT_EQ(PfDrawBox(0, 0, 10, 10, PfColor(255, 0, 0), 1), 0);
  EXPECT_EQ(PfPumpMessages(), 0);
  EXPECT_EQ(PfPresentFrame(), 0);
  // The box counts as a draw call and the clear does not.
  EXPECT_EQ(PfDrawCallsLastFrame(), 1);
  // Switching the display mode while running keeps images and the screen target.
  EXPECT_EQ(PfSetWindowed(0), 0);
  EXPECT_EQ(PfPresentFrame(), 0);
  EXPECT_EQ(PfSetWindowed(1), 0);
  std::vector<uint8_t> px;
  // The box was drawn before two mode switches, so red in pixel 0 shows the picture outlived them.
  ASSERT_TRUE(PfHeadlessReadScreen(&px));
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(PfEnd(), 0);
  EXPECT_EQ(PfEnd(), -1);
  unsetenv("SDL_VIDEODRIVER");
}
