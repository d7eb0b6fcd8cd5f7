// Every blend mode against its result formula, read back from real GL.
#include <algorithm>
#include <cmath>

#include "draw_fixture.h"

namespace {

struct BlendCase {
  int mode;
  int param;
  Rgba src;         // image colour and alpha
  int transparent;  // honour the image's alpha
  Rgba dst;         // what lies under it
  Rgba bright;      // colour multiplier
};

// Works out one colour channel with source, alpha and destination all in 0..1. The result is
// clamped at the end because additive blending can pass 1 and subtractive can fall below 0.
double Channel(int mode, int param, double s, double alpha, int transparent, double d) {
  const double p = std::clamp(param, 0, 255) / 255.0;
  // When transparency is not honoured the whole rectangle counts as covered, whatever the image's
  // alpha says.
  const double cover = transparent ? alpha : 1.0;
  // Modes 0 and 9 leave the parameter out; in the others it scales the coverage, so 128 with an
  // opaque pixel gives about 0.5.
  const double a = (mode == 0 || mode == 9) ? cover : p * cover;
  double r = 0;
  switch (mode) {
    case 0: r = s * a + d * (1 - a); break;
    case 1: r = s * a + d * (1 - a); break;
    case 2: r = d + s * a; break;
    case 3: r = d - s * a; break;
    // With a white opaque source this becomes 1 - d, the negative: 10 turns into 245.
    case 9: r = s * a * (1 - d) + d * (1 - a); break;
    // The source is inverted before an ordinary alpha blend, so an opaque 200 is drawn as 55.
    case 10: r = (1 - s) * a + d * (1 - a); break;
    // Lerps the factor between 1 and the source colour. White changes nothing, and a parameter of
    // 0 leaves the destination as it was.
    case 11: r = d * (s * a + (1 - a)); break;
  }
  return std::clamp(r, 0.0, 1.0);
}

Rgba Expected(const BlendCase& c) {
  auto ch = [&](int s, int bright, int d) {
    // The multiplier is applied to the source before blending. A green of 200 with multiplier 64
    // becomes about 50, and mode 1 at parameter 128 over black then gives 25.
    const double src = s / 255.0 * bright / 255.0;
    return static_cast<int>(std::lround(Channel(c.mode, c.param, src, c.src.a / 255.0, c.transparent, d / 255.0) * 255));
  };
  return {ch(c.src.r, c.bright.r, c.dst.r), ch(c.src.g, c.bright.g, c.dst.g), ch(c.src.b, c.bright.b, c.dst.b), 255};
}

// A multiplier of 255 on each channel leaves the source colour unchanged.
const Rgba kFull{255, 255, 255, 255};

// Each row gives mode, parameter, source, transparency, destination and multiplier. Expected
// computes the result from these, so a new row needs no hand-worked colour.
const BlendCase kCases[] = {
    // opaque: replaces, the parameter has no effect; transparency still applies
    {0, 255, {200, 100, 50, 255}, 1, {10, 20, 30, 255}, kFull},
    {0, 40, {200, 100, 50, 255}, 0, {10, 20, 30, 255}, kFull},
    {0, 255, {200, 100, 50, 128}, 1, {10, 20, 30, 255}, kFull},
    {0, 255, {200, 100, 50, 128}, 0, {10, 20, 30, 255}, kFull},
    // alpha
    {1, 128, {255, 0, 100, 255}, 1, {0, 255, 100, 255}, kFull},
    {1, 64, {200, 100, 50, 255}, 0, {100, 100, 100, 255}, kFull},
    {1, 255, {200, 100, 50, 128}, 1, {0, 0, 0, 255}, kFull},
    {1, 200, {200, 100, 50, 100}, 1, {50, 150, 250, 255}, kFull},
    {1, 300, {200, 100, 50, 255}, 1, {50, 150, 250, 255}, kFull},  // clamped to 255
    {1, -20, {200, 100, 50, 255}, 1, {50, 150, 250, 255}, kFull},  // clamped to 0
    // additive, saturating
    {2, 255, {100, 200, 30, 255}, 1, {100, 100, 100, 255}, kFull},
    {2, 96, {100, 200, 30, 255}, 1, {100, 100, 100, 255}, kFull},
    {2, 255, {100, 200, 30, 64}, 1, {10, 10, 10, 255}, kFull},
    {2, 999, {100, 200, 30, 255}, 0, {10, 10, 10, 255}, kFull},
    // subtractive, floored at 0
    {3, 255, {50, 200, 0, 255}, 1, {100, 100, 100, 255}, kFull},
    {3, 128, {50, 200, 0, 255}, 1, {100, 100, 100, 255}, kFull},
    {3, 255, {50, 200, 0, 128}, 1, {100, 100, 100, 255}, kFull},
    // invert: the parameter has no effect
    {9, 255, {255, 255, 255, 255}, 0, {10, 100, 240, 255}, kFull},
    {9, 30, {255, 255, 255, 255}, 0, {10, 100, 240, 255}, kFull},
    {9, 255, {128, 255, 0, 255}, 1, {100, 100, 100, 255}, kFull},
    // inverted alpha
    {10, 255, {200, 100, 0, 255}, 1, {50, 50, 50, 255}, kFull},
    {10, 128, {200, 100, 0, 255}, 1, {50, 50, 50, 255}, kFull},
    {10, 255, {200, 100, 0, 128}, 1, {50, 50, 50, 255}, kFull},
    // darkening multiply
    {11, 255, {128, 255, 0, 255}, 1, {200, 200, 200, 255}, kFull},
    {11, 128, {128, 255, 0, 255}, 1, {200, 200, 200, 255}, kFull},
    {11, 0, {128, 255, 0, 255}, 1, {200, 200, 200, 255}, kFull},
    {11, 255, {0, 0, 0, 128}, 1, {200, 200, 200, 255}, kFull},
    // the colour multiplier makes the source colour in every mode
    {0, 255, {255, 255, 255, 255}, 0, {0, 0, 0, 255}, {128, 255, 0, 255}},
    {1, 128, {200, 200, 200, 255}, 1, {0, 0, 0, 255}, {255, 64, 0, 255}},
    {2, 255, {255, 255, 255, 255}, 1, {20, 20, 20, 255}, {100, 0, 200, 255}},
    {10, 255, {255, 255, 255, 255}, 1, {0, 0, 0, 255}, {0, 128, 255, 255}},
};

}  // namespace

TEST_F(GlTest, BlendModesGiveTheirResultColours) {
  for (const BlendCase& c : kCases) {
    // The multiplier left by the previous case would otherwise tint the background.
    PfSetBright(255, 255, 255);
    Background(c.dst);
    int img = Image(4, 4, c.src);
    // Has to come after Background, which sets the blend mode to opaque for its own draw.
    ASSERT_EQ(PfSetBlend(c.mode, c.param), 0);
    PfSetBright(c.bright.r, c.bright.g, c.bright.b);
    PfDrawImage(50, 50, img, c.transparent);
    EXPECT_THAT(Screen(51, 51), NearRgb(Expected(c)))
        << "mode " << c.mode << " param " << c.param << " src " << c.src << " transparent "
        << c.transparent << " dst " << c.dst << " bright " << c.bright;
    PfReleaseHandle(img);
  }
}

TEST_F(GlTest, UnknownBlendModeIsRefusedAndKeepsTheCurrentOne) {
  Background({100, 100, 100, 255});
  ASSERT_EQ(PfSetBlend(2, 255), 0);
  // Mode 5 is refused with -1 and additive stays in force, so 100 + 50 gives 150 below; an opaque
  // draw would have given 50.
  EXPECT_EQ(PfSetBlend(5, 255), -1);
  int img = Image(2, 2, {50, 50, 50, 255});
  PfDrawImage(0, 0, img, 1);
  EXPECT_THAT(Screen(0, 0), NearRgb(Rgba{150, 150, 150, 255}));
}

TEST_F(GlTest, TransparencyHonouredOrWholeRectangleCopied) {
  std::vector<uint8_t> px = Fill(2, 1, {200, 10, 10, 255});
  Put(&px, 2, 1, 0, {10, 200, 10, 0});  // fully transparent, colour kept in the file
  int img = pfi::CreateImageRGBA(2, 1, px.data());
  PfSetFilter(0);
  Background({0, 0, 255, 255});
  PfDrawImage(0, 0, img, 1);
  // Drawn again without transparency, the pixel with alpha 0 must show the colour stored in it.
  PfDrawImage(0, 10, img, 0);
  EXPECT_THAT(Screen(0, 0), NearRgb(Rgba{200, 10, 10, 255}));
  EXPECT_THAT(Screen(1, 0), NearRgb(Rgba{0, 0, 255, 255}));
  EXPECT_THAT(Screen(1, 10), NearRgb(Rgba{10, 200, 10, 255}));
}

TEST_F(GlTest, TintMultipliesOnTopOfTheColourMultiplier) {
  Background({0, 0, 0, 255});
  int img = Image(2, 2, {255, 255, 255, 255});
  PfSetBlend(1, 255);
  PfSetBright(255, 128, 0);
  // Each channel is the product of both factors: red 255 * 128 / 255 = 128 comes from the tint,
  // green 128 from the multiplier, and blue is 0 because the multiplier is.
  EXPECT_EQ(pfi::DrawImageTinted(5, 5, img, 128, 255, 255), 0);
  EXPECT_THAT(Screen(5, 5), NearRgb(Rgba{128, 128, 0, 255}));
}

TEST_F(GlTest, BoxIsFilledOrOutlinedAndTakesTheMultiplier) {
  Background({0, 0, 0, 255});
  PfSetBright(255, 255, 255);
  // The second corner is exclusive: a box from 10 to 20 fills pixels 10 to 19, so (20, 20) stays
  // black.
  EXPECT_EQ(PfDrawBox(10, 10, 20, 20, PfColor(255, 0, 0), 1), 0);
  EXPECT_EQ(PfDrawBox(30, 10, 40, 20, PfColor(0, 255, 0), 0), 0);
  PfSetBright(128, 128, 128);
  PfDrawBox(50, 10, 60, 20, PfColor(255, 255, 255), 1);
  EXPECT_THAT(Screen(15, 15), NearRgb(Rgba{255, 0, 0, 255}));
  EXPECT_THAT(Screen(19, 19), NearRgb(Rgba{255, 0, 0, 255}));
  EXPECT_THAT(Screen(20, 20), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(Screen(30, 10), NearRgb(Rgba{0, 255, 0, 255}));
  EXPECT_THAT(Screen(39, 19), NearRgb(Rgba{0, 255, 0, 255}));
  // The inside of an outlined box keeps the background.
  EXPECT_THAT(Screen(35, 15), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(Screen(40, 15), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_THAT(Screen(55, 15), NearRgb(Rgba{128, 128, 128, 255}));
}

// A white box in invert mode turns the field into its negative; drawing the same
// picture inverted on top in mode 10 gives back the picture's own colours.
TEST_F(GlTest, InvertedFieldAndInvertedAlphaPictureCancel) {
  Background({30, 120, 200, 255});
  PfSetBlend(9, 255);
  PfDrawBox(0, 0, 640, 480, PfColor(255, 255, 255), 1);
  EXPECT_THAT(Screen(5, 5), NearRgb(Rgba{225, 135, 55, 255}));
  int img = Image(4, 4, {40, 50, 60, 255});
  PfSetBlend(10, 255);
  // In mode 10 the red of 40 is drawn as 215, and the second white box turns it back into 255 -
  // 215 = 40.
  PfDrawImage(0, 0, img, 1);
  PfSetBlend(9, 255);
  PfDrawBox(0, 0, 640, 480, PfColor(255, 255, 255), 1);
  EXPECT_THAT(Screen(1, 1), NearRgb(Rgba{40, 50, 60, 255}));
  // Outside the 4 by 4 picture the two inversions cancel, so the background returns.
  EXPECT_THAT(Screen(5, 5), NearRgb(Rgba{30, 120, 200, 255}));
}
