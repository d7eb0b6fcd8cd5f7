// Text drawn for real on the offscreen screen and read back.
#include "platform/text/font_render.h"
#include "platform/text/text_stats.h"
#include "draw_fixture.h"

namespace {

class TextGl : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    font_ = PfCreateFont("ＭＳ ゴシック", 12, 6, kPfFontAntialiasEdge);
    ASSERT_NE(font_, kPfFail);
    std::unique_ptr<pfi::text::Font> plain(pfi::text::Font::Open("ＭＳ ゴシック", 12, 6, kPfFontAntialias));
    std::vector<uint8_t> px;
    ASSERT_TRUE(plain->Render("撮影完了", &px, &w_, &h_));
  }
  void TearDown() override {
    PfReleaseHandle(font_);
    GlTest::TearDown();
  }
  std::vector<uint8_t> Read() {
    std::vector<uint8_t> px;
    EXPECT_TRUE(PfHeadlessReadScreen(&px));
    return px;
  }
  static Rgba At(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * kPfScreenW + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int font_ = kPfFail;
  int w_ = 0, h_ = 0;  // the glyphs' own box, without the edge
};

// The screenshot notice: white, additive, at (574, 10). Its glyphs light pixels
// inside the box the text takes and nowhere else.
TEST_F(TextGl, TheNoticeLightsOnlyItsOwnBox) {
  const Rgba bg{40, 40, 40, 255};
  Background(bg);
  PfSetBlend(2, 255);
  ASSERT_EQ(PfDrawText(574, 10, PfColor(255, 255, 255), font_, "撮影完了"), 0);
  std::vector<uint8_t> px = Read();
  int lit = 0, outside = 0;
  for (int y = 0; y < kPfScreenH; ++y) {
    for (int x = 0; x < kPfScreenW; ++x) {
      Rgba c = At(px, x, y);
      bool inBox = x >= 574 && x < 574 + w_ && y >= 10 && y < 10 + h_;
      bool changed = c.r != bg.r || c.g != bg.g || c.b != bg.b;
      if (!inBox && changed) ++outside;
      if (inBox && c.r > 200 && c.g > 200 && c.b > 200) ++lit;
      ASSERT_GE(c.r, bg.r);  // adding a black edge darkens nothing
    }
  }
  EXPECT_GT(lit, 60);
  EXPECT_EQ(outside, 0);
}

// Alpha blended, the dark edge shows round the glyphs; the colour and the draw
// multiplier tint the glyphs and leave the edge dark; the clip cuts the text.
TEST_F(TextGl, ColourMultiplierAndClipApply) {
  const Rgba bg{128, 128, 128, 255};
  struct Case {
    const char* what;
    Rgba colour;
    Rgba bright;
    int clipX2;
    Rgba glyph;  // what a solid glyph pixel becomes
  } cases[] = {
      {"white", {255, 255, 255, 255}, {255, 255, 255, 255}, kPfScreenW, {255, 255, 255, 255}},
      {"red", {255, 0, 0, 255}, {255, 255, 255, 255}, kPfScreenW, {255, 0, 0, 255}},
      {"white through a cyan multiplier", {255, 255, 255, 255}, {0, 255, 255, 255}, kPfScreenW, {0, 255, 255, 255}},
      {"clipped at x 120", {255, 255, 255, 255}, {255, 255, 255, 255}, 120, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    PfSetClipArea(0, 0, kPfScreenW, kPfScreenH);
    PfSetBright(255, 255, 255);
    Background(bg);
    PfSetBlend(1, 255);
    PfSetBright(c.bright.r, c.bright.g, c.bright.b);
    PfSetClipArea(0, 0, c.clipX2, kPfScreenH);
    ASSERT_EQ(PfDrawText(100, 50, PfColor(c.colour.r, c.colour.g, c.colour.b), font_, "%s%d", "撮影完了", 7), 0);
    std::vector<uint8_t> px = Read();
    int glyph = 0, edge = 0, other = 0, beyondClip = 0;
    for (int y = 40; y < 80; ++y) {
      for (int x = 90; x < 200; ++x) {
        Rgba p = At(px, x, y);
        if (x >= c.clipX2 && (p.r != bg.r || p.g != bg.g || p.b != bg.b)) ++beyondClip;
        if (p.r == c.glyph.r && p.g == c.glyph.g && p.b == c.glyph.b) ++glyph;
        else if (p.r < 20 && p.g < 20 && p.b < 20) ++edge;
        else if (p.r != bg.r || p.g != bg.g || p.b != bg.b) ++other;  // anti-aliased blends
      }
    }
    EXPECT_GT(glyph, c.clipX2 < 200 ? 15 : 60) << c.what;
    EXPECT_GT(edge, c.clipX2 < 200 ? 15 : 60) << c.what;
    EXPECT_EQ(beyondClip, 0) << c.what;
  }
  PfSetBright(255, 255, 255);
  PfSetClipArea(0, 0, kPfScreenW, kPfScreenH);
}

// Text drawn every frame is rendered once; a new value renders once more.
TEST_F(TextGl, TextDrawnEveryFrameIsRenderedOnce) {
  PfSetBlend(1, 255);
  const int before = pfi::TextRunsRendered();
  for (int frame = 0; frame < 120; ++frame) {
    PfClearDrawTarget();
    PfDrawText(574, 10, PfColor(255, 255, 255), font_, "撮影完了");
    PfDrawText(10, 10, PfColor(255, 255, 255), font_, "%d", frame / 60);
    PfDrawText(10, 30, PfColor(255, 255, 255), font_, "二行の\n文字");
    PfPresentFrame();
  }
  EXPECT_EQ(pfi::TextRunsRendered() - before, 1 + 2 + 2);
  // Many distinct texts push old ones out; what is drawn stays right.
  for (int i = 0; i < 600; ++i) PfDrawText(10, 100, PfColor(255, 255, 255), font_, "%d", i);
  PfClearDrawTarget();
  PfDrawText(574, 10, PfColor(255, 255, 255), font_, "撮影完了");
  std::vector<uint8_t> px = Read();
  int lit = 0;
  for (int y = 10; y < 10 + h_; ++y)
    for (int x = 574; x < 574 + w_; ++x) lit += At(px, x, y).r > 200;
  EXPECT_GT(lit, 60);
}

// The debug lines of a frame show at the top left of the presented screen.
TEST_F(TextGl, DebugLinesShowOnThePresentedFrame) {
  PfDebugPrint("read error\n");
  PfDebugPrint("Effect設定エラー\n");
  PfPresentFrame();
  std::vector<uint8_t> px = Read();
  int lit[2] = {0, 0};
  for (int line = 0; line < 2; ++line)
    for (int y = 2 + 14 * line; y < 14 + 14 * line; ++y)
      for (int x = 0; x < 200; ++x) lit[line] += At(px, x, y).r > 200;
  EXPECT_GT(lit[0], 20);
  EXPECT_GT(lit[1], 20);
  int below = 0;
  for (int y = 40; y < kPfScreenH; ++y)
    for (int x = 0; x < kPfScreenW; ++x) below += At(px, x, y).r != 0;
  EXPECT_EQ(below, 0);
}

}  // namespace
