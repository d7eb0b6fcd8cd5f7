// Bullets, lasers, markers and items: one cell per palette colour. Every bullet
// points up in its cell (the game turns it by its heading + pi/2), has a white-hot
// core, a rim of its colour and a halo that stays inside the cell.
#include <algorithm>
#include <cstdio>

#include "img/art.h"

namespace {

using Shape = std::function<double(double, double)>;  // distance from the cell centre

Canvas ColourSheet(int cw, int ch, const Shape& shape, GlowStyle style) {
  return Sheet(cw, ch, kColours, 1, kColours, [&](Canvas& cell, int c) {
    Rgb col = PaletteColour(c);
    double cx = cw / 2.0, cy = ch / 2.0;
    // The white bullet gets a faint blue rim so that its core still stands out.
    if (c == 12) col = Rgb{0.78, 0.84, 1.0};
    cell.Paint(0, 0, cw, ch, [&](double x, double y) {
      double d = shape(x - cx, y - cy);
      // Halo fades to nothing at the cell border, so cells never show a hard edge.
      double border = std::min({x, cw - x, y, ch - y});
      Px p = GlowPixel(d, col, style);
      double fade = Smooth(0, 2.5, border);
      return Px{p.r * fade, p.g * fade, p.b * fade, p.a * fade};
    });
  });
}

double Teardrop(double x, double y) {
  // Round tail at the bottom, point at the top.
  double r = 2.6, by = 7.5;
  double circle = SdCircle(x, y - by, r);
  double tri = SdPolygon(x, y, {0, -11.5, r, by, -r, by});
  return std::min(circle, tri);
}

double Hammer(double x, double y) {
  double head = SdBox(x, y + 8, 11.5, 5.5, 2);
  double handle = SdBox(x, y - 6, 2.6, 10.5, 1.2);
  double knob = SdCircle(x, y - 15, 3.2);
  return std::min({head, handle, knob});
}

double Chain(double x, double y) { return std::fabs(SdEllipse(x, y, 5.2, 9.2)) - 1.9; }

double Vee(double x, double y) {
  return SdPolygon(x, y, {0, -9.5, 8, 6.5, 5, 9.5, 0, 1.5, -5, 9.5, -8, 6.5});
}

struct BulletSheet {
  const char* file;
  int w, h;
  Shape shape;
  GlowStyle style;
};

std::vector<BulletSheet> BulletSheets() {
  return {
      {"18x18_circle", 18, 18, [](double x, double y) { return SdCircle(x, y, 5.8); }, {2.0, 0.9, 1.6, 0.6}},
      {"10x16_oval", 10, 16, [](double x, double y) { return SdEllipse(x, y, 3.0, 5.6); }, {1.4, 0.9, 1.2, 0.55}},
      {"16x24_chain", 16, 24, Chain, {1.2, 0.8, 1.5, 0.55}},
      {"50x50_ring", 50, 50, [](double x, double y) { return std::fabs(SdCircle(x, y, 18)) - 3.6; }, {2.2, 0.9, 2.8, 0.6}},
      {"24x24_circle", 24, 24, [](double x, double y) { return SdCircle(x, y, 8.2); }, {2.6, 0.9, 2.0, 0.6}},
      {"10x10_particle", 10, 10, [](double x, double y) { return SdCircle(x, y, 2.4); }, {1.0, 0.95, 1.4, 0.7}},
      {"8x26_rain", 8, 26, Teardrop, {1.2, 0.9, 1.0, 0.55}},
      {"30x36_hammer", 30, 36, Hammer, {2.0, 0.85, 1.8, 0.55}},
      {"18x30_rhombus", 18, 30, [](double x, double y) { return SdPolygon(x, y, {0, -13, 6.5, 0, 0, 13, -6.5, 0}); }, {1.8, 0.9, 1.4, 0.55}},
      {"38x38_star", 38, 38, [](double x, double y) { return SdStar(x, y + 0.8, 15, 5, 0.46); }, {2.4, 0.9, 2.2, 0.6}},
      {"24x27_triangle", 24, 27, [](double x, double y) { return SdPolygon(x, y, {0, -10.5, 9.5, 8, -9.5, 8}); }, {2.0, 0.9, 1.6, 0.55}},
      {"16x16_square", 16, 16, [](double x, double y) { return SdBox(x, y, 4.6, 4.6, 1.0); }, {1.6, 0.9, 1.4, 0.55}},
      {"18x22_v", 18, 22, Vee, {1.5, 0.9, 1.4, 0.55}},
      {"8x120_needle", 8, 120, [](double x, double y) { return SdPolygon(x, y, {0, -58, 2.4, 0, 0, 58, -2.4, 0}); }, {1.0, 0.9, 1.0, 0.6}},
  };
}

// A laser cell runs from top to bottom; curved lasers cut it into bands in that order.
Canvas LaserSheet(int cw, int ch, const Shape& shape, GlowStyle style) {
  return Sheet(cw, ch, kColours, 1, kColours, [&](Canvas& cell, int c) {
    Rgb col = c == 12 ? Rgb{0.78, 0.84, 1.0} : PaletteColour(c);
    cell.Paint(0, 0, cw, ch, [&](double x, double y) {
      Px p = GlowPixel(shape(x - cw / 2.0, y), col, style);
      double fade = Smooth(0, 1.5, std::min(x, cw - x));
      return Px{p.r * fade, p.g * fade, p.b * fade, p.a * fade};
    });
  });
}

Canvas Marker() {
  // A little upward arrow under the field at the enemy's x.
  return ColourSheet(11, 12, [](double x, double y) {
    return SdPolygon(x, y, {0, -5, 4.5, 4, 0, 2, -4.5, 4});
  }, {1.4, 0.6, 1.0, 0.5});
}

Canvas Flower() {
  return Sheet(34, 34, kColours, 1, kColours, [](Canvas& cell, int c) {
    Rgb col = PaletteColour(c);
    cell.Paint(0, 0, 34, 34, [&](double x, double y) {
      x -= 17;
      y -= 17;
      double d = 1e9;
      for (int k = 0; k < 5; ++k) {
        double a = k * 2 * kPi / 5;
        double cs = std::cos(a), sn = std::sin(a);
        double px = x * cs + y * sn, py = -x * sn + y * cs;
        d = std::min(d, SdEllipse(px - 7.5, py, 6.5, 3.8));
      }
      Px p = GlowPixel(d, col, {2.2, 0.55, 1.8, 0.5});
      double centre = 1 - Smooth(1.5, 4.5, std::sqrt(x * x + y * y));
      Rgb heart{1, 0.96, 0.7};
      Px h = Solid(heart, centre);
      return Px{h.r + p.r * (1 - h.a), h.g + p.g * (1 - h.a), h.b + p.b * (1 - h.a), h.a + p.a * (1 - h.a)};
    });
  });
}

Canvas Recovery() {
  // A four-pointed sparkle with a soft ring: the pick-up flash of an item.
  return Sheet(36, 36, kColours, 1, kColours, [](Canvas& cell, int c) {
    Rgb col = PaletteColour(c);
    cell.Paint(0, 0, 36, 36, [&](double x, double y) {
      x -= 18;
      y -= 18;
      double star = SdStar(x, y, 15, 4, 0.18);
      double ring = std::fabs(SdCircle(x, y, 10)) - 0.8;
      double d = std::min(star, ring);
      Px p = GlowPixel(d, col, {1.6, 0.9, 2.2, 0.5});
      double fade = Smooth(0, 3, std::min({x + 18, 18 - x, y + 18, 18 - y}));
      return Px{p.r * fade, p.g * fade, p.b * fade, p.a * fade};
    });
  });
}

}  // namespace

void AddBulletJobs(std::vector<ImageJob>& jobs) {
  for (const BulletSheet& b : BulletSheets()) {
    jobs.push_back({std::string("dat/img/bullet/") + b.file + ".png", b.w, b.h, kColours, 1, false,
                    [b] { return ColourSheet(b.w, b.h, b.shape, b.style); }});
  }
  jobs.push_back({"dat/img/bullet/20x256_oval.png", 20, 256, kColours, 1, false, [] {
                    return LaserSheet(20, 256, [](double x, double y) {
                      // The gradient estimate of an ellipse fails at the tips of one this
                      // thin, so the width follows the ellipse and the ends are capped.
                      double t = y - 128;
                      double half = 6.5 * std::sqrt(std::max(0.0, 1 - (t / 118) * (t / 118)));
                      return std::max(std::fabs(x) - half, std::fabs(t) - 118);
                    }, {3.0, 0.95, 2.0, 0.6});
                  }});
  jobs.push_back({"dat/img/bullet/18x64_cylinder.png", 18, 64, kColours, 1, false, [] {
                    return LaserSheet(18, 64, [](double x, double) { return std::fabs(x) - 5.5; },
                                      {2.6, 0.95, 1.8, 0.6});
                  }});
  jobs.push_back({"dat/img/bullet/20x640_segment.png", 20, 640, kColours, 1, false, [] {
                    return LaserSheet(20, 640, [](double x, double y) {
                      double taper = std::max(0.0, 20 - std::min(y, 640 - y)) * 0.75;
                      return std::fabs(x) - 6.5 + taper;
                    }, {2.8, 0.95, 2.0, 0.6});
                  }});
  jobs.push_back({"dat/img/marker.png", 11, 12, kColours, 1, false, Marker});
  jobs.push_back({"dat/img/recovery.png", 36, 36, kColours, 1, false, Recovery});
  jobs.push_back({"dat/img/flower.png", 34, 34, kColours, 1, false, Flower});
}
