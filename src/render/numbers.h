// The digit drawers of the board, the frame-rate counter and the menu screens: numbers
// right-aligned on the cells of the number sheet (0-9, point, plus, minus, the
// zero-difference sign), one digit advance apart.
#pragma once

#include <cstdint>

constexpr int kNumCellPoint = 10;
constexpr int kNumCellPlus = 11;
constexpr int kNumCellMinus = 12;
constexpr int kNumCellZeroDiff = 13;

struct DigitGlyph {
  int cell;
  double x, y;
};
// Room for the longest number a drawer makes: 20 integer digits, the sign, the point
// and the decimals a caller can ask for.
constexpr int kMaxGlyphs = 64;

// Where the glyphs of a number go; the count is returned. The last integer digit's
// left edge is at x. The magnitude is unsigned 64-bit, so the most negative value has
// its digits; at most maxDigits digits are laid out.
int LayoutInteger(double x, double y, bool negative, uint64_t magnitude, int maxDigits,
                  DigitGlyph* out);
// Decimals digits after the point, truncated, except that a value within 1e-6 of a
// decimal of that many places counts as that decimal (12.34 stays 12.34 although the
// double lies just below it). The last decimal is at x. Nothing for a value that is
// not finite.
int LayoutReal(double x, double y, int decimals, double value, DigitGlyph* out);

// Additive mode with parameter alpha is set first and left set.
void DrawNumber(double x, double y, int alpha, int32_t value);    // up to 10 digits
void DrawNumber64(double x, double y, int alpha, int64_t value);  // up to 20 digits
void DrawUnsigned(double x, double y, int alpha, uint64_t value); // scores: never negative
void DrawReal(int alpha, int decimals, double value, double x, double y);
