// Time-slow start and end copy the play field into the capture image.
#include <cstring>

#include "core/assets.h"
#include "core/input.h"
#include "boss/boss.h"
#include "platform/draw_fixture.h"
#include "meters/meters.h"
#include "player/player.h"

namespace {

class SlowCapture : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    std::memset(KeyCount, 0, sizeof KeyCount);
    int32_t keys[12] = {}, pads[12] = {};
    keys[10] = 30;
    for (int32_t& bit : pads) bit = 15;
    SetBindings(keys, pads);
    Boss = BossRecord{};
    ChStageStart();
    ClearMeters();
    Ch.slowGauge = 100;
  }
  void TearDown() override {
    WindowTempImage = kPfFail;
    GlTest::TearDown();
  }
  // One meter step with the time-slow key on its first held frame.
  static void PressSlow() {
    KeyCount[30] = 1;
    MeterStep();
    KeyCount[30] = 0;
  }
  // The field in one colour, its corner pixels marked, a frame around it in white.
  static void DrawField(uint32_t fill) {
    PfDrawBox(0, 0, 640, 480, PfColor(255, 255, 255), 1);
    PfDrawBox(162, 16, 478, 464, fill, 1);
    PfDrawBox(162, 16, 163, 17, PfColor(0, 255, 0), 1);
    PfDrawBox(477, 463, 478, 464, PfColor(0, 0, 255), 1);
    PfPresentFrame();  // the capture takes the frame the player has seen
  }
};

TEST_F(SlowCapture, StartAndEndCopyThePlayField) {
  WindowTempImage = Image(316, 448, {9, 9, 9, 255});
  ASSERT_NE(WindowTempImage, kPfFail);
  DrawField(PfColor(255, 0, 0));
  PressSlow();
  ASSERT_EQ(GameSpeed, 0.5);
  EXPECT_THAT(ImagePixel(WindowTempImage, 0, 0), NearRgb(Rgba{0, 255, 0, 255}));
  EXPECT_THAT(ImagePixel(WindowTempImage, 315, 447), NearRgb(Rgba{0, 0, 255, 255}));
  EXPECT_THAT(ImagePixel(WindowTempImage, 1, 1), NearRgb(Rgba{255, 0, 0, 255}));
  EXPECT_THAT(ImagePixel(WindowTempImage, 314, 446), NearRgb(Rgba{255, 0, 0, 255}));

  DrawField(PfColor(0, 0, 120));
  TimeSlowEnd();
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_THAT(ImagePixel(WindowTempImage, 1, 1), NearRgb(Rgba{0, 0, 120, 255}));

  // At normal speed an end is no end: nothing is captured.
  DrawField(PfColor(200, 200, 0));
  TimeSlowEnd();
  EXPECT_THAT(ImagePixel(WindowTempImage, 1, 1), NearRgb(Rgba{0, 0, 120, 255}));
}

TEST_F(SlowCapture, TheCaptureIsTheFrameShownNotTheFrameBeingDrawn) {
  WindowTempImage = Image(316, 448, {9, 9, 9, 255});
  ASSERT_NE(WindowTempImage, kPfFail);
  DrawField(PfColor(255, 0, 0));
  // The next frame starts: the screen is cleared and drawn anew before the meters run.
  ASSERT_EQ(PfClearDrawTarget(), 0);
  PfDrawBox(200, 100, 300, 200, PfColor(0, 255, 0), 1);
  PressSlow();
  ASSERT_EQ(GameSpeed, 0.5);
  EXPECT_THAT(ImagePixel(WindowTempImage, 100, 150), NearRgb(Rgba{255, 0, 0, 255}));
  EXPECT_THAT(ImagePixel(WindowTempImage, 1, 1), NearRgb(Rgba{255, 0, 0, 255}));
  EXPECT_THAT(Screen(250, 150), NearRgb(Rgba{0, 255, 0, 255})) << "the new frame is untouched";
}

TEST_F(SlowCapture, WithoutACaptureImageTimeSlowStillRuns) {
  WindowTempImage = kPfFail;
  DrawField(PfColor(255, 0, 0));
  PressSlow();
  EXPECT_EQ(GameSpeed, 0.5);
  Ch.slowElapsed = 40;
  PressSlow();
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_THAT(Screen(200, 200), NearRgb(Rgba{255, 0, 0, 255}));
}

}  // namespace
