/*
 * Shades each pixel from its distance to the centre as a fraction of the half side, so the picture
 * keeps its proportions at any size.
 */
#include "platform/window/icon.h"

#include <cmath>

namespace pfi {

// A glowing ring around a bright core on a dark disc, the look of the game's bullets.
void MakeWindowIcon(std::vector<uint8_t>* rgba, int* size) {
  *size = 32;
  DrawIcon(*size, rgba);
}

void DrawIcon(int n, std::vector<uint8_t>* rgba) {
  if (n <= 0) n = 1;
  rgba->assign(static_cast<size_t>(n) * n * 4, 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
      const double r = std::sqrt(dx * dx + dy * dy) / (n / 2.0);
      uint8_t* p = &(*rgba)[(static_cast<size_t>(y) * n + x) * 4];
      // Pixels outside the disc keep the zeros from assign, so the corners stay fully transparent.
      if (r > 1.0) continue;
      const double ring = std::exp(-std::pow((r - 0.72) / 0.09, 2.0));
      const double core = std::exp(-std::pow(r / 0.22, 2.0));
      // Alpha fades to zero across the outer rim: r 0.97 gives 0.5, stored as 127.
      const double edge = r > 0.94 ? (1.0 - r) / 0.06 : 1.0;
      auto channel = [](double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 1 ? 255 : v * 255); };
      p[0] = channel(0.10 + 0.95 * ring + 0.9 * core);
      p[1] = channel(0.06 + 0.35 * ring + 0.9 * core);
      p[2] = channel(0.22 + 0.85 * ring + 0.8 * core);
      p[3] = channel(edge);
    }
  }
}

}  // namespace pfi
