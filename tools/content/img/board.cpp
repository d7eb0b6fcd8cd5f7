// The score board's frames and gauge fills. Fills are flat bright colours; the
// shimmer frames are drawn in multiply mode by the game, so they are near white
// with a darker band that travels once around in its frame count.
#include <algorithm>

#include "img/art.h"

namespace {

// A glassy tube frame: an outlined rounded rectangle around (x, y, w, h).
void Tube(Canvas& c, double x, double y, double w, double h, Rgb col) {
  c.Paint(0, 0, c.w, c.h, [&](double px, double py) {
    double d = SdBox(px - (x + w / 2), py - (y + h / 2), w / 2 + 2, h / 2 + 2, 3);
    double line = Clamp01(1.2 - std::fabs(d));
    double inner = d < 0 ? 0.25 : 0;
    Px frame = Solid(col, line);
    Px back = Solid(Rgb{0.02, 0.02, 0.05}, inner);
    return Px{frame.r + back.r * (1 - frame.a), frame.g + back.g * (1 - frame.a), frame.b + back.b * (1 - frame.a),
              frame.a + back.a * (1 - frame.a)};
  });
}

Canvas VCase() {
  Canvas c(120, 448);
  Canvas a(60, 448), b(60, 448);
  Tube(a, 49, 6, 8, 400, Hex(0x90B8FF));
  Tube(b, 3, 42, 8, 400, Hex(0xFF9AC8));
  c.Blit(a, 0, 0);
  c.Blit(b, 60, 0);
  return c;
}

Rgb FillColour(int cell) {
  const uint32_t cols[6] = {0x40F080, 0xFFD040, 0xFF4040, 0xC070FF, 0xFF9040, 0xFF3060};
  return Hex(cols[cell]);
}

// Shimmer value at position t (pixels along the gauge) for frame f of n.
double Shimmer(double t, int f, int n, double length) {
  double phase = t / length - static_cast<double>(f) / n;
  phase -= std::floor(phase);
  double band = std::exp(-std::pow((phase - 0.5) / 0.08, 2));
  return 1.0 - 0.35 * band;
}

Canvas VGage() {
  return Sheet(8, 400, 66, 1, 66, [](Canvas& c, int cell) {
    c.Paint(0, 0, 8, 400, [cell](double x, double y) {
      double across = 1 - 0.5 * std::pow((x - 4) / 4, 2);  // round tube shading
      if (cell < 6) return Solid(FillColour(cell) * (0.55 + 0.55 * across), 1);
      int f = cell < 36 ? cell - 6 : cell - 36;
      double s = Shimmer(y, f, 30, 400) * (0.9 + 0.1 * across);
      return Solid(Rgb{s, s, s}, 1);
    });
  });
}

Canvas HCase() {
  Canvas c(110, 16);
  Tube(c, 5, 4, 100, 8, Hex(0xA0D0FF));
  return c;
}

Canvas HGage() {
  return Sheet(100, 8, 1, 57, 57, [](Canvas& c, int cell) {
    c.Paint(0, 0, 100, 8, [cell](double x, double y) {
      double across = 1 - 0.5 * std::pow((y - 4) / 4, 2);
      if (cell < 3) {
        const uint32_t cols[3] = {0x40A8FF, 0xFFD040, 0x808890};
        return Solid(Hex(cols[cell]) * (0.55 + 0.55 * across), 1);
      }
      int f = cell < 27 ? cell - 3 : cell - 27, n = cell < 27 ? 24 : 30;
      double s = Shimmer(x, f, n, 100) * (0.9 + 0.1 * across);
      return Solid(Rgb{s, s, s}, 1);
    });
  });
}

}  // namespace

void AddBoardJobs(std::vector<ImageJob>& jobs) {
  jobs.push_back({"dat/img/vcase.png", 60, 448, 2, 1, false, VCase});
  jobs.push_back({"dat/img/vgage.png", 8, 400, 66, 1, false, VGage});
  jobs.push_back({"dat/img/hcase.png", 110, 16, 1, 1, false, HCase});
  jobs.push_back({"dat/img/hgage.png", 100, 8, 1, 57, false, HGage});
}
