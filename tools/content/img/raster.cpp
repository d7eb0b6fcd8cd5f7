/*
 * Blends premultiplied pixels on a floating-point canvas and supplies the shape distances and
 * noise that drawings are built from. A drawing hands Paint a function from pixel centre to Px,
 * and Paint sends each result through Over or Add. Channels may climb above 1 through Add and are
 * clamped only when ToPicture makes the bytes, so brightness is not lost between layers. Sheet
 * draws each cell on its own Canvas and then blits it into place.
 */
#include "img/raster.h"

#include <algorithm>
#include <cstdint>

Rgb Hsv(double h, double s, double v) {
  // Only the fraction of a turn counts, so 1.25 and -0.75 both become 0.25; that gives f = 1.5,
  // which is sector 1 and a position of 0.5 inside it.
  h = h - std::floor(h);
  double f = h * 6;
  int i = static_cast<int>(f) % 6;
  f -= std::floor(f);
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

void Canvas::Over(int x, int y, Px s) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  Px& d = At(x, y);
  double k = 1 - s.a;
  d.r = s.r + d.r * k;
  d.g = s.g + d.g * k;
  d.b = s.b + d.b * k;
  d.a = s.a + d.a * k;
}

void Canvas::Add(int x, int y, Px s) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  Px& d = At(x, y);
  d.r += s.r;
  d.g += s.g;
  d.b += s.b;
  d.a = s.a + d.a * (1 - s.a);
}

void Canvas::Fill(Rgb c, double a) {
  for (Px& p : px) p = Solid(c, a);
}

void Canvas::Paint(int x0, int y0, int pw, int ph, const std::function<Px(double, double)>& f,
                   bool additive) {
  // Clipping once here keeps the loops on the canvas, while f still receives canvas coordinates,
  // not offsets from x0 and y0. A rectangle wholly outside gives an empty range.
  int xa = std::max(0, x0), ya = std::max(0, y0);
  int xb = std::min(w, x0 + pw), yb = std::min(h, y0 + ph);
  for (int y = ya; y < yb; ++y) {
    for (int x = xa; x < xb; ++x) {
      Px s = f(x + 0.5, y + 0.5);
      if (s.a <= 0 && s.r <= 0 && s.g <= 0 && s.b <= 0) continue;
      if (additive) Add(x, y, s); else Over(x, y, s);
    }
  }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) Over(x + i, y + j, src.At(i, j));
}

static uint8_t ToByte(double v) {
  // Adding 0.5 makes the cast round to nearest; the clamp comes first, so the largest value is
  // 255.5, which truncates to 255.
  v = Clamp01(v) * 255.0 + 0.5;
  return static_cast<uint8_t>(v);
}

Picture Canvas::ToPicture(bool opaque) const {
  Picture pic(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Px& p = At(x, y);
      uint8_t* o = pic.At(x, y);
      double a = Clamp01(p.a);
      if (opaque) {
        o[0] = ToByte(p.r);
        o[1] = ToByte(p.g);
        o[2] = ToByte(p.b);
        o[3] = 255;
        continue;
      }
      // A straight-alpha pixel with almost no coverage has no meaningful colour;
      // zeroing it keeps the files small and the bytes stable.
      if (a < 0.5 / 255) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      o[0] = ToByte(p.r / a);
      o[1] = ToByte(p.g / a);
      o[2] = ToByte(p.b / a);
      o[3] = ToByte(a);
    }
  }
  return pic;
}

double SdCircle(double x, double y, double r) { return std::sqrt(x * x + y * y) - r; }

double SdEllipse(double x, double y, double rx, double ry) {
  // Scaled-circle distance corrected by the gradient length: good to a fraction of
  // a pixel for the mild aspect ratios used here.
  double kx = x / rx, ky = y / ry;
  double k0 = std::sqrt(kx * kx + ky * ky);
  double gx = x / (rx * rx), gy = y / (ry * ry);
  double k1 = std::sqrt(gx * gx + gy * gy);
  // At the centre the gradient vanishes and the division below would be 0/0, so the shorter radius
  // stands in as the depth.
  if (k1 < 1e-9) return -std::min(rx, ry);
  return k0 * (k0 - 1) / k1;
}

double SdBox(double x, double y, double hx, double hy, double round) {
  // hx and hy are half sizes with the rounding included: the box shrinks by round here, and
  // subtracting round at the end grows it back with curved corners.
  double qx = std::fabs(x) - hx + round, qy = std::fabs(y) - hy + round;
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - round;
}

double SdSegment(double x, double y, double ax, double ay, double bx, double by) {
  double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // The tiny term keeps a zero-length segment from dividing by zero; t is then 0 and the result is
  // the distance to point a.
  double t = Clamp01((px * dx + py * dy) / (dx * dx + dy * dy + 1e-12));
  double ex = px - dx * t, ey = py - dy * t;
  return std::sqrt(ex * ex + ey * ey);
}

double SdPolygon(double x, double y, const std::vector<double>& v) {
  size_t n = v.size() / 2;
  double d = (x - v[0]) * (x - v[0]) + (y - v[1]) * (y - v[1]);
  double s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    double ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
    double wx = x - v[2 * i], wy = y - v[2 * i + 1];
    double t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    double bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    bool c1 = y >= v[2 * i + 1], c2 = y < v[2 * j + 1], c3 = ex * wy > ey * wx;
    // An edge that spans the point's row and passes it on one fixed side flips the sign, so an odd
    // number of crossings means inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

double SdStar(double x, double y, double r, int points, double inner) {
  std::vector<double> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starting a quarter turn back puts the first outer point at the top, because y grows
    // downward.
    double a = -kPi / 2 + i * kPi / points;
    double rr = (i % 2) ? r * inner : r;
    v.push_back(std::cos(a) * rr);
    v.push_back(std::sin(a) * rr);
  }
  return SdPolygon(x, y, v);
}

double Hash01(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777216.0;
}

double ValueNoise(double x, double y, int seed, int period) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  double fx = x - xi, fy = y - yi;
  // The second modulo lifts negative results: with period 4, cell -1 gives -1 and then 3.
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  double a = Hash01(wrap(xi), wrap(yi), seed), b = Hash01(wrap(xi + 1), wrap(yi), seed);
  double c = Hash01(wrap(xi), wrap(yi + 1), seed), d = Hash01(wrap(xi + 1), wrap(yi + 1), seed);
  double ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  return (a * (1 - ux) + b * ux) * (1 - uy) + (c * (1 - ux) + d * ux) * uy;
}

double Fbm(double x, double y, int seed, int octaves, int period) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, seed + o * 101, period);
    norm += amp;
    x *= 2;
    y *= 2;
    // The coordinates have just doubled, so the period must double too or the finer octaves would
    // repeat at the wrong place.
    if (period > 0) period *= 2;
    amp *= 0.5;
  }
  return sum / norm;
}

Canvas Sheet(int cellW, int cellH, int cols, int rows, int count,
             const std::function<void(Canvas&, int cell)>& drawCell) {
  Canvas sheet(cellW * cols, cellH * rows);
  for (int i = 0; i < count; ++i) {
    Canvas cell(cellW, cellH);
    drawCell(cell, i);
    sheet.Blit(cell, (i % cols) * cellW, (i / cols) * cellH);
  }
  return sheet;
}
