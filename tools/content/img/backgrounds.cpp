// Wallpapers, stage backdrops, the fire overlay and the textures of the 3D scenery.
// Textures that scroll repeat exactly along their scroll direction.
#include <algorithm>
#include <cstdio>

#include "img/art.h"

namespace {

// Computes backdrops and scenery textures pixel by pixel from formulas instead of loading art.
// AddBackgroundJobs only registers a path, a size and a draw callback; the drawing happens when a
// job's draw runs. Leaves and Kusari paint shapes onto their own canvas, while the other pictures
// hand a colour function to Opaque. Those functions usually start from a base colour, add light
// with Screen and lay the foreground over it last. Variation comes from hashes and noise with
// fixed seeds, and no mutable state is shared, so jobs can run in any order or at the same time.
Rgb Gradient(const std::vector<std::pair<double, Rgb>>& stops, double t) {
  // Stops must be non-empty and in ascending order; a t outside their range takes the nearest end
  // colour.
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      // Two stops at the same position cannot divide by zero here: a t past the first of them is
      // also past the second, so that pair is never chosen. With stops at 0.3 and 0.6, t = 0.45
      // gives k = 0.5.
      double k = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return Mix(stops[i - 1].second, stops[i].second, Smooth(0, 1, k));
    }
  }
  return stops.back().second;
}

// Scattered stars: a jittered grid, one candidate per cell, periodic when wrapW > 0.
double Stars(double x, double y, double cell, int seed, double density, double wrapH = 0) {
  double v = 0;
  int cx = static_cast<int>(std::floor(x / cell)), cy = static_cast<int>(std::floor(y / cell));
  // The wrap works in whole cells, so wrapH has to be a multiple of cell for the repeat to be
  // exact.
  int rows = wrapH > 0 ? static_cast<int>(wrapH / cell) : 0;
  // A star may sit anywhere in its cell and its glow can spill over the border, so the
  // neighbouring cells are searched too. Looking only at the pixel's own cell would cut stars off
  // along the grid.
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = cx + i, gy = cy + j;
      // The second modulo keeps the row non-negative: with 32 rows, gy = -1 gives 31. Only the
      // hash input wraps; the position below still uses gy, so the star stays next to the pixel
      // being tested.
      int hy = rows > 0 ? ((gy % rows) + rows) % rows : gy;
      // Density is the share of cells that hold a star: 0.35 keeps roughly one in three.
      if (Hash01(gx, hy, seed) > density) continue;
      double sx = (gx + Hash01(gx, hy, seed + 1)) * cell, sy = (gy + Hash01(gx, hy, seed + 2)) * cell;
      double b = Hash01(gx, hy, seed + 3);
      // Squaring b favours small stars: b = 0.5 gives a radius of 0.825 and b = 1 gives 1.8. The
      // same b sets the brightness, so large stars are also the bright ones.
      double r = 0.5 + 1.3 * b * b;
      double d = std::hypot(x - sx, y - sy);
      // The maximum, not the sum, keeps overlapping stars from exceeding full brightness.
      v = std::max(v, (0.35 + 0.65 * b) * std::exp(-d * d / (r * r)));
    }
  return v;
}

// Evaluates f for the whole canvas with alpha 1. The callback runs once per pixel, so anything
// costly inside it is multiplied by w * h.
Canvas Opaque(int w, int h, const std::function<Rgb(double, double)>& f) {
  Canvas c(w, h);
  c.Paint(0, 0, w, h, [&](double x, double y) { return Solid(f(x, y), 1); });
  return c;
}

double Line1(double d) { return std::exp(-d * d / 2); }

// Adds light without clipping: 0.5 over 0.5 gives 0.75, and inputs within 0..1 stay there. Black
// leaves the other colour unchanged, so a light term that fades to 0 needs no special case.
Rgb Screen(Rgb a, Rgb b) { return {1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)}; }

// Silhouette height of a mountain range at x (0..1 of the height).
double Ridge(double x, int seed, double scale, double base, double amp) {
  // The height is measured from the top, so a larger value is a lower ridge. Noise in 0..1 becomes
  // base plus or minus amp: 0.78 and 0.06 give 0.72 to 0.84, or about 346 to 403 pixels of 480.
  return base + amp * (Fbm(x / scale, 0.5, seed, 4) - 0.5) * 2;
}

// The colour of wallpaper n at one pixel of a 640 x 480 picture. Positions given in pixels below
// assume that size; n = 11 is drawn by the default branch.
Rgb Wallpaper(int n, double x, double y) {
  double u = x / 640, v = y / 480;
  switch (n) {
    case 0: {  // night sky over hills, a large moon: the title. The moon stands left, clear of
      // the menu entries that slide in from the right and are drawn additively.
      Rgb sky = Gradient({{0, Hex(0x05061A)}, {0.6, Hex(0x1A1F4A)}, {1, Hex(0x3A2F5A)}}, v);
      double moon = std::hypot(x - 160, y - 100);
      sky = Screen(sky, Rgb{0.9, 0.9, 0.8} * (Cover(moon - 52) * 0.9 + 0.35 * std::exp(-moon / 90)));
      sky = Screen(sky, Rgb{0.9, 0.92, 1} * Stars(x, y, 14, 1, 0.35));
      double ridge = Ridge(x, 5, 180, 0.78, 0.06) * 480;
      // The hills replace the colour rather than blend with it, so this must come after the moon
      // and stars to hide them.
      if (y > ridge) sky = Mix(Hex(0x0A0A1C), Hex(0x05040C), Clamp01((y - ridge) / 80));
      return sky;
    }
    case 1: {  // aurora over mountains
      Rgb sky = Gradient({{0, Hex(0x020812)}, {1, Hex(0x0A2030)}}, v);
      double curtain = Fbm(x / 160, 0.3, 9, 3);
      // The noise moves the centre of the curtain between 0.15 and 0.45 of the height, and 0.12
      // sets how quickly it fades above and below.
      double band = std::exp(-std::pow((v - 0.3 - 0.15 * (curtain - 0.5) * 2) / 0.12, 2));
      double streak = 0.6 + 0.4 * std::sin(x / 9 + 8 * Fbm(x / 60, y / 200, 3, 2));
      // The curtain is pure green from v = 0.35 downward and turns toward violet above it,
      // reaching a 35 percent mix at the top edge.
      sky = Screen(sky, Mix(Hex(0x30FF90), Hex(0x8040FF), Clamp01(0.35 - v)) * (band * streak * 0.8));
      sky = Screen(sky, Rgb{1, 1, 1} * (Stars(x, y, 16, 2, 0.3) * 0.7));
      double ridge = Ridge(x, 7, 140, 0.72, 0.1) * 480;
      if (y > ridge) sky = Mix(Hex(0x081018), Hex(0x020408), Clamp01((y - ridge) / 120));
      return sky;
    }
    case 2: {  // deep water with light from above
      Rgb sea = Gradient({{0, Hex(0x1A6FA0)}, {0.5, Hex(0x0A3060)}, {1, Hex(0x020818)}}, v);
      // Subtracting y * 0.35 slants the rays, shifting them 168 pixels over the full height. The
      // scale and offset black out noise below one third, which leaves separate shafts, and 1 - v
      // fades them to nothing at the bottom.
      double ray = std::pow(Clamp01(Fbm((x - y * 0.35) / 40, 0.5, 13, 3) * 1.5 - 0.5), 2) * (1 - v);
      // The high power keeps only the places where the sine is close to 1 or -1, which turns
      // smooth noise into thin bright lines.
      double caustic = std::pow(std::fabs(std::sin(Fbm(x / 50, y / 50, 17, 3) * 14)), 12) * (1 - v) * 0.5;
      return Screen(sea, Hex(0x80D0FF) * (ray * 0.7 + caustic * 0.3));
    }
    case 3: {  // dusk clouds
      Rgb sky = Gradient({{0, Hex(0x20184A)}, {0.55, Hex(0x8A4A7A)}, {0.8, Hex(0xF09A60)}, {1, Hex(0xFFD090)}}, v);
      // The noise is stretched three times wider than it is tall, which makes long flat clouds.
      double cl = Smooth(0.45, 0.75, Fbm(x / 180, y / 60, 21, 5));
      return Mix(sky, Mix(Hex(0x402850), Hex(0xFFB080), v) * 0.9, cl * 0.7);
    }
    case 4: {  // nebula
      double n1 = Fbm(x / 200, y / 200, 31, 5), n2 = Fbm(x / 90 + 7, y / 90, 37, 4);
      Rgb c = Mix(Hex(0x050310), Hex(0x4A1860), Smooth(0.35, 0.8, n1));
      c = Screen(c, Hex(0x2080C0) * Smooth(0.5, 0.9, n2) * 0.7);
      return Screen(c, Rgb{1, 1, 1} * Stars(x, y, 12, 4, 0.4));
    }
    case 5: {  // bamboo grove in mist
      Rgb c = Gradient({{0, Hex(0xC8E8C0)}, {1, Hex(0x406848)}}, v);
      // Later layers lie in front: stems go from 5 to 9 to 13 pixels either side of centre, stand
      // closer together and cover more strongly, at 0.35, 0.6 and 0.85.
      for (int layer = 0; layer < 3; ++layer) {
        double spacing = 60 - layer * 14, px = x + layer * 37;
        int k = static_cast<int>(std::floor(px / spacing));
        double cx = (k + 0.5 + 0.3 * (Hash01(k, layer, 5) - 0.5)) * spacing;
        double wdt = 5 + layer * 4;
        // A darker band 3 pixels high every 90 pixels marks the joints; the hash shifts it for
        // each stem so that neighbours do not line up.
        double joint = std::fmod(y + Hash01(k, layer, 8) * 90, 90) < 3 ? 0.7 : 1.0;
        if (std::fabs(px - cx) < wdt) c = Mix(c, Hex(0x183820) * joint, 0.35 + 0.25 * layer);
      }
      return Mix(c, Hex(0xE0F0E0), Smooth(0.4, 0.9, Fbm(x / 150, y / 80, 43, 3)) * 0.3);
    }
    case 6: {  // sunset over the sea
      double horizon = 0.62;
      // The sun's centre is 30 pixels above the horizon and its radius is 40, so its lowest 10
      // pixels fall in the sea branch and are never drawn. That makes it look half set.
      if (v < horizon) {
        Rgb sky = Gradient({{0, Hex(0x301850)}, {0.6, Hex(0xE0607A)}, {1, Hex(0xFFC070)}}, v / horizon);
        double sun = std::hypot(x - 320, y - horizon * 480 + 30);
        return Screen(sky, Hex(0xFFE0A0) * (Cover(sun - 40) + 0.4 * std::exp(-sun / 60)));
      }
      double w = (v - horizon) / (1 - horizon);
      Rgb sea = Mix(Hex(0x60304A), Hex(0x100818), w);
      // The reflection widens from 30 pixels at the horizon to 150 at the bottom edge, and noise
      // four times wider than tall breaks it into flat glints.
      double glint = std::exp(-std::pow((x - 320) / (30 + 120 * w), 2)) *
                     Smooth(0.55, 0.8, ValueNoise(x / 8, y / 2, 51));
      return Screen(sea, Hex(0xFFD090) * glint);
    }
    case 7: {  // cherry petals on a dark rose ground
      Rgb c = Gradient({{0, Hex(0x3A1028)}, {1, Hex(0x180410)}}, v);
      double best = 0;
      for (int k = 0; k < 2; ++k) {
        double cell = 48 - k * 16;
        int gx = static_cast<int>(std::floor(x / cell)), gy = static_cast<int>(std::floor(y / cell));
        // Only the pixel's own cell is checked. That is enough because a petal is centred and
        // reaches 0.22 of a cell, well short of the border at 0.5; larger or shifted petals would
        // need a neighbour search as in Stars.
        if (Hash01(gx, gy, 61 + k) > 0.55) continue;
        double px = (gx + 0.5) * cell, py = (gy + 0.5) * cell;
        double a = Hash01(gx, gy, 71) * kPi;
        double dx = x - px, dy = y - py, cs = std::cos(a), sn = std::sin(a);
        double d = SdEllipse(dx * cs + dy * sn, -dx * sn + dy * cs, cell * 0.22, cell * 0.12);
        best = std::max(best, Cover(d) * (0.5 + 0.5 * Hash01(gx, gy, 81)));
      }
      return Mix(c, Hex(0xFFB0D0), best * 0.85);
    }
    case 8: {  // snowy night
      Rgb c = Gradient({{0, Hex(0x0A1430)}, {1, Hex(0x4A6A9A)}}, v);
      c = Screen(c, Rgb{1, 1, 1} * Stars(x, y, 10, 91, 0.5) * 0.9);
      double ground = 0.8 + 0.03 * std::sin(x / 70);
      // The snow line waves between 0.77 and 0.83 of the height, and the ground replaces the stars
      // behind it.
      if (v > ground) c = Mix(Hex(0xC0D0E8), Hex(0x8090B0), (v - ground) / (1 - ground));
      return c;
    }
    case 9: {  // crimson moon
      Rgb sky = Gradient({{0, Hex(0x100206)}, {1, Hex(0x400810)}}, v);
      double moon = std::hypot(x - 200, y - 180);
      sky = Screen(sky, Hex(0xFF3030) * (Cover(moon - 90) * 0.9 + 0.5 * std::exp(-moon / 120)));
      double cl = Smooth(0.55, 0.8, Fbm(x / 120, y / 40, 101, 4));
      return Mix(sky, Hex(0x1A0408), cl * 0.8);
    }
    case 10: {  // teal hexagon lattice
      double s = 40;
      double qx = x / (s * 1.732), qy = y / s;
      // fx and fy are offsets from the centre of a rectangular cell about 69 by 40 pixels. Edge is
      // then 1 at the centre and 0 on the border, so the glow is strongest along the cell borders.
      double fx = qx - std::floor(qx) - 0.5, fy = qy - std::floor(qy) - 0.5;
      double edge = std::min(std::fabs(std::fabs(fx) - 0.5), std::fabs(std::fabs(fy) - 0.5)) * 2;
      Rgb base = Gradient({{0, Hex(0x031A1C)}, {1, Hex(0x0A3A3A)}}, u * 0.5 + v * 0.5);
      double glow = std::exp(-edge * 10) * (0.3 + 0.7 * Fbm(x / 100, y / 100, 111, 3));
      return Screen(base, Hex(0x40FFE0) * glow * 0.6);
    }
    default: {  // spiral galaxy
      double dx = x - 320, dy = y - 240;
      double r = std::hypot(dx, dy) / 240, a = std::atan2(dy, dx);
      // The factor 2 on the angle gives two arms and also hides the jump of atan2 from pi to -pi,
      // since the cosine sees a whole number of turns. The r * 9 term winds the arms.
      double arm = std::pow(0.5 + 0.5 * std::cos(2 * a - r * 9), 3) * std::exp(-r * 1.8);
      double n = Fbm(x / 60, y / 60, 121, 4);
      Rgb c = Mix(Hex(0x020208), Hex(0x302060), arm * n * 1.6);
      c = Screen(c, Hex(0xFFF0D0) * std::exp(-r * r * 40));
      return Screen(c, Rgb{1, 1, 1} * Stars(x, y, 11, 123, 0.4) * 0.8);
    }
  }
}

// Leaves falling over the field; drawn twice at a 448 pixel offset, so the picture
// repeats vertically.
Canvas Leaves(int seed, double size) {
  Canvas c(316, 448);
  c.Fill(Rgb{0, 0, 0});
  const int n = 26;
  for (int i = 0; i < n; ++i) {
    // Each property of leaf i uses its own second hash argument, so position, angle, size and
    // colour vary independently yet are the same on every run.
    double lx = Hash01(i, 0, seed) * 316, ly = Hash01(i, 1, seed) * 448;
    double a = Hash01(i, 2, seed) * 2 * kPi, sz = size * (0.7 + 0.6 * Hash01(i, 3, seed));
    Rgb col = Mix(Hex(0x2A8A30), Hex(0xA0E050), Hash01(i, 4, seed));
    // Copies one picture height above and below let a leaf cut by the top edge continue at the
    // bottom. There is no such copy sideways, so the picture repeats only vertically.
    for (int wrap = -1; wrap <= 1; ++wrap) {
      double cy = ly + wrap * 448;
      // The leaf reaches just under sz from its centre, so a box of 1.5 * sz each way holds it at
      // any angle.
      c.Paint(static_cast<int>(lx - sz * 1.5), static_cast<int>(cy - sz * 1.5), static_cast<int>(sz * 3) + 2,
              static_cast<int>(sz * 3) + 2, [&](double x, double y) {
                double dx = x - lx, dy = y - cy, cs = std::cos(a), sn = std::sin(a);
                double px = dx * cs + dy * sn, py = -dx * sn + dy * cs;
                // A leaf: two arcs meeting at the tips, with a lighter midrib.
                double d = std::max(SdCircle(px, py - sz * 0.7, sz * 1.2), SdCircle(px, py + sz * 0.7, sz * 1.2));
                // The midrib stops at 0.9 * sz, just inside the tips at about 0.97 * sz.
                double rib = Cover(std::fabs(py) - 0.6) * Cover(std::fabs(px) - sz * 0.9) * 0.4;
                return Solid(Mix(col, Hex(0xE0FFB0), rib), Cover(d));
              });
    }
  }
  return c;
}

Canvas Fire(int frame) {
  // Rising purple flames; the frame blends two offsets of the same field so frame 60
  // runs straight back into frame 1.
  const int w = 316, h = 90, period = 60;
  // Frames count from 1, so t runs from 0 to 59/60; t = 1 would repeat frame 1.
  double t = (frame - 1) / static_cast<double>(period);
  // Narrow, tall noise bent sideways by a second noise gives tongues of flame.
  auto field = [](double x, double y) {
    double bend = Fbm(x / 60, y / 50, 137, 2) - 0.5;
    return Fbm(x / 16 + bend * 2.2, y / 30, 131, 4, 0);
  };
  return Opaque(w, h, [&](double x, double y) {
    double rise = 90;  // pixels the field moves in one loop
    // The two samples are one full loop apart. At t = 0 only a counts and reads the field at y; as
    // t nears 1 only b counts and reads the same place, which closes the loop. Frame 31 mixes
    // offsets of +45 and -45 equally.
    double a = field(x, y + t * rise), b = field(x, y + (t - 1) * rise);
    double n = a * (1 - t) + b * t;
    double height = 1 - y / h;  // 0 at the bottom edge
    // Height is taken off the noise so that the flames thin out upward. For n = 0.5 the heat is
    // 0.9 at the bottom edge and reaches 0 at about 0.62 of the height; at the top only noise
    // above about 0.79 still shows.
    double heat = Clamp01(n * 1.9 - height * 1.45 - 0.05);
    heat = std::pow(heat, 1.3);
    Rgb col = Gradient({{0, Rgb{0, 0, 0}}, {0.3, Hex(0x40104A)}, {0.6, Hex(0xA030D0)}, {0.85, Hex(0xE080FF)}, {1, Hex(0xFFE0FF)}}, heat);
    return col;
  });
}

// Sea surface: repeats every 512 pixels both ways (the texture runs along depth).
Canvas Umi() {
  return Opaque(512, 512, [](double x, double y) {
    // The last argument, 8, equals 512 / 64, the number of noise cells across the texture. Change
    // the scale and this number together, or the seam will show.
    double n = Fbm(x / 64, y / 64, 141, 5, 8);
    // A whole number of waves, 8, over the height makes the sine meet itself at the top and bottom
    // edges.
    double sw = std::sin((y / 512) * 2 * kPi * 8 + n * 6);
    Rgb c = Mix(Hex(0x062848), Hex(0x1A6A9A), n);
    return Screen(c, Hex(0x80C8FF) * (std::pow(0.5 + 0.5 * sw, 8) * 0.35));
  });
}

// Wave crests, drawn additively: white foam lines on black, repeating vertically.
Canvas Nami() {
  return Opaque(512, 512, [](double x, double y) {
    double n = Fbm(x / 32, y / 64, 151, 3, 8);
    double crest = std::pow(0.5 + 0.5 * std::sin((y / 512) * 2 * kPi * 4 + n * 3), 14);
    // The foam fades out over 40 pixels at each side of the visible strip, so its borders do not
    // show as hard edges.
    double side = Smooth(0, 40, x) * Smooth(0, 40, 255 - x);  // only u 0..255/512 is shown
    double foam = crest * (0.5 + 0.5 * Fbm(x / 16, y / 16, 157, 3, 32)) * side;
    return Rgb{0.75, 0.9, 1.0} * Clamp01(foam * 1.4);
  });
}

// Stone floor tiles of 64 pixels with worn edges; repeats every 256 pixels.
Canvas Yuka() {
  return Opaque(256, 256, [](double x, double y) {
    double fx = std::fmod(x, 64), fy = std::fmod(y, 64);
    // Distance to the nearest tile border, from 0 in the groove to 32 at the centre; the groove
    // shading uses its first 3 pixels.
    double edge = std::min({fx, 64 - fx, fy, 64 - fy});
    int tx = static_cast<int>(x / 64), ty = static_cast<int>(y / 64);
    double tone = 0.18 + 0.07 * Hash01(tx, ty, 161) + 0.06 * Fbm(x / 16, y / 16, 163, 3, 16);
    Rgb c = Rgb{tone * 0.9, tone * 0.8, tone * 1.15};
    double groove = Smooth(0, 3, edge);
    // Every second tile carries a faint ring of radius 16. Four tiles per side is an even number,
    // so the alternation continues across the repeat.
    Rgb rune = ((tx + ty) % 2 == 0) ? Hex(0x8040C0) * (Line1(std::fabs(std::hypot(fx - 32, fy - 32) - 16)) * 0.5) : Rgb{};
    return c * (0.4 + 0.6 * groove) + rune;
  });
}

}  // namespace



namespace {

// Corridor wall: the texture's u runs along depth and only 340 of its 1024 columns
// are shown, so everything repeats every 340 pixels across.
Canvas Kabe() {
  return Opaque(1024, 1024, [](double x, double y) {
    // Folding x first makes all that follows repeat every 340 pixels. The brick width of 85
    // divides that by 4, and the noise has 340 / 34 = 10 cells; both must hold for the seam to
    // stay hidden.
    double px = std::fmod(x, 340.0);
    double bw = 85, bh = 64;
    int row = static_cast<int>(y / bh);
    double off = (row % 2) * bw / 2;
    double bx = std::fmod(px + off, bw), by = std::fmod(y, bh);
    // The index wraps after the half-brick shift, so a brick split by the seam keeps one tone: in
    // an odd row, px = 330 gives 372.5, then 32.5, which is brick 0, the same as px = 0.
    int brick = static_cast<int>(std::fmod(px + off, 340.0) / bw);
    double edge = std::min({bx, bw - bx, by, bh - by});
    double tone = 0.16 + 0.06 * Hash01(brick, row, 171) + 0.08 * Fbm(px / 34, y / 34, 173, 3, 10);
    Rgb c = Rgb{tone * 1.05, tone * 0.85, tone * 1.2};
    double torch = std::exp(-std::pow((y - 512) / 300, 2)) * 0.15;
    return c * (0.35 + 0.65 * Smooth(0, 4, edge)) + Hex(0x9040A0) * torch;
  });
}

// Hanging chains on transparency; repeats every 1024 pixels across (the whole width).
Canvas Kusari() {
  Canvas c(1024, 1024);
  // The chains stand 256 pixels apart with half that at each side, so the spacing stays even
  // across the repeat.
  const double xs[4] = {128, 384, 640, 896};
  for (double cx : xs) {
    c.Paint(static_cast<int>(cx) - 40, 0, 80, 1024, [cx](double x, double y) {
      // Alternating links: one seen face-on (an oval ring), one edge-on (a bar).
      double period = 128;
      double k = std::floor(y / period);
      double ly = y - (k + 0.5) * period;
      // The absolute value turns the filled oval into a ring 7 pixels thick either side of its
      // outline. It reaches 31 pixels from the centre line, inside the 40 painted.
      double face = std::fabs(SdEllipse(x - cx, ly, 24, 46)) - 7;
      double ly2 = y - (k + 1.0) * period;
      double edge = SdBox(x - cx, ly2, 6, 44, 5);
      double d = std::min(face, edge);
      // Light comes from the left: shade is 1 at 14 pixels left of the centre line and falls to
      // 0.55 at 2 pixels right of it.
      double shade = 0.55 + 0.45 * Smooth(-8, 8, -(x - cx) - 6);
      Rgb col = Hex(0x8A8CA0) * shade;
      // The metal colour starts about 1.5 pixels inside the shape, which leaves a dark outline
      // around each link.
      return Solid(Mix(Hex(0x1A1A22), col, Cover(d + 1.5)), Cover(d));
    });
  }
  return c;
}

}  // namespace

// The sizes given here must match the canvas each callback returns, since WriteImages rejects a
// picture that differs from cell size times columns and rows. The order of the list also sets the
// order on the contact sheet.
void AddBackgroundJobs(std::vector<ImageJob>& jobs) {
  for (int n = 0; n < 12; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/back/wall/back%02d.png", n);
    // n is captured by value because the callback runs after this loop has ended; a reference
    // would dangle. The same holds for f in the fire loop.
    jobs.push_back({path, 640, 480, 1, 1, true, [n] { return Opaque(640, 480, [n](double x, double y) { return Wallpaper(n, x, y); }); }});
  }
  jobs.push_back({"dat/img/back/wall/back_temp.png", 640, 480, 1, 1, true, [] {
                    return Opaque(640, 480, [](double x, double y) {
                      double d = std::fmod(x + y, 40.0) < 20 ? 0.11 : 0.09;
                      // The corners are exactly 400 pixels from the centre, so the picture darkens
                      // to half brightness there.
                      double vig = 1 - 0.5 * std::pow(std::hypot(x - 320, y - 240) / 400, 2);
                      return Rgb{d, d, d * 1.25} * vig;
                    });
                  }});
  jobs.push_back({"dat/img/back/2D/hoshizoraback.png", 316, 448, 1, 1, true, [] {
                    return Opaque(316, 448, [](double x, double y) {
                      Rgb c = Gradient({{0, Hex(0x02030C)}, {1, Hex(0x0A1030)}}, y / 448);
                      c = Screen(c, Hex(0x302060) * (Smooth(0.5, 0.9, Fbm(x / 90, y / 90, 181, 4)) * 0.5));
                      return Screen(c, Rgb{1, 1, 1} * Stars(x, y, 12, 183, 0.4) * 0.8);
                    });
                  }});
  jobs.push_back({"dat/img/back/2D/blackback.png", 316, 448, 1, 1, true, [] { return Opaque(316, 448, [](double, double) { return Rgb{0, 0, 0}; }); }});
  jobs.push_back({"dat/img/back/2D/greenlievesback1.png", 316, 448, 1, 1, true, [] { return Leaves(191, 9); }});
  jobs.push_back({"dat/img/back/2D/greenlievesback2.png", 316, 448, 1, 1, true, [] { return Leaves(193, 6); }});
  // Fire expects frames 1 to 60, matching its period; a different count here would break the loop.
  for (int f = 1; f <= 60; ++f) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/back/2D/purple_fire/%d.png", f);
    jobs.push_back({path, 316, 90, 1, 1, true, [f] { return Fire(f); }});
  }
  jobs.push_back({"dat/img/back/3D/umi.png", 512, 512, 1, 1, true, Umi});
  jobs.push_back({"dat/img/back/3D/nami.png", 512, 512, 1, 1, true, Nami});
  jobs.push_back({"dat/img/back/3D/yuka.png", 256, 256, 1, 1, true, Yuka});
  jobs.push_back({"dat/img/back/3D/kabe.png", 1024, 1024, 1, 1, true, Kabe});
  // The one picture in this list written with transparency, so the gaps between and inside the
  // links stay see-through.
  jobs.push_back({"dat/img/back/3D/kusari.png", 1024, 1024, 1, 1, false, Kusari});
}
