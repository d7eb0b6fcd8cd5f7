// Properties of the pictures that the game's look relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "images_png.h"

namespace {

PngPicture Load(const std::string& path) {
  PngPicture pic;
  EXPECT_TRUE(ReadPng(GameDat() + path, &pic)) << path;
  return pic;
}

// Hue (degrees) and saturation of the alpha-weighted mean colour of a cell.
void CellHue(const PngPicture& p, int x0, int w, double* hue, double* sat) {
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* q = p.At(x, y);
      double a = q[3] / 255.0;
      r += q[0] * a;
      g += q[1] * a;
      b += q[2] * a;
    }
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  *sat = mx > 0 ? (mx - mn) / mx : 0;
  double h = 0;
  if (mx > mn) {
    if (mx == r) h = 60 * std::fmod((g - b) / (mx - mn), 6.0);
    else if (mx == g) h = 60 * ((b - r) / (mx - mn) + 2);
    else h = 60 * ((r - g) / (mx - mn) + 4);
  }
  *hue = h < 0 ? h + 360 : h;
}

double HueDistance(double a, double b) {
  double d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

const char* const kColourSheets[] = {
    "bullet/18x18_circle", "bullet/10x16_oval",  "bullet/16x24_chain",    "bullet/50x50_ring",
    "bullet/24x24_circle", "bullet/10x10_particle", "bullet/8x26_rain",   "bullet/30x36_hammer",
    "bullet/18x30_rhombus", "bullet/38x38_star", "bullet/24x27_triangle", "bullet/16x16_square",
    "bullet/18x22_v",      "bullet/8x120_needle", "bullet/20x256_oval",   "bullet/18x64_cylinder",
    "bullet/20x640_segment", "marker", "recovery", "flower", "enemyexplosion", "hiteffect1",
    "hiteffect2", "damage", "bossexplosion2"};

// Cell c is the same colour in every coloured sheet, the colours run around the
// hue circle in order, and the last one is white.
TEST(ImagesArt, EveryColouredSheetKeepsThePaletteOrder) {
  PngPicture ref = Load("dat/img/bullet/18x18_circle.png");
  double refHue[13], sat;
  for (int c = 0; c < 13; ++c) CellHue(ref, c * 18, 18, &refHue[c], &sat);
  for (int c = 1; c < 12; ++c) {
    double step = std::fmod(refHue[c] - refHue[c - 1] + 360, 360.0);
    EXPECT_GT(step, 5) << "colour " << c << " does not move on around the hue circle";
    EXPECT_LT(step, 90) << "colour " << c;
  }
  for (const char* name : kColourSheets) {
    PngPicture p = Load(std::string("dat/img/") + name + ".png");
    int cw = p.w / 13;
    for (int c = 0; c < 13; ++c) {
      double hue;
      CellHue(p, c * cw, cw, &hue, &sat);
      if (c == 12) {
        EXPECT_LT(sat, 0.3) << name << " cell 12 should be white";
      } else {
        EXPECT_GT(sat, 0.2) << name << " cell " << c;
        EXPECT_LT(HueDistance(hue, refHue[c]), 22) << name << " cell " << c;
      }
    }
  }
}

// Every bullet cell has a white-hot core and a glow that fades out before the cell
// edge, so neighbouring cells never bleed into a drawn bullet. The cylinder laser is
// a tube that runs on through its ends, so only its sides are checked.
TEST(ImagesArt, BulletsHaveBrightCoresAndNoHardCellEdges) {
  for (int s = 0; s < 17; ++s) {
    PngPicture p = Load(std::string("dat/img/") + kColourSheets[s] + ".png");
    int cw = p.w / 13;
    for (int c = 0; c < 13; ++c) {
      int bright = 0, edge = 0;
      for (int y = 0; y < p.h; ++y)
        for (int x = c * cw; x < (c + 1) * cw; ++x) {
          const uint8_t* q = p.At(x, y);
          int lo = std::min({q[0], q[1], q[2]});
          if (q[3] >= 250 && lo >= 200) ++bright;
          bool ends = s != 15 && (y == 0 || y == p.h - 1);
          bool border = x == c * cw || x == (c + 1) * cw - 1 || ends;
          if (border) edge = std::max(edge, static_cast<int>(q[3]));
        }
      EXPECT_GT(bright, 0) << kColourSheets[s] << " cell " << c << " has no bright core";
      EXPECT_LT(edge, 48) << kColourSheets[s] << " cell " << c << " is cut at its edge";
    }
  }
}

TEST(ImagesArt, BackdropsAndTexturesAreOpaque) {
  std::vector<std::string> files = {"back/wall/back_temp.png", "window_temp.png", "loading.png",
                                    "back/2D/hoshizoraback.png", "back/2D/blackback.png",
                                    "back/2D/greenlievesback1.png", "back/2D/greenlievesback2.png",
                                    "back/3D/umi.png", "back/3D/nami.png", "back/3D/yuka.png", "back/3D/kabe.png",
                                    "back/2D/purple_fire/1.png", "back/2D/purple_fire/60.png", "box.png"};
  for (int i = 0; i < 12; ++i) files.push_back("back/wall/back" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
  for (const std::string& f : files) {
    PngPicture p = Load("dat/img/" + f);
    bool opaque = true;
    for (size_t i = 3; i < p.rgba.size() && opaque; i += 4) opaque = p.rgba[i] == 255;
    EXPECT_TRUE(opaque) << f;
  }
}

double RowDiff(const PngPicture& a, int ya, const PngPicture& b, int yb, int width) {
  double sum = 0;
  for (int x = 0; x < width; ++x)
    for (int k = 0; k < 3; ++k) sum += std::fabs(a.At(x, ya)[k] - static_cast<double>(b.At(x, yb)[k]));
  return sum / (width * 3);
}

double ColDiff(const PngPicture& p, int xa, int xb) {
  double sum = 0;
  for (int y = 0; y < p.h; ++y)
    for (int k = 0; k < 3; ++k) sum += std::fabs(p.At(xa, y)[k] - static_cast<double>(p.At(xb, y)[k]));
  return sum / (p.h * 3);
}

double MeanRowStep(const PngPicture& p, int width) {
  double s = 0;
  for (int y = 1; y < p.h; ++y) s += RowDiff(p, y - 1, p, y, width);
  return s / (p.h - 1);
}

// Textures that scroll show no seam where one segment meets the next: across the
// wrap they change no more than between any two neighbouring rows or columns.
TEST(ImagesArt, ScrollingPicturesRepeatWithoutASeam) {
  const struct { const char* file; int width; } vertical[] = {
      {"back/3D/umi.png", 512}, {"back/3D/nami.png", 255}, {"back/3D/yuka.png", 256},
      {"back/2D/greenlievesback1.png", 316}, {"back/2D/greenlievesback2.png", 316}};
  for (const auto& v : vertical) {
    PngPicture p = Load(std::string("dat/img/") + v.file);
    EXPECT_LE(RowDiff(p, p.h - 1, p, 0, v.width), 3 * MeanRowStep(p, v.width) + 2) << v.file;
  }
  // The wall shows 340 of its columns along the depth, the chains all 1024.
  PngPicture kabe = Load("dat/img/back/3D/kabe.png");
  double step = (ColDiff(kabe, 100, 101) + ColDiff(kabe, 200, 201) + ColDiff(kabe, 300, 301)) / 3;
  EXPECT_LE(ColDiff(kabe, 339, 0), 3 * step + 2);
  PngPicture kusari = Load("dat/img/back/3D/kusari.png");
  EXPECT_LE(ColDiff(kusari, 1023, 0), 2);
}

// The 60 fire frames loop: the step from frame 60 back to 1 is like any other step.
TEST(ImagesArt, FireFramesLoop) {
  std::vector<PngPicture> f(61);
  for (int i = 1; i <= 60; ++i) f[i] = Load("dat/img/back/2D/purple_fire/" + std::to_string(i) + ".png");
  auto diff = [&](int a, int b) {
    double s = 0;
    for (int y = 0; y < f[a].h; ++y) s += RowDiff(f[a], y, f[b], y, f[a].w);
    return s / f[a].h;
  };
  double mean = 0, worst = 0;
  for (int i = 1; i < 60; ++i) {
    double d = diff(i, i + 1);
    mean += d / 59;
    worst = std::max(worst, d);
  }
  EXPECT_GT(mean, 0.05) << "the frames do not move";
  EXPECT_LE(diff(60, 1), 1.5 * worst + 0.5);
}

}  // namespace
