// The effect pool drawn onto a surface and read back: the additive light, the tint
// of blend 2 and its upright picture, and the draw state left behind.
#include "core/assets.h"
#include "effect/effect.h"
#include "platform/draw_fixture.h"

namespace {

constexpr double kQuarterTurn = 3.14159265358979323846 / 2;

class EffectDraw : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ClearEffects();
    FillEffectTables();
    surface_ = PfMakeSurface(96, 64, 0);
    ASSERT_NE(surface_, kPfFail);
    square_ = Image(8, 8, {255, 255, 255, 255});
    bar_ = Image(16, 2, {255, 255, 255, 255});
  }
  // Draws the pool onto the surface over a background of grey level `ground`.
  void Draw(int ground) {
    ASSERT_EQ(PfSetDrawTarget(surface_), 0);
    int bg = Image(96, 64, {ground, ground, ground, 255});
    PfSetBlend(0, 255);
    PfDrawImage(0, 0, bg, 0);
    DrawEffects();
    ASSERT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
    PfReleaseHandle(bg);
  }
  EffectRecord& Add(int slot, int blend, int colour, int alpha, int image, double x, double y) {
    EffectRecord& e = Effect[slot];
    e = EffectRecord{};
    e.flag = 1;
    e.kind = kEffectHitSpark;
    e.blend = blend;
    e.colour = colour;
    e.alpha = alpha;
    e.image = image;
    e.x = x;
    e.y = y;
    e.scale = 1;
    return e;
  }
  int surface_ = 0, square_ = 0, bar_ = 0;
};

TEST_F(EffectDraw, LightIsAddedWithTheEffectsAlphaClampedByThePlatform) {
  struct Case {
    int alpha, want;
  };
  const Case cases[] = {{128, 50 + 128}, {255, 255}, {400, 255}, {-30, 50}, {0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    ClearEffects();
    Add(0, 1, 0, c.alpha, square_, 20, 20);
    Draw(50);
    EXPECT_THAT(ImagePixel(surface_, 20, 20), NearRgb(Rgba{c.want, c.want, c.want, 255}));
    EXPECT_THAT(ImagePixel(surface_, 40, 20), NearRgb(Rgba{50, 50, 50, 255}));
  }
}

TEST_F(EffectDraw, TintedPiecesTakeTheirColourRowAndTheNearestRowPastTheTable) {
  struct Case {
    int colour;
    Rgba want;
  };
  const Case cases[] = {{8, {128, 128, 255, 255}},
                        {3, {192, 255, 128, 255}},
                        {11, {255, 128, 192, 255}},
                        {14, {255, 128, 192, 255}},
                        {-2, {255, 128, 128, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    ClearEffects();
    Add(0, 2, c.colour, 255, square_, 20, 20);
    // The next effect is drawn untinted again.
    Add(1, 1, 0, 255, square_, 60, 20);
    Draw(0);
    EXPECT_THAT(ImagePixel(surface_, 20, 20), NearRgb(c.want));
    EXPECT_THAT(ImagePixel(surface_, 60, 20), NearRgb(Rgba{255, 255, 255, 255}));
  }
}

TEST_F(EffectDraw, TintedPiecesStayUprightWhateverTheirAngle) {
  Add(0, 1, 0, 255, bar_, 20, 30).angle = kQuarterTurn;
  Add(1, 2, 6, 255, bar_, 60, 30).angle = kQuarterTurn;
  Add(2, 1, 0, 255, square_, 85, 10).flag = 0;  // a free slot draws nothing
  Draw(0);
  // Blend 1 turns the bar upright; blend 2 keeps it lying.
  EXPECT_THAT(ImagePixel(surface_, 20, 24), NearRgb(Rgba{255, 255, 255, 255}));
  EXPECT_THAT(ImagePixel(surface_, 26, 30), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(ImagePixel(surface_, 66, 30), NearRgb(Rgba{128, 255, 255, 255}));
  EXPECT_THAT(ImagePixel(surface_, 60, 24), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(ImagePixel(surface_, 85, 10), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Effect[1].angle, kQuarterTurn) << "drawing leaves the record as it was";
}

// A hit on an enemy whose script colour is past the sheet makes its spark and spray,
// which show nothing; the same hit in the sheet's last colour shows both.
TEST_F(EffectDraw, HitEffectsOfAColourPastTheSheetShowNothing) {
  for (int cell = 0; cell < 13; ++cell) HitEffectImage[0][cell] = HitEffectImage[1][cell] = square_;
  struct Case {
    int colour, want;
  };
  for (Case c : {Case{12, 255}, Case{13, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.colour);
    ClearEffects();
    SpawnHitSpark(20, 20, c.colour);
    SpawnHitSpray(c.colour, 60, 20);
    for (EffectRecord& e : Effect) e.scale = 1;  // still, full size, opaque
    Effect[0].alpha = Effect[1].alpha = 255;
    Effect[1].x = 60;
    Effect[1].y = 20;
    Draw(0);
    EXPECT_EQ(Effect[0].flag + Effect[1].flag, 2);
    EXPECT_THAT(ImagePixel(surface_, 20, 20), NearRgb(Rgba{c.want, c.want, c.want, 255}));
    EXPECT_THAT(ImagePixel(surface_, 60, 20), NearRgb(Rgba{c.want, c.want, c.want, 255}));
  }
  for (int cell = 0; cell < 13; ++cell) HitEffectImage[0][cell] = HitEffectImage[1][cell] = 0;
}

TEST_F(EffectDraw, DrawingLeavesOpaqueUntintedState) {
  Add(0, 2, 8, 200, square_, 20, 20);
  Draw(0);
  // Whatever comes next is drawn as if no effect had been.
  ASSERT_EQ(PfSetDrawTarget(surface_), 0);
  int grey = Image(8, 8, {100, 100, 100, 255});
  PfDrawImage(40, 40, grey, 0);
  ASSERT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
  EXPECT_THAT(ImagePixel(surface_, 43, 43), NearRgb(Rgba{100, 100, 100, 255}));
}

}  // namespace
