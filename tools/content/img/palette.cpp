#include "img/art.h"

namespace {
struct Entry {
  uint32_t rgb;
  const char* name;
};
// Hue order around the wheel, then white, so neighbouring cells read as neighbours.
constexpr Entry kPalette[kColours] = {
    {0xFF3030, "red"},    {0xFF8A1E, "orange"}, {0xFFE02A, "yellow"}, {0xA8F02A, "lime"},
    {0x2EE05A, "green"},  {0x22E8C0, "teal"},   {0x2AD4FF, "cyan"},   {0x3A8CFF, "azure"},
    {0x4650FF, "blue"},   {0x9A4CFF, "violet"}, {0xE040F0, "magenta"}, {0xFF5AA8, "pink"},
    {0xE8ECF4, "white"},
};
}  // namespace

Rgb PaletteColour(int c) { return Hex(kPalette[((c % kColours) + kColours) % kColours].rgb); }
const char* PaletteName(int c) { return kPalette[((c % kColours) + kColours) % kColours].name; }

Px GlowPixel(double d, Rgb colour, const GlowStyle& s) {
  if (d <= 0.5) {
    // Inside: white core fading to the full colour over the rim.
    double t = Smooth(-s.rim * 1.3, -s.rim * 0.3, d);  // 0 deep inside, 1 at the rim
    Rgb white = Mix(colour, Rgb{1, 1, 1}, s.core);
    Rgb c = Mix(white, colour, t);
    double cov = Cover(d);
    double halo = s.glowAlpha * (1 - cov);
    return Solid(c, cov + halo * (1 - cov));
  }
  double a = s.glowAlpha * std::exp(-(d - 0.5) / s.glow);
  return Solid(colour, a);
}
