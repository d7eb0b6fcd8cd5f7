// The player, the enemies and the bosses. Characters are built from shaded shapes
// with a dark outline and a light rim so they read at their small drawn size.
#include <algorithm>
#include <cstdio>

#include "img/art.h"

namespace {

using Shape = std::function<double(double, double)>;

// A solid shape lit from the upper left, with an outline of width ow.
void Body(Canvas& c, const Shape& sd, Rgb base, double size, double ow = 1.5,
          Rgb outline = Rgb{0.05, 0.03, 0.10}, double alpha = 1.0) {
  // sd must return pixels, negative inside, because ow, size and the antialiased edge use the same
  // unit. A shape that scales its coordinates has to scale its result back, or its outline changes
  // width.
  c.Paint(0, 0, c.w, c.h, [&](double x, double y) {
    double d = sd(x, y);
    if (d > ow + 1) return Px{};
    double inner = Cover(d + ow);     // fill region
    // The outline lies inside the edge: the fill starts ow pixels further in than the whole shape,
    // so a thicker outline eats into the fill and leaves the silhouette alone. With ow 0 no
    // outline shows.
    double outer = Cover(d);          // fill + outline
    // Light: brighter toward the top-left, a thin bright rim just inside the edge.
    double lx = (x / c.w - 0.3), ly = (y / c.h - 0.25);
    // Light depends on the place in the canvas, not in the shape, so parts stacked into one
    // character share one light. It peaks at 1.15; the bottom right corner gives 1.15 - 0.6 * 1.03
    // = 0.53, which the clamp raises to 0.55.
    double light = 1.15 - 0.6 * std::sqrt(lx * lx + ly * ly);
    double rim = Smooth(-size * 0.18, -ow, d) * 0.35;
    Rgb col = base * std::clamp(light, 0.55, 1.25) + Rgb{rim, rim, rim};
    Rgb mixed = Mix(outline, col, inner / std::max(outer, 1e-9));
    return Solid(mixed, outer * alpha);
  });
}

void Glow(Canvas& c, double cx, double cy, double r, Rgb col, double alpha) {
  c.Paint(0, 0, c.w, c.h, [&](double x, double y) {
    // r sets the falloff and is not a hard edge: at distance r the alpha is still about 8% of its
    // peak. With alpha 0.35 the 0.002 cutoff comes at about 1.44 r.
    double d = std::hypot(x - cx, y - cy) / r;
    double a = alpha * std::exp(-d * d * 2.5);
    return a < 0.002 ? Px{} : Solid(col, a);
  }, true);
}

Shape Rotated(Shape s, double cx, double cy, double ang) {
  // s must be drawn around its own origin, which lands on (cx, cy). The query point is turned back
  // by ang, so the shape turns clockwise on screen, where y grows downward. Distances survive a
  // rotation, and the result holds copies, so it can outlive this call.
  double cs = std::cos(ang), sn = std::sin(ang);
  return [=](double x, double y) {
    double dx = x - cx, dy = y - cy;
    return s(dx * cs + dy * sn, -dx * sn + dy * cs);
  };
}

// ---------------------------------------------------------------- small figures
struct FigureStyle {
  Rgb hair, dress, skin{1.0, 0.86, 0.76}, accent;
  bool wings;
};

// A small caped figure for 64 x 64 cells; lean -1 left, 0 still, 1 right.
void Figure(Canvas& c, const FigureStyle& st, double lean, double phase, double scale) {
  double cx = c.w / 2.0, cy = c.h / 2.0;
  double s = scale;
  double tilt = lean * 0.22;
  auto P = [&](double x, double y) {  // figure space -> pixel offsets with lean
    return std::pair<double, double>{cx + (x * std::cos(tilt) - y * std::sin(tilt)) * s,
                                     cy + (x * std::sin(tilt) + y * std::cos(tilt)) * s};
  };
  auto local = [&](double x, double y) {  // pixel -> figure space
    double dx = (x - cx) / s, dy = (y - cy) / s;
    return std::pair<double, double>{dx * std::cos(tilt) + dy * std::sin(tilt),
                                     -dx * std::sin(tilt) + dy * std::cos(tilt)};
  };
  double flap = std::sin(phase * 2 * kPi);
  if (st.wings) {
    // Light wings behind the shoulders, beating with the phase.
    for (int side = -1; side <= 1; side += 2) {
      double ang = side * (0.9 + 0.25 * flap);
      Shape wing = [=](double x, double y) {
        auto [lx, ly] = local(x, y);
        double px = lx - side * 8, py = ly + 1;
        double cs = std::cos(ang), sn = std::sin(ang);
        double rx = px * cs + py * sn, ry = -px * sn + py * cs;
        return SdEllipse(rx, ry + 8, 4.6, 9.5) * s;
      };
      Body(c, wing, Mix(st.accent, Rgb{1, 1, 1}, 0.45), 8 * s, 1.0, st.accent * 0.5, 0.8);
    }
  }
  // Cape / skirt.
  double sway = 1.5 * flap;
  Body(c, [&](double x, double y) {
    auto [lx, ly] = local(x, y);
    return SdPolygon(lx, ly, {-5, -2, 5, -2, 11 + sway, 19, 0, 21, -11 + sway, 19}) * s;
  }, st.dress, 20 * s);
  Body(c, [&](double x, double y) {
    auto [lx, ly] = local(x, y);
    return SdBox(lx, ly + 1, 5, 6, 2) * s;
  }, st.dress * 1.15, 8 * s);
  // Head, hair and face.
  Body(c, [&](double x, double y) {
    auto [lx, ly] = local(x, y);
    return std::min(SdCircle(lx, ly + 11, 9.5), SdEllipse(lx + 1.5 * lean, ly + 4, 9, 6)) * s;
  }, st.hair, 18 * s);
  Body(c, [&](double x, double y) {
    auto [lx, ly] = local(x, y);
    return SdEllipse(lx + 1.2 * lean, ly + 8.5, 6.2, 5.5) * s;
  }, st.skin, 10 * s, 0.6, st.hair * 0.5);
  for (int side = -1; side <= 1; side += 2) {
    // Plain copies: lambdas cannot capture structured bindings on every compiler.
    auto eye = P(side * 2.6 + 1.6 * lean, -8.5);
    double ex = eye.first, ey = eye.second;
    c.Paint(0, 0, c.w, c.h, [&](double x, double y) {
      return Solid(st.accent * 0.6, Cover(SdEllipse(x - ex, y - ey, 1.1 * s, 1.6 * s)));
    });
  }
  // A ribbon on the hair.
  auto ribbon = P(6 - 2 * lean, -18);
  double rx = ribbon.first, ry = ribbon.second;
  Body(c, [&](double x, double y) { return SdStar(x - rx, y - ry, 3.6 * s, 4, 0.45); }, st.accent,
       4 * s, 0.8);
}

Canvas PlayerSheet() {
  FigureStyle st{Hex(0xF2F0FF), Hex(0x3A58C8), Rgb{1.0, 0.86, 0.76}, Hex(0xFF4E7A), true};
  return Sheet(64, 64, 4, 3, 12, [&](Canvas& c, int cell) {
    int row = cell / 4, ph = cell % 4;
    double lean = row == 0 ? 0 : (row == 1 ? -1 : 1);
    Glow(c, 32, 34, 26, Rgb{0.45, 0.55, 1.0}, 0.35);
    Figure(c, st, lean, ph / 4.0, 1.1);
    // The hood's clasp, a deep blue gem in a gold setting, sits on the hit point (the
    // cell's centre in every pose). The centre mark is added onto the character, so on
    // the white hood it would vanish. Time-slow inverts the field after the mark, which
    // then darkens what is under it instead: the gem is dark enough for the white core
    // of normal play and still light enough for the black core of time-slow.
    c.Paint(24, 24, 16, 16, [](double x, double y) {
      const double d = std::hypot(x - 32, y - 32);
      const Px gem = Solid(Mix(Hex(0x4A54C0), Hex(0x262A70), Clamp01(d / 4.4)), Cover(d - 4.4));
      const Px setting = Solid(Hex(0xE8C060), Cover(std::fabs(d - 4.85) - 0.45));
      return Px{setting.r + gem.r * (1 - setting.a), setting.g + gem.g * (1 - setting.a),
                setting.b + gem.b * (1 - setting.a), setting.a + gem.a * (1 - setting.a)};
    });
  });
}

Canvas BossSheet(const FigureStyle& st, Rgb aura) {
  return Sheet(64, 64, 3, 1, 3, [&](Canvas& c, int cell) {
    Glow(c, 32, 32, 30, aura, 0.5);
    // The cells run left, still, right, unlike the player's rows, which start with still.
    Figure(c, st, cell - 1.0, 0.2 * cell, 1.12);
  });
}

Canvas CentreMarks() {
  // 0: the hit-point mark, 1: graze spark, 2: damage spark.
  return Sheet(12, 12, 3, 1, 3, [](Canvas& c, int cell) {
    Rgb cols[3] = {Rgb{1, 1, 1}, Rgb{0.8, 0.9, 1.0}, Rgb{1.0, 0.45, 0.35}};
    c.Paint(0, 0, 12, 12, [&](double x, double y) {
      double d = cell == 0 ? SdCircle(x - 6, y - 6, 3.2) : SdStar(x - 6, y - 6, 5.5, 4, 0.3);
      GlowStyle gs{1.2, 0.9, 1.2, 0.6};
      if (cell == 0) {
        // A white core, a gap and a red ring, all inside the clasp of the player
        // picture: the mark is added onto the character, and the clasp is what it
        // stands out from.
        const double r = std::hypot(x - 6, y - 6);
        const Px ring = Solid(Rgb{1, 0.18, 0.28}, Cover(std::fabs(r - 3.4) - 0.5));
        const Px core = Solid(Rgb{1, 1, 1}, Cover(r - 1.9));  // about the hit core's radius, 2
        return Px{core.r + ring.r * (1 - core.a), core.g + ring.g * (1 - core.a), core.b + ring.b * (1 - core.a),
                  core.a + ring.a * (1 - core.a)};
      }
      return GlowPixel(d, cols[cell], gs);
    });
  });
}

Canvas ShotSprite(int w, int h, Rgb col, int kind) {
  Canvas c(w, h);
  c.Paint(0, 0, w, h, [&](double x, double y) {
    // The shapes have fixed pixel sizes around the middle and do not scale with w and h: the
    // centre shot is 30 pixels high and needs its canvas of 32.
    x -= w / 2.0;
    y -= h / 2.0;
    double d;
    if (kind == 0) d = SdEllipse(x, y, 2.6, 7.5);                 // side shot
    else if (kind == 1) d = SdPolygon(x, y, {0, -15, 4, 6, 0, 15, -4, 6});  // centre shot
    else d = SdStar(x, y, 10, 6, 0.45);                           // counterattack
    return GlowPixel(d, col, {1.4, 0.9, 2.0, 0.5});
  });
  return c;
}

// ---------------------------------------------------------------- enemies
struct EnemyDesign {
  uint32_t body, wing;
  int wingKind;   // 0 feather, 1 bat, 2 insect, 3 petals, 4 tentacles, 5 orbit
  int eyes;       // 1 or 2
  double bodyR;
};

const EnemyDesign kEnemies[12] = {
    {0x5AA0FF, 0xC8E4FF, 0, 2, 52}, {0xFF6A6A, 0xFFC0A0, 1, 2, 50}, {0x7CE07C, 0xD0FFD0, 2, 2, 48},
    {0xFFB84A, 0xFFE8A0, 3, 1, 46}, {0xC070FF, 0xE8C8FF, 4, 1, 54}, {0x40E0D0, 0xB0FFF4, 5, 1, 44},
    {0xFF7AC8, 0xFFD0F0, 0, 2, 50}, {0x8A8AFF, 0xD0D0FF, 1, 1, 52}, {0xE0E060, 0xFFFFC0, 2, 1, 46},
    {0xFF9050, 0xFFD8B0, 3, 2, 48}, {0x60C0FF, 0xD8F0FF, 4, 2, 50}, {0xF0F0F8, 0xA0C8FF, 5, 2, 50},
};

void Enemy(Canvas& c, const EnemyDesign& e, int frame) {
  double cx = 140, cy = 140;
  double t = frame / 8.0;                    // 0..1, the sheet plays it back and forth
  // Frames 0, 4 and 8 give 1, 0 and -1. The cosine slows at both ends, where back-and-forth
  // playback turns round, so the motion does not jerk.
  double flap = std::cos(t * kPi);           // 1 .. -1
  Rgb body = Hex(e.body), wing = Hex(e.wing);
  Glow(c, cx, cy, 125, body, 0.35);
  // Called twice, with the body and face drawn in between. Kinds 0 to 4 skip the front pass and so
  // stay behind the body; the crystals divide themselves between the two passes.
  auto wings = [&](bool front) {
    for (int side = -1; side <= 1; side += 2) {
      switch (e.wingKind) {
        case 0: case 1: case 2: {
          if (front) break;
          double ang = side * (0.75 + 0.45 * flap);
          for (int k = 0; k < (e.wingKind == 2 ? 2 : 1); ++k) {
            double a = ang + side * k * 0.55;
            Shape base;
            if (e.wingKind == 0) base = [](double x, double y) { return SdEllipse(x, y + 55, 30, 62); };
            else if (e.wingKind == 1)
              base = [](double x, double y) {
                return SdPolygon(x, y, {0, 0, -34, -40, -10, -70, 8, -118, 26, -70, 40, -46});
              };
            else base = [](double x, double y) { return SdEllipse(x, y + 50, 22, 52); };
            Body(c, Rotated(base, cx + side * 26, cy - 6, a), wing, 40, 5, body * 0.35,
                 e.wingKind == 2 ? 0.7 : 1.0);
          }
          break;
        }
        case 3: {  // petals that open and close around the body
          if (front) break;
          for (int k = 0; k < 4; ++k) {
            // Makes four petals in all, not four per side: the left pass takes k 0 and 2, the
            // right pass 1 and 3.
            if ((k % 2 == 0) != (side < 0)) continue;
            double a = k * kPi / 2 + kPi / 4 + 0.25 * flap;
            double len = 78 + 16 * flap;
            Body(c, Rotated([len](double x, double y) { return SdEllipse(x, y + len * 0.5, 28, len * 0.62); }, cx,
                            cy, a), wing, 40, 5, body * 0.35);
          }
          break;
        }
        case 4: {  // tentacles below, waving
          if (front) break;
          for (int k = 0; k < 2; ++k) {
            double baseX = side * (16 + 24 * k);
            Shape tent = [=](double x, double y) {
              double best = 1e9;
              for (int i = 0; i < 8; ++i) {
                double yy = cy + 30 + i * 12;
                // The sway grows from 3 pixels at the root to about 12 at the tip, so the root
                // stays tucked behind the body.
                double xx = cx + baseX + std::sin(i * 0.7 + flap * 1.5 + k) * 10 * (i / 8.0 + 0.3);
                best = std::min(best, SdCircle(x - xx, y - yy, 13 - i * 1.2));
              }
              return best;
            };
            Body(c, tent, wing, 20, 5, body * 0.35);
          }
          break;
        }
        default: {  // orbiting crystals: they pass behind, then in front of the body
          for (int k = 0; k < 2; ++k) {
            // Here side just picks another pair: the four crystals stand a quarter turn apart and
            // move half a turn over the sheet.
            double a = t * kPi + k * kPi + (side < 0 ? 0 : kPi / 2);
            // A positive sine is the lower half of the flat orbit, which reads as the near side,
            // so that crystal waits for the pass after the body.
            bool inFront = std::sin(a) > 0;
            if (inFront != front) continue;
            double ox = cx + std::cos(a) * 100, oy = cy + std::sin(a) * 28;
            Body(c, [=](double x, double y) {
              return SdPolygon(x - ox, y - oy, {0, -24, 13, 0, 0, 24, -13, 0});
            }, wing, 20, 5, body * 0.35);
          }
        }
      }
    }
  };
  wings(false);
  // Body with a lighter belly and a face turned slightly to the left.
  double squash = (e.wingKind == 3 || e.wingKind == 5) ? 1 + 0.05 * flap : 1.0;
  Body(c, [&](double x, double y) { return SdEllipse(x - cx, y - cy, e.bodyR * squash, e.bodyR / squash); },
       body, e.bodyR, 6, body * 0.25);
  Body(c, [&](double x, double y) {
    return SdEllipse(x - cx + 8, y - cy - e.bodyR * 0.28, e.bodyR * 0.55, e.bodyR * 0.45);
  }, Mix(body, Rgb{1, 1, 1}, 0.55), e.bodyR * 0.5, 0.0);
  for (int k = 0; k < e.eyes; ++k) {
    double ex = cx - 14 + (e.eyes == 2 ? (k ? 14 : -18) : 0), ey = cy - 8;
    double er = e.eyes == 2 ? 11 : 17;
    Body(c, [=](double x, double y) { return SdEllipse(x - ex, y - ey, er, er * 1.25); }, Rgb{1, 1, 1}, er, 3,
         body * 0.2);
    Body(c, [=](double x, double y) { return SdCircle(x - ex + er * 0.3, y - ey, er * 0.55); }, Rgb{0.1, 0.08, 0.2},
         er, 0);
  }
  wings(true);
}

// Single-image enemies spin as they fly: shapes with rotational symmetry.
Canvas Spinner(int kind) {
  Canvas c(128, 128);
  Rgb cols[6] = {Hex(0xFF5050), Hex(0x50C0FF), Hex(0xFFD040), Hex(0xB060FF), Hex(0x40E090), Hex(0xFF80C0)};
  Rgb col = cols[kind];
  Glow(c, 64, 64, 60, col, 0.4);
  // kind must be 0 to 5, as it indexes cols; it gives stars of 3 to 8 points. The parts share the
  // centre (64, 64), so spinning does not make them wobble.
  int points = 3 + kind;
  double inner = kind < 3 ? 0.42 : 0.62;
  Body(c, [&](double x, double y) { return SdStar(x - 64, y - 64, 54, points, inner); }, col, 30, 4, col * 0.3);
  Body(c, [&](double x, double y) { return std::fabs(SdCircle(x - 64, y - 64, 22)) - 5; },
       Mix(col, Rgb{1, 1, 1}, 0.5), 10, 2, col * 0.3);
  Body(c, [&](double x, double y) { return SdCircle(x - 64, y - 64, 11); }, Rgb{1, 1, 1}, 10, 2, col * 0.3);
  return c;
}

}  // namespace

Canvas EnemySheet(int k) {
  return Sheet(280, 280, 3, 3, 9, [k](Canvas& c, int frame) { Enemy(c, kEnemies[k], frame); });
}

Canvas StageBossSheet(int stage) {
  if (stage == 42)
    return BossSheet({Hex(0x3A2850), Hex(0x8A2CC8), Rgb{1.0, 0.86, 0.8}, Hex(0xFF8A3A), true}, Hex(0xB050FF));
  return BossSheet({Hex(0x7AD8FF), Hex(0x1E6E9A), Rgb{1.0, 0.88, 0.8}, Hex(0xFFE060), false}, Hex(0x40C0FF));
}

// Cell size times cell count must equal the canvas each function draws, or WriteImages reports the
// file and fails: 3 x 3 cells of 280 need 840 x 840.
void AddActorJobs(std::vector<ImageJob>& jobs) {
  jobs.push_back({"dat/img/char.png", 64, 64, 4, 3, false, PlayerSheet});
  jobs.push_back({"dat/img/chcenter.png", 12, 12, 3, 1, false, CentreMarks});
  jobs.push_back({"dat/img/chshot1.png", 18, 18, 2, 1, false, [] {
                    Canvas a = ShotSprite(18, 18, Hex(0x80D0FF), 0), b = ShotSprite(18, 18, Hex(0x80D0FF), 0);
                    Canvas s(36, 18);
                    s.Blit(a, 0, 0);
                    s.Blit(b, 18, 0);
                    return s;
                  }});
  jobs.push_back({"dat/img/chshot2.png", 12, 32, 1, 1, false, [] { return ShotSprite(12, 32, Hex(0xA0FFD0), 1); }});
  jobs.push_back({"dat/img/chshot3.png", 24, 24, 1, 1, false, [] { return ShotSprite(24, 24, Hex(0xFFB0F0), 2); }});
  for (int k = 0; k < 12; ++k) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/enemy_%02d.png", k);
    // k is captured by value because the drawing runs after this loop has ended; path is copied
    // into the job's string.
    jobs.push_back({path, 280, 280, 3, 3, false, [k] { return EnemySheet(k); }});
  }
  const int singles[6] = {20, 21, 22, 30, 31, 32};
  for (int i = 0; i < 6; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/img/enemy_%02d.png", singles[i]);
    // The file number comes from singles but the design from i: enemy_30 has i = 3, a star of six
    // points.
    jobs.push_back({path, 128, 128, 1, 1, false, [i] { return Spinner(i); }});
  }
  jobs.push_back({"dat/img/boss000.png", 64, 64, 3, 1, false, [] { return StageBossSheet(0); }});
  jobs.push_back({"dat/img/boss042.png", 64, 64, 3, 1, false, [] { return StageBossSheet(42); }});
}
