// The two sets drawn with the game's own pictures onto a field surface, as the frame
// drawing composes the play field: backdrop first, then the set's draw.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "background/objects.h"
#include "background/stage_back.h"
#include "boss/boss.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "platform/draw_fixture.h"

namespace {

struct Band {
  int y1, y2;  // rows
};

class SetDraw : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(ORVELLE_GAME_DIR);
    BoxImage = PfLoadImage("dat/img/box.png");
    field_ = PfMakeSurface(kFieldW, kFieldH, 0);
    Boss = BossRecord{};
    GameTime = 1;
    FrameCount = 0;
  }
  void TearDown() override {
    for (int& h : StageBackHandle) {
      if (h != 0) PfReleaseHandle(h);
      h = 0;
    }
    Boss = BossRecord{};
    std::filesystem::current_path(home_);
    GlTest::TearDown();
  }

  // One drawn frame of play; the field as RGBA.
  std::vector<uint8_t> Frame(int stage) {
    PfSetDrawTarget(field_);
    PfClearDrawTarget();
    PfSetBlend(0, 255);
    PfDrawImage(0, 0, Backdrop, 0);
    StageBackStep[stage]();
    StageBackDraw[stage]();
    PfSetDrawTarget(kPfBackBuffer);
    GameTime += 1;
    ++FrameCount;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(PfHeadlessReadImage(field_, &px, &w, &h));
    return px;
  }

  static double Mean(const std::vector<uint8_t>& px, Band b) {
    double sum = 0;
    for (int y = b.y1; y < b.y2; ++y) {
      for (int x = 0; x < kFieldW; ++x) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * kFieldW + x) * 4];
        sum += p[0] + p[1] + p[2];
      }
    }
    return sum / (3.0 * kFieldW * (b.y2 - b.y1));
  }
  static double Change(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Band band) {
    double sum = 0;
    for (int y = band.y1; y < band.y2; ++y) {
      for (int x = 0; x < kFieldW; ++x) {
        const size_t i = (static_cast<size_t>(y) * kFieldW + x) * 4;
        for (int c = 0; c < 3; ++c) sum += std::abs(a[i + c] - b[i + c]);
      }
    }
    return sum / (3.0 * kFieldW * (band.y2 - band.y1));
  }

  std::filesystem::path home_;
  int field_ = 0;
};

}  // namespace

TEST_F(SetDraw, PlanesMoveBelowTheHorizonAndTheBackdropAboveStaysPut) {
  struct Case {
    int stage;
    Band still, moving;  // rows that only the backdrop covers; rows the planes cover
    double least;        // brightness of the moving rows
  } cases[] = {
      // The sea lies below the eye, so it shows only under the middle row.
      {0, {0, 200}, {300, 448}, 10},
      // The corridor's floor, walls and chains fill the field's sides.
      {42, {0, 0}, {0, 448}, 10},
  };
  for (const Case& c : cases) {
    LoadStageBack(c.stage);
    std::vector<uint8_t> first = Frame(c.stage);
    for (int i = 0; i < 29; ++i) Frame(c.stage);
    std::vector<uint8_t> later = Frame(c.stage);
    EXPECT_GT(Mean(later, c.moving), c.least) << c.stage;
    EXPECT_GT(Change(first, later, c.moving), 2) << c.stage;
    if (c.still.y2 > c.still.y1) {
      EXPECT_EQ(Change(first, later, c.still), 0) << c.stage;
      EXPECT_GT(Mean(later, c.still), 1) << "the starry sky: " << c.stage;
    }
  }
}

TEST_F(SetDraw, OverlayAtFullStrengthDarkensTheFieldUnderItsPictures) {
  struct Case {
    int stage;
    Band shown, darkened;  // rows the overlay's pictures cover; rows it only darkens
  } cases[] = {
      {0, {0, 448}, {300, 448}},  // leaves over the whole field, the sea darkened
      {42, {0, 90}, {150, 300}},  // fire along the top (mirrored) and the bottom
  };
  for (const Case& c : cases) {
    LoadStageBack(c.stage);
    for (int i = 0; i < 30; ++i) Frame(c.stage);
    const double saved = GameTime;
    const int savedFrame = FrameCount;
    ObjectRecord objects[kObjectSlots];
    std::copy(Object, Object + kObjectSlots, objects);
    std::vector<uint8_t> plain = Frame(c.stage);

    // The same frame again, 60 frames into the overlay.
    GameTime = saved;
    FrameCount = savedFrame;
    std::copy(objects, objects + kObjectSlots, Object);
    OverlayOn = 1;
    OverlayFrames = 60;
    std::vector<uint8_t> over = Frame(c.stage);
    EXPECT_EQ(OverlayFade, c.stage == 0 ? 60 : 180);
    if (c.stage == 42) {
      EXPECT_GT(Mean(over, c.shown), Mean(plain, c.shown) + 5) << c.stage;
    }
    EXPECT_GT(Mean(over, c.shown), 0.3) << "the pictures show: " << c.stage;
    EXPECT_LT(Mean(over, c.darkened), Mean(plain, c.darkened) - 5) << c.stage;
  }
}

TEST_F(SetDraw, AStageWithoutASetShowsABlackField) {
  LoadStageBack(42);
  Frame(42);
  for (int& h : StageBackHandle) {
    if (h != 0) PfReleaseHandle(h);
    h = 0;
  }
  LoadStageBack(7);
  for (int i = 0; i < 3; ++i) {
    std::vector<uint8_t> px = Frame(7);
    EXPECT_EQ(Mean(px, {0, 448}), 0);
  }
}
