// Pictures loaded with mipmaps, drawn by the 3D camera far smaller than their size.
#include <cmath>

#include "draw_fixture.h"

namespace {

// A panel facing the camera, centred on the target's middle, half-side r, at depth z.
void Panel(float z, float r, PfVertex3D out[6]) {
  const float tx[6] = {-1, 1, -1, 1, -1, 1}, ty[6] = {1, 1, -1, -1, -1, 1};
  const float tu[6] = {0, 1, 0, 1, 0, 1}, tv[6] = {0, 0, 1, 1, 1, 0};
  for (int i = 0; i < 6; ++i) {
    out[i] = PfVertex3D{158 + r * tx[i], 224 + r * ty[i], z, 255, 255, 255, 255, tu[i], tv[i]};
  }
}

// A 1024 x 1024 picture of single-texel squares alternating between two colours.
std::vector<uint8_t> Checker(Rgba a, Rgba b) {
  std::vector<uint8_t> px(1024 * 1024 * 4);
  for (int y = 0; y < 1024; ++y) {
    for (int x = 0; x < 1024; ++x) Put(&px, 1024, x, y, (x + y) % 2 ? a : b);
  }
  return px;
}

struct Stats {
  double r, g, b, sdR;
};

// Mean colour and spread of red over the middle 30 x 30 pixels of a target.
Stats Middle(const std::vector<uint8_t>& px, int w) {
  double sum[3] = {}, sq = 0;
  int n = 0;
  for (int y = 224 - 15; y < 224 + 15; ++y) {
    for (int x = 158 - 15; x < 158 + 15; ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      sq += static_cast<double>(p[0]) * p[0];
      ++n;
    }
  }
  const double mr = sum[0] / n;
  return {mr, sum[1] / n, sum[2] / n, std::sqrt(sq / n - mr * mr)};
}

}  // namespace

TEST_F(GlTest, MipmappedPicturesStayCalmFifteenTimesSmaller) {
  const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
  const Rgba clearRed{255, 0, 0, 0};
  struct Case {
    const char* name;
    Rgba a, b;
    bool mipmapped;
    double mean, maxSpread, minSpread;
  } cases[] = {
      // One texel per pixel at most is left: without levels the squares alias into noise.
      {"plain", white, black, false, 127, 1e9, 30},
      {"mipmapped", white, black, true, 127, 10, 0},
      // Invisible texels add no colour to the levels: the grey has no red in it.
      {"holes", white, clearRed, true, 127, 10, 0},
  };
  const double d = 224.0 / std::tan(M_PI / 6);
  for (const Case& c : cases) {
    const std::string path = Path(std::string(c.name) + ".png");
    ASSERT_TRUE(WriteTestPng(path, 1024, 1024, Checker(c.a, c.b)));
    const int image = c.mipmapped ? PfLoadImageMipmapped(path.c_str()) : PfLoadImage(path.c_str());
    ASSERT_NE(image, kPfFail) << c.name;
    const int field = PfMakeSurface(316, 448, 0);
    ASSERT_EQ(PfSetDrawTarget(field), 0);
    PfClearDrawTarget();
    PfSetFilter(1);
    PfSetBlend(0, 255);
    PfVertex3D v[6];
    Panel(static_cast<float>(14 * d), 512, v);  // 1024 texels over about 68 pixels
    ASSERT_EQ(PfDrawTriangles3D(v, 2, image, 1), 0);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(PfHeadlessReadImage(field, &px, &w, &h));
    const Stats s = Middle(px, w);
    EXPECT_NEAR(s.r, c.mean, 14) << c.name;
    EXPECT_NEAR(s.g, s.r, 6) << c.name;
    EXPECT_NEAR(s.b, s.r, 6) << c.name;
    EXPECT_LE(s.sdR, c.maxSpread) << c.name;
    EXPECT_GE(s.sdR, c.minSpread) << c.name;
    PfReleaseHandle(field);
    PfReleaseHandle(image);
    PfSetDrawTarget(kPfBackBuffer);
  }
}

TEST_F(GlTest, MipmappedPicturesDrawnAtTheirSizeShowTheirOwnTexels) {
  std::vector<uint8_t> px = Fill(4, 4, {200, 100, 50, 128});
  Put(&px, 4, 1, 0, {255, 255, 255, 255});
  Put(&px, 4, 2, 0, {0, 0, 0, 0});
  ASSERT_TRUE(WriteTestPng(Path("small.png"), 4, 4, px));
  const int plain = PfLoadImage(Path("small.png").c_str());
  const int mipmapped = PfLoadImageMipmapped(Path("small.png").c_str());
  ASSERT_NE(mipmapped, kPfFail);
  int w = 0, h = 0;
  ASSERT_EQ(PfGetImageSize(mipmapped, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);
  PfSetBlend(1, 255);
  PfDrawImage(10, 10, plain, 1);
  PfDrawImage(20, 10, mipmapped, 1);
  for (int x = 0; x < 4; ++x) {
    const Rgba a = Screen(10 + x, 10), b = Screen(20 + x, 10);
    EXPECT_NEAR(b.r, a.r, 1) << x;
    EXPECT_NEAR(b.g, a.g, 1) << x;
    EXPECT_NEAR(b.b, a.b, 1) << x;
  }
  EXPECT_THAT(Screen(21, 10), NearRgb(Rgba{255, 255, 255, 255}));
  EXPECT_THAT(Screen(20, 11), NearRgb(Rgba{100, 50, 25, 255}));
  EXPECT_EQ(PfLoadImageMipmapped(Path("missing.png").c_str()), kPfFail);
}
