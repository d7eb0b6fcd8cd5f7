// The digit drawers' layout: which cell goes where, right-aligned on x.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/sound.h"
#include "render/numbers.h"

namespace {

// "cell@x" per glyph in drawing order; cells 10..13 as '.', '+', '-', '='.
std::string Shown(const DigitGlyph* g, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    // Cells must lie in 0..13: 10 picks '.' and 12 picks '-', while 14 would pick the string's
    // terminating zero and anything higher would read past it.
    const char c = g[i].cell < 10 ? static_cast<char>('0' + g[i].cell) : ".+-="[g[i].cell - 10];
    if (!out.empty()) out += ' ';
    out += c;
    // The cast drops any fraction of x, so the expected strings check whole pixels only.
    out += '@' + std::to_string(static_cast<int>(g[i].x));
  }
  return out;
}

class Numbers : public ::testing::Test {
 protected:
  // The expected positions step by this advance, 200 then 190 then 180; it is shared state, so
  // each test sets it afresh.
  void SetUp() override { NumberDigitAdvance = 10; }
};

TEST_F(Numbers, IntegersRightAlignedWithTheirSign) {
  struct Case {
    int64_t value;
    int maxDigits;
    const char* shown;
  };
  const Case cases[] = {
      {0, 10, "0@200"},
      {-5, 10, "5@200 -@190"},
      {120, 10, "0@200 2@190 1@180"},
      {std::numeric_limits<int32_t>::min(), 10,
       "8@200 4@190 6@180 3@170 8@160 4@150 7@140 4@130 1@120 2@110 -@100"},
      {std::numeric_limits<int64_t>::min(), 20,
       "8@200 0@190 8@180 5@170 7@160 7@150 4@140 5@130 8@120 6@110 3@100 0@90 2@80 7@70 3@60 3@50 2@40 2@30 "
       "9@20 -@10"},
  };
  for (const Case& c : cases) {
    DigitGlyph g[kMaxGlyphs];
    // Negating in unsigned arithmetic keeps the most negative int64_t defined, where a plain minus
    // would overflow: -5 gives 5, and the minimum gives 2^63.
    const uint64_t magnitude = c.value < 0 ? ~static_cast<uint64_t>(c.value) + 1 : static_cast<uint64_t>(c.value);
    EXPECT_EQ(Shown(g, LayoutInteger(200, 7, c.value < 0, magnitude, c.maxDigits, g)), c.shown) << c.value;
  }
  // Unsigned scores keep their top bit as a digit, never a sign.
  DigitGlyph g[kMaxGlyphs];
  EXPECT_EQ(Shown(g, LayoutInteger(200, 0, false, 4294967295u, 20, g)),
            "5@200 9@190 2@180 7@170 6@160 9@150 4@140 9@130 2@120 4@110");
}

TEST_F(Numbers, RealsTruncateExceptJustBelowADecimal) {
  struct Case {
    int decimals;
    double value;
    const char* shown;
  };
  // Glyphs come lowest decimal first: 52.7 puts 7 at 118, the point at 108, then 2 and 5
  // leftwards. With zero decimals the point still takes 118.
  const Case cases[] = {
      {1, 99.96, "9@118 .@108 9@98 9@88"},                 // truncated, not rounded
      {1, -0.5, "5@118 .@108 0@98 -@88"},
      {1, 52.7, "7@118 .@108 2@98 5@88"},
      {2, 12340 / 1000.0, "3@108 4@118 .@98 2@88 1@78"},   // 12.339999... counts as 12.34
      {1, 1000 / (1000 / 60.0), "0@118 .@108 0@98 6@88"},  // 59.99999... frames per second is 60.0
      {1, 59.99, "9@118 .@108 9@98 5@88"},
      {1, 0, "0@118 .@108 0@98"},
      {0, 7.9, ".@118 7@108"},
  };
  for (const Case& c : cases) {
    DigitGlyph g[kMaxGlyphs];
    EXPECT_EQ(Shown(g, LayoutReal(118, 154, c.decimals, c.value, g)), c.shown) << c.value;
  }
  // No digits can stand for these values, so the layout must report zero glyphs.
  const double notFinite[] = {std::nan(""), INFINITY, -INFINITY};
  for (double v : notFinite) {
    DigitGlyph g[kMaxGlyphs];
    EXPECT_EQ(LayoutReal(118, 154, 1, v, g), 0) << v;
  }
}

TEST_F(Numbers, HugeRealsAndManyDecimalsStayInsideTheGlyphRoom) {
  DigitGlyph g[kMaxGlyphs];
  // 1e300 has 301 integer digits, so the count must be capped to fit the array.
  EXPECT_LE(LayoutReal(600, 0, 1, -1e300, g), kMaxGlyphs);
  EXPECT_LE(LayoutReal(600, 0, 1000, 1.5, g), kMaxGlyphs);
  // A negative count of decimals acts as 0, leaving '.' and '4'.
  EXPECT_EQ(LayoutReal(600, 0, -3, 4.5, g), 2) << "no decimals: the point and the units";
}

}  // namespace
