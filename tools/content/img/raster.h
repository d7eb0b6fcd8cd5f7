// A small floating-point canvas for drawing the game's pictures procedurally.
// Colours are premultiplied while drawing and converted to straight 8-bit alpha
// only when a picture is written, so soft glows add up without dark fringes.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/angles.h"
#include "png_write.h"

struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb operator*(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb Mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }
inline Rgb Hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb Hsv(double h, double s, double v);  // h in turns (0..1)

// A premultiplied colour with coverage.
struct Px {
  double r = 0, g = 0, b = 0, a = 0;
};
inline Px Solid(Rgb c, double a) { return {c.r * a, c.g * a, c.b * a, a}; }

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Smooth(double e0, double e1, double x) {
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Coverage of a shape edge at signed distance d (pixels, negative inside).
inline double Cover(double d) { return Clamp01(0.5 - d); }

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
  int w = 0, h = 0;
  std::vector<Px> px;

  Px& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  const Px& At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  void Over(int x, int y, Px s);  // source over
  void Add(int x, int y, Px s);   // additive light (alpha grows as coverage)
  void Fill(Rgb c, double a = 1.0);

  // Calls f(x + 0.5, y + 0.5) for every pixel centre of the rectangle (clipped), and
  // composites the premultiplied result over (or adds it to) the canvas.
  void Paint(int x0, int y0, int pw, int ph, const std::function<Px(double, double)>& f,
             bool additive = false);
  // Copies another canvas (source over) with its top-left at (x, y).
  void Blit(const Canvas& src, int x, int y);
  Picture ToPicture(bool opaque = false) const;
};

// Signed distances (negative inside), p relative to the shape's centre.
double SdCircle(double x, double y, double r);
double SdEllipse(double x, double y, double rx, double ry);  // close approximation
double SdBox(double x, double y, double hx, double hy, double round = 0);
double SdSegment(double x, double y, double ax, double ay, double bx, double by);
double SdPolygon(double x, double y, const std::vector<double>& xy);  // x0,y0,x1,y1,...
double SdStar(double x, double y, double r, int points, double inner);

// Deterministic noise from integer hashing; period > 0 makes it tile at that period.
double Hash01(int x, int y, int seed);
double ValueNoise(double x, double y, int seed, int period = 0);
double Fbm(double x, double y, int seed, int octaves, int period = 0);

// One image with the same drawing for each cell of a strip or grid.
Canvas Sheet(int cellW, int cellH, int cols, int rows, int count,
             const std::function<void(Canvas&, int cell)>& drawCell);
