// The device backend's window, run on SDL's offscreen driver so no display is needed.
#include <cstdlib>
#include <string>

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

TEST(Window, EachFilterPlansItsPresent) {
  struct {
    int w, h, filter;
    pfi::gfx::PresentPlan want;
  } cases[] = {
      // Whole multiples: every filter but smooth draws exact blocks, sharp as pixel does.
      {1920, 1440, kPfFilterPixel, {{0, 0, 1920, 1440}, 0, false}},
      {1920, 1440, kPfFilterSharp, {{0, 0, 1920, 1440}, 0, false}},
      {2560, 1440, kPfFilterSharp, {{320, 0, 1920, 1440}, 0, false}},
      {2560, 1440, kPfFilterPixel, {{320, 0, 1920, 1440}, 0, false}},
      {1920, 1440, kPfFilterSmooth, {{0, 0, 1920, 1440}, 0, true}},
      // Between multiples: pixel keeps the lower one with borders, sharp enlarges to
      // the one above and reduces linearly to the fit, smooth goes there directly.
      {1920, 1080, kPfFilterPixel, {{320, 60, 1280, 960}, 0, false}},
      {1920, 1080, kPfFilterSharp, {{240, 0, 1440, 1080}, 3, true}},
      {1920, 1080, kPfFilterSmooth, {{240, 0, 1440, 1080}, 0, true}},
      {1000, 700, kPfFilterSharp, {{33, 0, 933, 700}, 2, true}},
      {1000, 700, kPfFilterPixel, {{180, 110, 640, 480}, 0, false}},
      {640, 480, kPfFilterSmooth, {{0, 0, 640, 480}, 0, false}},
      // Smaller than the picture: only a reduction is left.
      {320, 240, kPfFilterPixel, {{0, 0, 320, 240}, 0, true}},
      {320, 240, kPfFilterSharp, {{0, 0, 320, 240}, 0, true}},
      {0, 480, kPfFilterSharp, {{0, 0, 0, 0}, 0, true}},
  };
  for (auto& c : cases) {
    const auto p = pfi::gfx::PlanPresent(c.w, c.h, c.filter);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " filter " + std::to_string(c.filter));
    EXPECT_EQ(p.out.x, c.want.out.x);
    EXPECT_EQ(p.out.y, c.want.out.y);
    EXPECT_EQ(p.out.w, c.want.out.w);
    EXPECT_EQ(p.out.h, c.want.out.h);
    EXPECT_EQ(p.upscale, c.want.upscale);
    if (p.out.w > 0) {
      EXPECT_EQ(p.linear, c.want.linear);
    }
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
