#include "render/numbers.h"

#include <cmath>

#include "core/assets.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

double Advance() { return NumberDigitAdvance; }

void DrawGlyphs(int alpha, const DigitGlyph* glyphs, int count) {
  PfSetBlend(kPfBlendAdd, alpha);
  for (int i = 0; i < count; ++i) {
    const int cell = glyphs[i].cell;
    if (cell < 0 || cell >= 14) continue;
    PfDrawImage(glyphs[i].x, glyphs[i].y, NumImage[cell], 1);
  }
}

}  // namespace

// Takes the lowest digit first: 305 puts 5 at x, 0 one advance to the left and 3 two. Zero still
// gives one digit. The minus follows the highest digit, so a number cut off by maxDigits gets
// none, and out needs room for one glyph more than the digits.
int LayoutInteger(double x, double y, bool negative, uint64_t magnitude, int maxDigits,
                  DigitGlyph* out) {
  int n = 0;
  for (int i = 0; i < maxDigits && i < 20; ++i) {
    out[n++] = {static_cast<int>(magnitude % 10), x - Advance() * i, y};
    magnitude /= 10;
    if (magnitude == 0) {
      if (negative) out[n++] = {kNumCellMinus, x - Advance() * (i + 1), y};
      break;
    }
  }
  return n;
}

int LayoutReal(double x, double y, int decimals, double value, DigitGlyph* out) {
  if (!std::isfinite(value)) return 0;
  if (decimals < 0) decimals = 0;
  // The glyph room bounds the decimals (a board value never asks for more than two).
  if (decimals > kMaxGlyphs - 22) decimals = kMaxGlyphs - 22;
  const bool negative = value < 0;
  const double m = std::fabs(value);
  // Past 2^64 the integer part no longer has exact digits; it shows its 20 lowest
  // of the largest magnitude instead of wrapping.
  const double kTop = 18446744073709549568.0;
  // Converting a double of 2^64 or more to uint64_t is undefined, so the limit is tested before
  // the cast.
  uint64_t whole = m >= kTop ? UINT64_MAX : static_cast<uint64_t>(m);
  double f = m - std::trunc(m);
  int fracDigits[kMaxGlyphs] = {};
  bool snapped = false;
  if (decimals <= 9) {
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const double scaled = f * static_cast<double>(scale);
    const double nearest = std::nearbyint(scaled);
    // With two decimals, 12.34 scales to about 34 and snaps to 34, while 12.345 scales to about
    // 34.5, is too far from a whole number and is truncated below.
    if (std::fabs(scaled - nearest) <= 1e-6 * static_cast<double>(scale)) {
      uint64_t q = static_cast<uint64_t>(nearest);
      // With one decimal, 2.9999999 rounds to 10 tenths, which becomes 0 tenths and a carry, shown
      // as 3.0. A whole part already at the maximum is not raised, since it would wrap to 0.
      if (q >= scale) {  // .999... counts as the next whole number
        q -= scale;
        if (whole != UINT64_MAX) ++whole;
      }
      // Filling from the last decimal back keeps leading zeros: 0.05 gives 0, then 5.
      for (int i = decimals - 1; i >= 0; --i) {
        fracDigits[i] = static_cast<int>(q % 10);
        q /= 10;
      }
      snapped = true;
    }
  }
  if (!snapped) {
    for (int i = 0; i < decimals; ++i) {
      f *= 10;
      const double d = std::trunc(f);
      fracDigits[i] = d < 0 ? 0 : d > 9 ? 9 : static_cast<int>(d);
      f -= d;
    }
  }
  int n = 0;
  for (int i = 0; i < decimals; ++i)
    out[n++] = {fracDigits[i], x - Advance() * (decimals - 1) + Advance() * i, y};
  out[n++] = {kNumCellPoint, x - Advance() * decimals, y};
  n += LayoutInteger(x - Advance() * (decimals + 1), y, negative, whole, 20, out + n);
  return n;
}

void DrawNumber(double x, double y, int alpha, int32_t value) {
  DigitGlyph g[kMaxGlyphs];
  // The magnitude is taken in 64 bits, so -2147483648 has its ten digits.
  const int64_t v = value;
  const int n = LayoutInteger(x, y, v < 0, static_cast<uint64_t>(v < 0 ? -v : v), 10, g);
  DrawGlyphs(alpha, g, n);
}

void DrawNumber64(double x, double y, int alpha, int64_t value) {
  DigitGlyph g[kMaxGlyphs];
  // Negating in unsigned arithmetic avoids the signed overflow of the most negative value, which
  // comes out as 2^63.
  const uint64_t magnitude =
      value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  const int n = LayoutInteger(x, y, value < 0, magnitude, 20, g);
  DrawGlyphs(alpha, g, n);
}

void DrawUnsigned(double x, double y, int alpha, uint64_t value) {
  DigitGlyph g[kMaxGlyphs];
  const int n = LayoutInteger(x, y, false, value, 20, g);
  DrawGlyphs(alpha, g, n);
}

void DrawReal(int alpha, int decimals, double value, double x, double y) {
  DigitGlyph g[kMaxGlyphs];
  const int n = LayoutReal(x, y, decimals, value, g);
  DrawGlyphs(alpha, g, n);
}
