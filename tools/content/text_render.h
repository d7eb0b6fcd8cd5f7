// Text in pictures: IPA Gothic and IPA Mincho found through fontconfig, rendered
// with FreeType into a coverage mask and composed with a fill, an outline and a glow.
#pragma once

#include <string>

#include "img/raster.h"

// The P faces are the proportional cuts, better for Latin text.
enum class FontFace { Gothic, Mincho, PGothic, PMincho };

struct TextStyle {
  FontFace face = FontFace::Gothic;
  double size = 16;            // pixel size of the em square
  Rgb top{1, 1, 1};            // fill, vertical gradient from top to bottom of the em
  Rgb bottom{1, 1, 1};
  Rgb outline{0, 0, 0};
  double outlineWidth = 0;     // pixels; 0 for none
  double outlineAlpha = 1;
  Rgb glow{0, 0, 0};
  double glowRadius = 0;       // soft light around the letters; 0 for none
  double glowAlpha = 0.6;
};

// True once all four faces were found; the content tool fails without them.
bool FontsAvailable();
const std::string& FontFile(FontFace face);

// Advance width of the text in pixels.
double TextWidth(const std::string& utf8, const TextStyle& style);
// Draws with the baseline at y and the pen starting at x.
void DrawText(Canvas& canvas, double x, double y, const std::string& utf8, const TextStyle& style);
// Draws centred in the box (x, y, w, h) (left-aligned when alignLeft), shrinking the
// size until the text fits the width.
void DrawTextInBox(Canvas& canvas, double x, double y, double w, double h, const std::string& utf8,
                   TextStyle style, bool alignLeft = false);
