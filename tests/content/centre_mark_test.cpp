// The hit point's mark is added onto the player, so it shows only where the player
// picture has something darker than white under it: the clasp at the cell's centre,
// in every pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "images_png.h"

namespace {

double Luma(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// The player's cell over a white field (brighter than any background) with the mark
// added at full strength, as the field drawing does; per pixel, 0..255.
struct Composite {
  double rgb[64][64][3];
  double alpha[64][64];
};

// In time-slow the player is drawn inverted, the mark added, and the whole field
// inverted after: where the player is opaque, the mark takes its light away instead.
Composite Compose(const PngPicture& chr, int cell, const PngPicture& mark, bool timeSlow) {
  Composite c{};
  const int cx = (cell % 4) * 64, cy = (cell / 4) * 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = chr.At(cx + x, cy + y);
      const double a = p[3] / 255.0;
      c.alpha[y][x] = a;
      for (int k = 0; k < 3; ++k) c.rgb[y][x][k] = p[k] * a + 255 * (1 - a);
    }
  // The 12 x 12 mark is centred on the 64 x 64 cell: its pixel (i, j) is (26 + i, 26 + j).
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i) {
      const uint8_t* m = mark.At(i, j);
      for (int k = 0; k < 3; ++k) {
        double& v = c.rgb[26 + j][26 + i][k];
        v = timeSlow ? std::max(0.0, v - m[k] * m[3] / 255.0) : std::min(255.0, v + m[k] * m[3] / 255.0);
      }
    }
  return c;
}

// Mean luma of the pixels whose centres lie between r1 and r2 from the cell's centre.
double Band(const Composite& c, double r1, double r2, double* redness = nullptr) {
  double sum = 0, red = 0;
  int n = 0;
  for (int y = 24; y < 40; ++y)
    for (int x = 24; x < 40; ++x) {
      const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
      if (d < r1 || d > r2) continue;
      const double* p = c.rgb[y][x];
      sum += Luma(p[0], p[1], p[2]);
      red += p[0] - p[1];
      ++n;
    }
  if (redness) *redness = red / n;
  return sum / n;
}

TEST(CentreMark, ReadsOnThePlayerInEveryPoseOverTheBrightestField) {
  PngPicture chr, mark;
  ASSERT_TRUE(ReadPng(GameDat() + "dat/img/char.png", &chr));
  ASSERT_TRUE(ReadPng(GameDat() + "dat/img/chcenter.png", &mark));
  ASSERT_EQ(chr.w, 256);
  ASSERT_EQ(chr.h, 192);
  for (int cell = 0; cell < 12; ++cell) {
    const Composite c = Compose(chr, cell, mark, false);
    // No field shows through where the mark lies.
    for (int y = 26; y < 38; ++y)
      for (int x = 26; x < 38; ++x)
        if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) <= 4.2) {
          ASSERT_GE(c.alpha[y][x], 0.99) << "cell " << cell << " pixel " << x << "," << y;
        }
    double redness = 0;
    const double core = Band(c, 0, 1.6), gap = Band(c, 2.2, 2.8), ring = Band(c, 3.0, 3.6, &redness);
    EXPECT_GE(core, 240) << "cell " << cell;        // a white core
    EXPECT_LE(gap, core - 150) << "cell " << cell;  // a dark rim around it
    EXPECT_GE(redness, 80) << "cell " << cell;      // then a red ring
    EXPECT_GE(ring, gap + 20) << "cell " << cell;
    // In time-slow the core turns black in the same rim.
    const Composite slow = Compose(chr, cell, mark, true);
    EXPECT_LE(Band(slow, 0, 1.6), 10) << "cell " << cell;
    EXPECT_GE(Band(slow, 2.2, 2.8), Band(slow, 0, 1.6) + 40) << "cell " << cell;
  }
}

}  // namespace
