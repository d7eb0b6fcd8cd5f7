// The perspective camera of the current target for 3D triangles.
#include <cmath>

#include "draw_fixture.h"

namespace {

// Two triangles of a square of half-side r around (x, y, z), all white and opaque.
void Square(float x, float y, float z, float r, uint8_t alpha, PfVertex3D out[6]) {
  // The first triangle is top left, top right, bottom left, and the second is bottom right, bottom
  // left, top right. World y grows upwards while texture v grows downwards, so the upper corners
  // have v = 0.
  const float tx[6] = {-1, 1, -1, 1, -1, 1}, ty[6] = {1, 1, -1, -1, -1, 1};
  const float tu[6] = {0, 1, 0, 1, 0, 1}, tv[6] = {0, 0, 1, 1, 1, 0};
  for (int i = 0; i < 6; ++i) {
    out[i] = PfVertex3D{x + r * tx[i], y + r * ty[i], z, 255, 255, 255, alpha, tu[i], tv[i]};
  }
}

// Centre of the lit pixels of a target read back as RGBA, or (-1, -1) if none.
void LitCentre(const std::vector<uint8_t>& px, int w, int h, double* cx, double* cy) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Half a pixel is added to measure from pixel centres: lit columns 97 to 102 average to
      // exactly 100.
      if (px[(static_cast<size_t>(y) * w + x) * 4] > 128) sx += x + 0.5, sy += y + 0.5, ++n;
    }
  }
  *cx = n ? sx / n : -1;
  *cy = n ? sy / n : -1;
}

}  // namespace

TEST_F(GlTest, PointsOfPlaneZeroLandOnPixelXAndHeightMinusY) {
  int field = PfMakeSurface(316, 448, 0);
  int white = Image(4, 4, {255, 255, 255, 255});
  struct { float x, y; } points[] = {{100, 300}, {20, 20}, {300, 430}, {158, 224}};
  for (auto p : points) {
    ASSERT_EQ(PfSetDrawTarget(field), 0);
    PfClearDrawTarget();
    PfVertex3D v[6];
    Square(p.x, p.y, 0, 3, 255, v);
    ASSERT_EQ(PfDrawTriangles3D(v, 2, white, 1), 0);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(PfHeadlessReadImage(field, &px, &w, &h));
    double cx, cy;
    LitCentre(px, w, h, &cx, &cy);
    EXPECT_NEAR(cx, p.x, 0.01) << p.x << "," << p.y;
    // World y points up and rows count down, so y = 300 is expected at row 448 - 300 = 148.
    EXPECT_NEAR(cy, 448 - p.y, 0.01) << p.x << "," << p.y;
    EXPECT_THAT(ImagePixel(field, static_cast<int>(p.x), static_cast<int>(448 - p.y)),
                NearRgb(Rgba{255, 255, 255, 255}));
  }
}

TEST_F(GlTest, FartherPointsLandNearerTheCentre) {
  int field = PfMakeSurface(316, 448, 0);
  int white = Image(4, 4, {255, 255, 255, 255});
  // Distance at which a view 60 degrees high spans exactly the target's 448 rows, so plane zero
  // appears at its own size.
  const double d = 224.0 / std::tan(M_PI / 6);  // about 388
  double lastDist = 1e9;
  for (float z : {0.0f, 300.0f, 1000.0f, 5000.0f}) {
    ASSERT_EQ(PfSetDrawTarget(field), 0);
    PfClearDrawTarget();
    PfVertex3D v[6];
    Square(280, 400, z, 30, 255, v);
    PfDrawTriangles3D(v, 2, white, 1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(PfHeadlessReadImage(field, &px, &w, &h));
    double cx, cy;
    LitCentre(px, w, h, &cx, &cy);
    // Offsets from the centre shrink by this factor. At z = 300 it is 388 / 688, about 0.564, so x
    // = 280 lands near 158 + 122 * 0.564 = 226.8.
    const double s = d / (d + z);
    // The tolerance is wider than for plane zero because the shrunken square covers few whole
    // pixels: at z = 5000 its half-side is only about 2.
    EXPECT_NEAR(cx, 158 + (280 - 158) * s, 0.6) << z;
    EXPECT_NEAR(cy, 448 - (224 + (400 - 224) * s), 0.6) << z;
    const double dist = std::hypot(cx - 158, cy - 224);
    EXPECT_LT(dist, lastDist) << z;
    lastDist = dist;
  }
}

TEST_F(GlTest, CameraFollowsTheTargetAndVertexAlphaFades) {
  int white = Image(4, 4, {255, 255, 255, 255});
  PfVertex3D v[6];
  Square(100, 400, 0, 4, 255, v);  // on the 640x480 screen: pixel (100, 80)
  PfDrawTriangles3D(v, 2, white, 1);
  EXPECT_THAT(Screen(100, 80), NearRgb(Rgba{255, 255, 255, 255}));
  // With additive blending over black, white at vertex alpha 64 leaves 64 on each channel.
  Square(300, 400, 0, 4, 64, v);
  PfSetBlend(2, 255);
  PfDrawTriangles3D(v, 2, white, 1);
  EXPECT_THAT(Screen(300, 80), NearRgb(Rgba{64, 64, 64, 255}));
  // Behind the camera nothing is drawn.
  PfSetBlend(0, 255);
  // By the same 60-degree view, the camera for 480 rows stands about 416 in front of plane zero,
  // so z = -1000 lies behind it.
  Square(500, 240, -1000, 50, 255, v);
  PfDrawTriangles3D(v, 2, white, 1);
  EXPECT_THAT(Screen(500, 240), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_EQ(PfDrawTriangles3D(nullptr, 2, white, 1), -1);
}
