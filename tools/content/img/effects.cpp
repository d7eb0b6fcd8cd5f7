// Effects: explosions, sparks, the special's flashes, barriers and circles. Most are
// drawn additively by the game, so they are light on transparent black.
#include <algorithm>
#include <cstdio>

#include "img/art.h"

namespace {

// Colour channels simply add up and may pass 1, while alpha combines as a + b(1 - a): two layers
// of 0.5 give 0.75, so stacked layers approach full cover without overshooting it.
Px AddPx(Px a, Px b) { return {a.r + b.r, a.g + b.g, a.b + b.b, std::min(1.0, a.a + b.a * (1 - a.a))}; }

// The result lies between -pi and pi and jumps at the negative x axis, so a pattern built on it
// has to meet itself at the left side of the image. With y growing downwards, angles increase
// clockwise.
double Angle(double x, double y) { return std::atan2(y, x); }

// Thin glowing line of a signed distance: bright where |d| is small.
double Line(double d, double width, double soft) {
  double a = std::fabs(d) - width;
  // The tail is cut at six times soft, where exp(-6) is about 0.0025, so distant pixels become
  // exactly zero. With width 1.2 and soft 1.5 the line is full up to 1.2 and gone from 10.2. soft
  // must be above zero because it is a divisor.
  return a <= 0 ? 1.0 : std::exp(-a / soft) * (a < soft * 6 ? 1 : 0);
}

Canvas EnemyExplosion() {
  // An upward-leaning puff with a bright heart; it grows while it fades in play.
  return Sheet(82, 102, kColours, 1, kColours, [](Canvas& c, int cell) {
    Rgb col = PaletteColour(cell);
    c.Paint(0, 0, 82, 102, [&](double x, double y) {
      // Scales the puff to an ellipse with r = 1 on its outline. Its centre is at y = 56, five
      // pixels below the middle of the cell, which leaves more room above.
      double dx = (x - 41) / 36, dy = (y - 56) / 44;
      double r = std::sqrt(dx * dx + dy * dy);
      double n = Fbm(x / 9.0, y / 9.0, 17 + cell, 3);
      // Noise eats into the outline. Where n is 0 the body reaches r = 1.2, or 43.2 pixels
      // sideways, which is past the 41-pixel half cell; the edge fade below keeps that from ending
      // in a hard line.
      double body = Clamp01(1.2 - r - 0.45 * n);
      double core = Clamp01(1 - r * 2.2) * 0.9;
      double a = Smooth(0, 0.45, body);
      Rgb colr = Mix(col, Rgb{1, 1, 0.95}, core);
      double edge = Smooth(0, 6, std::min({x, 82 - x, y, 102 - y}));
      return Solid(colr, a * 0.85 * edge);
    });
  });
}

Canvas Sparks(int kind) {
  // 1: a forward streak for hits, 2: a spray droplet.
  return Sheet(36, 36, kColours, 1, kColours, [kind](Canvas& c, int cell) {
    Rgb col = PaletteColour(cell);
    c.Paint(0, 0, 36, 36, [&](double x, double y) {
      x -= 18;
      y -= 18;
      // Both shapes lie along x, unlike the bullets, which point up. Any kind other than 1 gets
      // the droplet.
      double d = kind == 1 ? SdPolygon(x, y, {-15, 0, 0, -3, 15, 0, 0, 3}) : SdEllipse(x, y, 7, 3);
      Px p = GlowPixel(d, col, {1.5, 0.9, 2.5, 0.5});
      double edge = Smooth(0, 3, std::min({x + 18, 18 - x, y + 18, 18 - y}));
      // Colour is scaled together with alpha because Px holds colour already multiplied by alpha;
      // fading alpha alone would leave bright fringes.
      return Px{p.r * edge, p.g * edge, p.b * edge, p.a * edge};
    });
  });
}

Canvas Damage() {
  // A tall slash of light in the colour of what hit the player.
  return Sheet(30, 100, kColours, 1, kColours, [](Canvas& c, int cell) {
    Rgb col = PaletteColour(cell);
    c.Paint(0, 0, 30, 100, [&](double x, double y) {
      // The half sizes of 6 and 46 leave 9 pixels at the sides but only 4 at top and bottom,
      // exactly the width of the edge fade.
      double d = SdEllipse(x - 15, y - 50, 6, 46);
      Px p = GlowPixel(d, col, {3, 0.9, 3, 0.5});
      double edge = Smooth(0, 4, std::min({x, 30 - x, y, 100 - y}));
      return Px{p.r * edge, p.g * edge, p.b * edge, p.a * edge};
    });
  });
}

Canvas Burst(int size, Rgb col, int rays, int seed) {
  // A radial flash with uneven rays: the special and the boss explosions.
  Canvas c(size, size);
  double h = size / 2.0;
  c.Paint(0, 0, size, size, [&](double x, double y) {
    double dx = (x - h) / h, dy = (y - h) / h;
    double r = std::sqrt(dx * dx + dy * dy);
    double a = Angle(dx, dy) / (2 * kPi) + 0.5;
    // a goes from 0 to 1 around the circle, so the noise is read from 0 to rays. Both ends meet at
    // the left side, where differing values would show as a seam.
    double ray = ValueNoise(a * rays, 0.5, seed, rays);
    // Cubing pushes middling values down so that few rays stand out: 0.5 becomes 0.2, while 1
    // becomes 1.6.
    ray = std::pow(ray, 3) * 1.6;
    // Three layers add up: a round core, the rays, and a weak haze that fills the gaps between
    // them. The sum passes 1 near the centre, hence the clamp when the pixel is made.
    double glow = std::exp(-r * r * 6) + ray * Clamp01(1 - r) * 0.8 + 0.3 * Clamp01(1 - r) * Clamp01(1 - r);
    double white = std::exp(-r * r * 30);
    // Full up to r = 0.875, then down to zero at r = 1, so the corners of the square stay empty.
    double fade = Clamp01((1 - r) * 8);
    return Solid(Mix(col, Rgb{1, 1, 1}, white), Clamp01(glow) * fade);
  });
  return c;
}

Canvas Ring(int size, Rgb col, double radius, double width, double glow) {
  Canvas c(size, size);
  double h = size / 2.0;
  c.Paint(0, 0, size, size, [&](double x, double y) {
    double d = SdCircle(x - h, y - h, radius);
    double a = Line(d, width, glow);
    // A second line, 0.3 times as wide and soft, whitens the middle by up to 60 percent. The last
    // factor clears the final 3 pixels before the image border: at size 512 with radius 235, width
    // 3 and glow 5, the tail would otherwise reach 268, beyond the half size of 256.
    return Solid(Mix(col, Rgb{1, 1, 1}, Line(d, width * 0.3, glow * 0.3) * 0.6), a * Smooth(0, 3, h - std::hypot(x - h, y - h)));
  });
  return c;
}

// A magic circle: rings, a star polygon and rune-like ticks.
Canvas MagicCircle(int size, Rgb col, int points, int seed) {
  Canvas c(size, size);
  // Lengths below are given for a 256-pixel image and multiplied by s. At size 512 s is 2, so the
  // outer ring at 118 lands at 236.
  double h = size / 2.0, s = size / 256.0;
  c.Paint(0, 0, size, size, [&](double x, double y) {
    double dx = x - h, dy = y - h;
    double r = std::sqrt(dx * dx + dy * dy);
    double a = Angle(dx, dy);
    double v = 0;
    // Strokes are joined with max instead of a sum, so crossings do not grow brighter than the
    // lines themselves.
    v = std::max(v, Line(r - 118 * s, 1.6 * s, 1.5 * s));
    v = std::max(v, Line(r - 104 * s, 1.0 * s, 1.2 * s));
    v = std::max(v, Line(r - 62 * s, 1.2 * s, 1.2 * s));
    // Runes: short ticks between the outer rings.
    double cellA = (a / (2 * kPi) + 0.5) * 48;
    // The circle is split into 48 sectors; ci is the sector and fa the position across it, from 0
    // to 1.
    int ci = static_cast<int>(cellA);
    double fa = cellA - ci;
    // The first hash leaves some sectors blank, so the band looks like writing with gaps.
    if (r > 107 * s && r < 116 * s && Hash01(ci, 0, seed) > 0.3) {
      double hgt = (r - 107 * s) / (9 * s);
      // The height is cut into three levels, and each draws its side block or not by its own hash.
      // The next line adds a central stem at all heights, which ties the loose blocks into one
      // sign.
      double mark = (fa > 0.25 && fa < 0.75 && (Hash01(ci, static_cast<int>(hgt * 3), seed) > 0.4)) ? 1 : 0;
      if (fa > 0.42 && fa < 0.58) mark = 1;
      v = std::max(v, mark * 0.9);
    }
    // Star polygon inscribed in the middle ring.
    for (int k = 0; k < points; ++k) {
      // Each vertex joins the one two places on, starting from the top. Five points give a single
      // pentagram, six give two overlapping triangles.
      double a0 = -kPi / 2 + k * 2 * kPi / points, a1 = -kPi / 2 + (k + 2) * 2 * kPi / points;
      double d = SdSegment(dx, dy, std::cos(a0) * 102 * s, std::sin(a0) * 102 * s, std::cos(a1) * 102 * s,
                           std::sin(a1) * 102 * s);
      v = std::max(v, Line(d, 1.2 * s, 1.3 * s));
    }
    double inner = std::exp(-(r / (40 * s)) * (r / (40 * s))) * 0.35;
    double val = Clamp01(v + inner);
    // Only strokes above 0.5 turn towards white, reaching half white at v = 1. The inner glow is
    // left out of that test and keeps the plain colour.
    return Solid(Mix(col, Rgb{1, 1, 1}, Clamp01(v - 0.5)), val * Smooth(0, 2, h - r));
  });
  return c;
}

// which must be 0, 1 or 2, since it indexes cols.
Canvas Aura(int which) {
  // Three slowly turning layers around the boss; each has a different rhythm.
  int size = 512;
  Canvas c(size, size);
  double h = size / 2.0;
  Rgb cols[3] = {Hex(0xFF6AD0), Hex(0x6AB8FF), Hex(0xB08CFF)};
  c.Paint(0, 0, size, size, [&](double x, double y) {
    double dx = (x - h) / h, dy = (y - h) / h;
    double r = std::sqrt(dx * dx + dy * dy);
    double a = Angle(dx, dy);
    double v;
    // The absolute cosine of 4a peaks eight times per turn, and the eighth power narrows those
    // peaks into spokes.
    if (which == 0) v = std::pow(std::fabs(std::cos(a * 4)), 8) * Clamp01(1 - r) * 1.2;
    else if (which == 1) v = Line((r - 0.7) * h, 3, 4) * (0.6 + 0.4 * std::cos(a * 12));
    else v = std::pow(std::fabs(std::sin(a * 3 + r * 6)), 6) * Clamp01(1 - r) * Smooth(0.15, 0.5, r);
    v += 0.25 * std::exp(-r * r * 5);
    return Solid(Mix(cols[which], Rgb{1, 1, 1}, 0.2), Clamp01(v) * Smooth(0, 0.03, 1 - r));
  });
  return c;
}

Canvas Barrier() {
  // Barrier rings by attacks remaining: cell r - 1 for r left, more rings the more remain.
  return Sheet(236, 236, kColours, 1, kColours, [](Canvas& c, int cell) {
    // Runs through the palette backwards, from colour 12 at cell 0. A cell above 12 would make the
    // index negative.
    Rgb col = PaletteColour(12 - cell);
    // Integer division adds a ring every third cell: cells 0 to 2 have one, 3 to 5 have two.
    int rings = 1 + cell / 3;
    c.Paint(0, 0, 236, 236, [&](double x, double y) {
      double dx = x - 118, dy = y - 118;
      double r = std::sqrt(dx * dx + dy * dy);
      double v = 0;
      for (int k = 0; k < rings; ++k) v = std::max(v, Line(r - (112 - 9 * k), 2.0, 3.0));
      // Power 40 leaves six thin spokes that strengthen towards the outer ring.
      double hex = std::pow(std::fabs(std::cos(Angle(dx, dy) * 3)), 40) * Clamp01(r / 112) * 0.6;
      double fill = Smooth(60, 112, r) * 0.3;
      // Full up to r = 115 and zero at 117, just outside the solid part of the outer ring, which
      // ends at 114.
      return Solid(Mix(col, Rgb{1, 1, 1}, 0.3 * v), Clamp01(v + hex + fill) * Smooth(0, 2, 117 - r));
    });
  });
}

Canvas BarrierShards() {
  // Twelve shards of the broken barrier, near white so the game's tint shows through.
  return Sheet(110, 110, 12, 1, 12, [](Canvas& c, int cell) {
    std::vector<double> poly;
    int n = 3 + cell % 3;
    for (int k = 0; k < n; ++k) {
      // Corners shift by less than 0.8 radians. Even the five-sided shard has steps of about 1.26,
      // so its corners keep their order and the outline does not cross itself.
      double a = k * 2 * kPi / n + Hash01(cell, k, 5) * 0.8;
      // Radii from 22 to 48 leave at least 7 pixels of the 55-pixel half cell for the glow.
      double rr = 22 + 26 * Hash01(cell, k, 9);
      poly.push_back(std::cos(a) * rr);
      poly.push_back(std::sin(a) * rr);
    }
    c.Paint(0, 0, 110, 110, [&](double x, double y) {
      double d = SdPolygon(x - 55, y - 55, poly);
      Px p = GlowPixel(d, Rgb{0.85, 0.9, 1.0}, {3, 0.7, 2.5, 0.45});
      // Diagonal bands darken the colour by up to a quarter. Alpha is untouched, so a band looks
      // like a dimmer facet and not a clearer one.
      double facet = Hash01(static_cast<int>((x + y) / 14), cell, 3) * 0.25;
      return Px{p.r * (1 - facet), p.g * (1 - facet), p.b * (1 - facet), p.a};
    });
  });
}

Canvas ThousandEye() {
  // A mandala of eyes that stares out of the whole field while the special runs.
  int size = 512;
  Canvas c(size, size);
  double h = size / 2.0;
  c.Paint(0, 0, size, size, [&](double x, double y) {
    double dx = x - h, dy = y - h;
    double r = std::sqrt(dx * dx + dy * dy);
    double a = Angle(dx, dy);
    Px out;
    for (int ring = 0; ring < 3; ++ring) {
      int count = 6 + ring * 6;
      // Radii of 70, 140 and 210 grow in step with the counts of 6, 12 and 18, which keeps eye
      // centres about 73 pixels apart along every ring.
      double rr = 70 + ring * 70;
      double step = 2 * kPi / count;
      double k = std::round(a / step);
      double ca = k * step + (ring % 2) * step / 2;
      double ex = dx - std::cos(ca) * rr, ey = dy - std::sin(ca) * rr;
      // Turns the axes so that lx runs along the ring and ly across it; the long side of an eye
      // follows the circle.
      double cs = std::cos(ca + kPi / 2), sn = std::sin(ca + kPi / 2);
      double lx = ex * cs + ey * sn, ly = -ex * sn + ey * cs;
      double sz = 16 + ring * 6;
      double lid = SdEllipse(lx, ly, sz, sz * 0.45);
      double iris = SdCircle(lx, ly, sz * 0.32);
      // The lid is an outline and the iris a filled disc. The negative pupil term lowers the iris
      // from 0.9 to about 0.3, leaving a dark centre.
      double v = Line(lid, 1.2, 1.5) + Cover(iris) * 0.9 + Cover(SdCircle(lx, ly, sz * 0.12)) * -0.6;
      out = AddPx(out, Solid(Hex(0xFF5070), Clamp01(v) * 0.9));
    }
    // The rings at 240 and 35 are too far apart for their tails to overlap, so the sum stays
    // within 0.8 and needs no clamp.
    double halo = Line(r - 240, 2, 4) * 0.8 + Line(r - 35, 1.5, 3) * 0.6;
    out = AddPx(out, Solid(Hex(0xFFA0C0), halo));
    return out;
  });
  return c;
}

Canvas Firefly() {
  Canvas c(16, 16);
  c.Paint(0, 0, 16, 16, [](double x, double y) {
    double r = std::hypot(x - 8, y - 8);
    // White falls off faster than alpha: at r = 3 it is about 0.05 while alpha is still about 0.4,
    // so only the heart is white.
    return Solid(Mix(Hex(0xC8FF80), Rgb{1, 1, 1}, std::exp(-r * r / 3)), std::exp(-r * r / 10) * Smooth(0, 1.5, 8 - r));
  });
  return c;
}

Canvas GrazeCircle() {
  // A dashed ring of the graze distance around the player, turning in play.
  Canvas c(72, 72);
  c.Paint(0, 0, 72, 72, [](double x, double y) {
    double dx = x - 36, dy = y - 36;
    double d = SdCircle(dx, dy, 30);
    // Twelve dashes, each bright for about 56 percent of its step; the gaps stay at a quarter
    // strength so the ring still reads as closed.
    double dash = std::cos(Angle(dx, dy) * 12) > -0.2 ? 1 : 0.25;
    return Solid(Hex(0xA0E0FF), Line(d, 0.8, 1.0) * dash);
  });
  return c;
}

Canvas Box() {
  Canvas c(8, 8);
  c.Fill(Rgb{1, 1, 1});
  return c;
}

// Places n cells in one row; f receives the cell number and a position measured from that cell's
// own corner.
Canvas Cells(int cw, int ch, int n, const std::function<Px(int, double, double)>& f) {
  return Sheet(cw, ch, n, 1, n, [&](Canvas& c, int cell) {
    c.Paint(0, 0, cw, ch, [&](double x, double y) { return f(cell, x, y); });
  });
}

}  // namespace

// Each entry repeats the cell size and the column and row counts its painter uses, so a change to
// one has to be made in both.
void AddEffectJobs(std::vector<ImageJob>& jobs) {
  jobs.push_back({"dat/img/firefly.png", 16, 16, 1, 1, false, Firefly});
  jobs.push_back({"dat/img/kika.png", 512, 512, 1, 1, false, [] { return Burst(512, Hex(0xFFD060), 40, 3); }});
  jobs.push_back({"dat/img/kika_2.png", 512, 512, 1, 1, false, [] {
                    Canvas c = Ring(512, Hex(0xFF9040), 235, 3, 5);
                    // At this size the circle's outer line falls at 236, almost on the ring's 235,
                    // so the two merge into one heavy rim.
                    c.Blit(MagicCircle(512, Hex(0xFFB060), 7, 11), 0, 0);
                    return c;
                  }});
  jobs.push_back({"dat/img/thousand_eye.png", 512, 512, 1, 1, false, ThousandEye});
  jobs.push_back({"dat/img/window_temp.png", 316, 448, 1, 1, true, [] {
                    Canvas c(316, 448);
                    c.Fill(Rgb{0, 0, 0});
                    return c;
                  }});
  jobs.push_back({"dat/img/signcircle.png", 256, 256, 1, 1, false, [] { return MagicCircle(256, Hex(0x80B0FF), 5, 7); }});
  jobs.push_back({"dat/img/enemyexplosion.png", 82, 102, kColours, 1, false, EnemyExplosion});
  jobs.push_back({"dat/img/hiteffect1.png", 36, 36, kColours, 1, false, [] { return Sparks(1); }});
  jobs.push_back({"dat/img/hiteffect2.png", 36, 36, kColours, 1, false, [] { return Sparks(2); }});
  jobs.push_back({"dat/img/barrier.png", 236, 236, kColours, 1, false, Barrier});
  jobs.push_back({"dat/img/barrierbreak.png", 110, 110, 12, 1, false, BarrierShards});
  jobs.push_back({"dat/img/damage.png", 30, 100, kColours, 1, false, Damage});
  for (int k = 0; k < 3; ++k) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/bosseffect%d.png", k + 1);
    // k is captured by value because the painter is stored and has to keep its own layer number
    // after the loop moves on. File numbers start at 1, layers at 0.
    jobs.push_back({path, 512, 512, 1, 1, false, [k] { return Aura(k); }});
  }
  jobs.push_back({"dat/img/titlecircle.png", 96, 96, 1, 1, false, [] {
                    Canvas c = MagicCircle(96, Rgb{1, 1, 1}, 6, 21);
                    return c;
                  }});
  jobs.push_back({"dat/img/grazecircle.png", 72, 72, 1, 1, false, GrazeCircle});
  jobs.push_back({"dat/img/magic00.png", 160, 160, 1, 1, false, [] { return MagicCircle(160, Hex(0xFF80E0), 6, 31); }});
  jobs.push_back({"dat/img/box.png", 8, 8, 1, 1, true, Box});
  jobs.push_back({"dat/img/bossexplosion1.png", 256, 256, 1, 1, false, [] { return Burst(256, Hex(0xFFA060), 24, 8); }});
  jobs.push_back({"dat/img/bossexplosion2.png", 30, 30, kColours, 1, false, [] {
                    return Cells(30, 30, kColours, [](int cell, double x, double y) {
                      Px p = GlowPixel(SdStar(x - 15, y - 15, 12, 4, 0.25), PaletteColour(cell), {1.5, 0.9, 2.0, 0.5});
                      double e = Smooth(0, 3, std::min({x, 30 - x, y, 30 - y}));
                      return Px{p.r * e, p.g * e, p.b * e, p.a * e};
                    });
                  }});
  jobs.push_back({"dat/img/clearmark.png", 24, 24, 8, 1, false, [] {
                    // 0 not cleared, 1..6 the clear grades in rising order, 7 a bonus star.
                    const uint32_t cols[8] = {0x606070, 0xB08060, 0x80C0FF, 0x60E080, 0xFFD040, 0xFF70C0, 0xFFFFFF, 0xFFE060};
                    return Cells(24, 24, 8, [cols](int cell, double x, double y) {
                      // Grades 1 to 4 get stars of 3 to 6 points; 5 and 6 both get 8 and differ
                      // only in colour. The bonus star is small and sits in the top left quarter.
                      double d = cell == 7 ? SdStar(x - 6, y - 6, 5.5, 5, 0.45)
                                           : (cell == 0 ? std::fabs(SdCircle(x - 12, y - 12, 8)) - 1.2
                                                        : SdStar(x - 12, y - 12, 10, cell + 2 > 6 ? 8 : cell + 2, 0.55));
                      return GlowPixel(d, Hex(cols[cell]), {1.6, 0.6, 1.2, 0.5});
                    });
                  }});
  jobs.push_back({"dat/img/playstopmark.png", 40, 50, 2, 1, false, [] {
                    return Cells(40, 50, 2, [](int cell, double x, double y) {
                      double d = cell == 0 ? SdPolygon(x - 20, y - 25, {-9, -13, 13, 0, -9, 13})
                                           : SdBox(x - 20, y - 25, 10, 10, 1.5);
                      return GlowPixel(d, cell == 0 ? Hex(0x80FFB0) : Hex(0xFF9090), {2.0, 0.6, 2.0, 0.5});
                    });
                  }});
  jobs.push_back({"dat/img/selecter.png", 86, 69, 1, 1, false, [] {
                    Canvas c(86, 69);
                    c.Paint(0, 0, 86, 69, [](double x, double y) {
                      // The outline leaves 5 pixels to the border on all four sides, of which 1.5
                      // go to the line and the rest to its glow.
                      double d = std::fabs(SdBox(x - 43, y - 34.5, 38, 29.5, 3)) - 1.5;
                      return GlowPixel(d, Hex(0xFFE080), {1.0, 0.8, 2.0, 0.6});
                    });
                    return c;
                  }});
  jobs.push_back({"dat/img/secretwall.png", 68, 51, 1, 1, true, [] {
                    Canvas c(68, 51);
                    c.Paint(0, 0, 68, 51, [](double x, double y) {
                      double v = 0.08 + 0.05 * Fbm(x / 6, y / 6, 41, 3);
                      // The ring of the shackle reaches below y = 23, where the body begins, so
                      // the union shows only an arch above the box.
                      double lock = std::min(std::fabs(SdCircle(x - 34, y - 20, 6)) - 1.5, SdBox(x - 34, y - 30, 9, 7, 1.5));
                      double k = Cover(lock) * 0.6;
                      return Solid(Rgb{v + k * 0.5, v + k * 0.5, v * 1.4 + k * 0.6}, 1);
                    });
                    return c;
                  }});
}
