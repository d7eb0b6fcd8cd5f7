// Loaded pictures share atlas pages: draws of different pictures go out together, and
// every pixel is what the picture on a texture of its own would give.
#include "draw_fixture.h"
#include "platform/gl/gfx.h"

namespace {

// A sheet of cells with no green in them, their edges coloured apart from their
// insides; the pictures beside them on the page are pure green, so a sample taken
// outside a cell's rectangle would show.
std::vector<uint8_t> EdgySheet(int cells, int cw, int ch) {
  // Four bytes a pixel, with the cells side by side in one row, so a line is cells * cw pixels
  // long.
  std::vector<uint8_t> px(static_cast<size_t>(cells) * cw * ch * 4);
  for (int c = 0; c < cells; ++c)
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        const bool edge = x == 0 || y == 0 || x == cw - 1 || y == ch - 1;
        // Edge colours vary with cell, column and row, so a shift by one pixel changes the result.
        // Inside, every third diagonal is half transparent, which brings blending into the
        // comparison.
        Rgba v = edge ? Rgba{(c * 70 + x * 9) % 256, 0, (y * 11) % 256, 255}
                      : Rgba{250, 0, 230, (x + y) % 3 == 0 ? 128 : 255};
        Put(&px, cells * cw, c * cw + x, y, v);
      }
  return px;
}

// Holds the same cells twice: atlas_ loaded from a file onto a shared page, alone_ cut from an
// image made in memory with a texture of its own. Tests draw both and compare, or draw atlas_ and
// look for its neighbours' colour.
class Atlas : public GlTest {
 protected:
  static constexpr int kCells = 5, kW = 13, kH = 17;
  void SetUp() override {
    GlTest::SetUp();
    px_ = EdgySheet(kCells, kW, kH);
    ASSERT_TRUE(WriteTestPng(Path("sheet.png"), kCells * kW, kH, px_));
    ASSERT_TRUE(WriteTestPng(Path("loud.png"), 64, 64, Fill(64, 64, {0, 255, 0, 255})));
    // The green picture is loaded both before and after the sheet, to give the cells green
    // neighbours on the page.
    ASSERT_NE(PfLoadImage(Path("loud.png").c_str()), kPfFail);
    ASSERT_EQ(PfLoadImageCells(Path("sheet.png").c_str(), kCells, kCells, 1, kW, kH, atlas_), 0);
    ASSERT_NE(PfLoadImage(Path("loud.png").c_str()), kPfFail);
    const int sheet = pfi::CreateImageRGBA(kCells * kW, kH, px_.data());
    ASSERT_NE(sheet, kPfFail);
    for (int i = 0; i < kCells; ++i) alone_[i] = PfSubImage(i * kW, 0, kW, kH, sheet);
    const pfi::gfx::Gfx& g = pfi::gfx::G();
    // Without these two checks a change in placement could leave both sets on the same kind of
    // texture, and the comparison would prove nothing.
    ASSERT_TRUE(g.textures[pfi::gfx::ImageOf(atlas_[0])->tex].atlas);
    ASSERT_FALSE(g.textures[pfi::gfx::ImageOf(alone_[0])->tex].atlas);
  }
  std::vector<uint8_t> px_;
  int atlas_[kCells] = {}, alone_[kCells] = {};
};

// Draws at whole pixels and whole scales, mirrored and not, both filters.
void DrawOnTheGrid(const int* cells, int n, int kW, int kH) {
  for (int i = 0; i < n; ++i) {
    const int x = 20 + i * 60, y = 20;
    PfSetFilter(i % 2);
    PfSetBlend(i % 2 ? 2 : 1, 200);
    PfDrawImage(x, y, cells[i], 1);
    // The left x is greater than the right one, which mirrors the cell. For the first cell it runs
    // from 76 to 50, twice the 13-pixel width.
    PfDrawImageStretched(x + 2 * kW + 30, y + 30, x + 30, y + 30 + 2 * kH, cells[i], 0);
    // At scale 3 a cell is 39 wide, 19.5 either side of its centre, so a centre at x + 19.5 puts
    // the edges at x and x + 39.
    PfDrawImageRotated(x + 1.5 * kW, y + 100 + 1.5 * kH, 3, 0, cells[i], 1, 1);  // edges on whole pixels
  }
  PfSetBlend(0, 0);
  PfSetFilter(1);
}

TEST_F(Atlas, WholePixelDrawsMatchTheirOwnTextureByteForByte) {
  std::vector<uint8_t> fromAtlas, fromOwn;
  DrawOnTheGrid(atlas_, kCells, kW, kH);
  ASSERT_TRUE(PfHeadlessReadScreen(&fromAtlas));
  // The blended draws would otherwise land on top of the first set and give different pixels.
  ASSERT_EQ(PfClearDrawTarget(), 0);
  DrawOnTheGrid(alone_, kCells, kW, kH);
  ASSERT_TRUE(PfHeadlessReadScreen(&fromOwn));
  int differ = 0, lit = 0;
  for (size_t i = 0; i < fromAtlas.size(); ++i) {
    differ += fromAtlas[i] != fromOwn[i];
    // Counts pixels with some red, so that two blank screens cannot pass as equal.
    lit += i % 4 == 0 && fromAtlas[i] > 0;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 2000) << "the cells were drawn";
}

TEST_F(Atlas, NoDrawEverSamplesANeighbourOnThePage) {
  for (int k = 0; k < 40; ++k) {
    const int i = k % kCells;
    PfSetFilter(k % 2);
    PfSetBlend(k % 3 == 0 ? 0 : k % 3 == 1 ? 1 : 2, 255);
    // Fractional positions, odd angles and scales from 0.4 to about 7 make the filter sample at
    // and between cell edges, where a neighbour would leak in first.
    PfDrawImageRotated(30 + k * 14.37, 40 + (k % 7) * 50.61, 0.4 + k * 0.17, k * 0.61, atlas_[i], k % 2, k % 4 == 1);
    PfDrawImageQuad(15 + k * 15.1, 400, 30 + k * 15.3, 402.5, 28 + k * 15, 470.2, 14 + k * 15, 466, atlas_[i], 1);
  }
  std::vector<uint8_t> screen;
  ASSERT_TRUE(PfHeadlessReadScreen(&screen));
  int green = 0, lit = 0;
  for (size_t i = 0; i < screen.size(); i += 4) {
    // The cells have no green, so a green byte can only come from outside their rectangles.
    green += screen[i + 1] != 0;
    lit += screen[i] != 0;
  }
  EXPECT_EQ(green, 0);
  EXPECT_GT(lit, 5000);
}

TEST_F(Atlas, DrawsOfDifferentLoadedPicturesShareADrawCall) {
  const char* names[] = {"a.png", "b.png", "c.png"};
  int images[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(WriteTestPng(Path(names[i]), 8 + i, 8, Fill(8 + i, 8, {255, 60 * i, 0, 255})));
    images[i] = PfLoadImage(Path(names[i]).c_str());
    ASSERT_NE(images[i], kPfFail);
  }
  int cells[4];
  ASSERT_TRUE(WriteTestPng(Path("cells.png"), 16, 4, Fill(16, 4, {0, 0, 255, 255})));
  ASSERT_EQ(PfLoadImageCells(Path("cells.png").c_str(), 4, 4, 1, 4, 4, cells), 0);
  // Ends the frame here, so that the count read below covers the loop alone.
  ASSERT_EQ(PfPresentFrame(), 0);
  for (int n = 0; n < 1000; ++n) {
    // Picture and blend code both change with every draw, so a single call needs the shared page
    // and the mixed blending to work together.
    PfSetBlend(n % 2 ? 2 : 0, 255);
    PfDrawImageRotated(n % 600, n % 400, 1, n * 0.1, n % 2 ? images[n % 3] : cells[n % 4], 1, 0);
  }
  ASSERT_EQ(PfPresentFrame(), 0);
  EXPECT_EQ(PfDrawCallsLastFrame(), 1);
}

TEST_F(Atlas, ScreenSizedAndHugePicturesKeepTheirOwnTexture) {
  struct Case {
    int w, h;
    bool shared;
  };
  // Size alone does not decide: 640x480 gets its own texture, yet 639x480 and the larger 800x600
  // share a page. A width of 1066 still fits one, while 1024x1025 and 2100x8 do not.
  const Case cases[] = {{640, 480, false}, {800, 600, true}, {1024, 1025, false}, {2100, 8, false},
                        {840, 840, true},  {639, 480, true},  {1066, 102, true},   {8, 8, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteTestPng(Path("p.png"), c.w, c.h, Fill(c.w, c.h, {1, 2, 3, 255})));
    const int image = PfLoadImage(Path("p.png").c_str());
    ASSERT_NE(image, kPfFail) << c.w << "x" << c.h;
    EXPECT_EQ(pfi::gfx::G().textures[pfi::gfx::ImageOf(image)->tex].atlas, c.shared)
        << c.w << "x" << c.h << " pages " << pfi::gfx::AtlasPageCount();
    // The far corner is read to show that the whole picture arrived, not just its beginning.
    EXPECT_THAT(ImagePixel(image, c.w - 1, c.h - 1), NearRgb(Rgba{1, 2, 3, 255}));
  }
}

// A page's texture is only the power-of-two box of what it holds; a picture landing
// past it grows the texture, and what was drawn from the page before is drawn the same.
TEST_F(Atlas, AGrowingPageKeepsItsPicturesAndTheirDraws) {
  const pfi::gfx::Gfx& g = pfi::gfx::G();
  const int tex = pfi::gfx::ImageOf(atlas_[0])->tex;
  // Copied before the next load, because growth changes the size stored under the same texture
  // index.
  const int w0 = g.textures[tex].w, h0 = g.textures[tex].h;
  std::vector<uint8_t> before, after;
  DrawOnTheGrid(atlas_, kCells, kW, kH);
  ASSERT_TRUE(PfHeadlessReadScreen(&before));

  ASSERT_TRUE(WriteTestPng(Path("wide.png"), 300, 200, Fill(300, 200, {0, 255, 0, 255})));
  const int wide = PfLoadImage(Path("wide.png").c_str());
  ASSERT_NE(wide, kPfFail);
  const pfi::gfx::Image& placed = *pfi::gfx::ImageOf(wide);
  ASSERT_EQ(placed.tex, tex) << "the picture went on the same page";
  const int w1 = g.textures[tex].w, h1 = g.textures[tex].h;
  // Areas are compared because the page may grow in one direction only.
  EXPECT_GT(w1 * h1, w0 * h0);
  // A power of two shares no bit with the number below it: 512 & 511 is 0, but 300 & 299 is 296.
  EXPECT_EQ(w1 & (w1 - 1), 0);
  EXPECT_EQ(h1 & (h1 - 1), 0);
  // The box must reach the picture's far edge: placed at x = 80 it would end at 380, which needs a
  // width of 512.
  EXPECT_GE(w1, placed.x + 300);
  EXPECT_GE(h1, placed.y + 200);

  ASSERT_EQ(PfClearDrawTarget(), 0);
  DrawOnTheGrid(atlas_, kCells, kW, kH);
  ASSERT_TRUE(PfHeadlessReadScreen(&after));
  EXPECT_TRUE(before == after);
  EXPECT_THAT(ImagePixel(wide, 299, 199), NearRgb(Rgba{0, 255, 0, 255}));
  EXPECT_THAT(ImagePixel(atlas_[kCells - 1], 1, 1), NearRgb(Rgba{250, 0, 230, 255}));
}

TEST_F(Atlas, ReleasedPicturesGiveTheirPlaceToTheNext) {
  ASSERT_TRUE(WriteTestPng(Path("stage.png"), 316, 448, Fill(316, 448, {40, 50, 60, 255})));
  ASSERT_TRUE(WriteTestPng(Path("small.png"), 20, 20, Fill(20, 20, {200, 0, 0, 255})));
  const int keep = PfLoadImage(Path("small.png").c_str());  // keeps the page alive
  ASSERT_NE(keep, kPfFail);
  const int pages = pfi::gfx::AtlasPageCount();
  // Many plays' worth of stage pictures, each released before the next is loaded.
  for (int play = 0; play < 200; ++play) {
    int batch[6];
    // Six pictures are held at once, so a round needs room for the whole batch before giving it
    // back.
    for (int& h : batch) ASSERT_NE(h = PfLoadImage(Path("stage.png").c_str()), kPfFail);
    int cells[4];
    ASSERT_EQ(PfLoadImageCells(Path("small.png").c_str(), 4, 2, 2, 10, 10, cells), 0);
    // A cut from a cell, which is itself a cut from the loaded sheet. It is read after both
    // batches of handles are released, so it must keep the pixels alive by itself.
    const int strip = PfSubImage(0, 0, 5, 5, cells[3]);
    for (int h : batch) PfReleaseHandle(h);
    for (int h : cells) PfReleaseHandle(h);
    EXPECT_THAT(ImagePixel(strip, 1, 1), NearRgb(Rgba{200, 0, 0, 255})) << "a sub-image keeps its place";
    // Left unreleased, a strip from each of the 200 rounds would go on holding its place.
    PfReleaseHandle(strip);
  }
  // The 1200 stage pictures may cost one page beyond the starting count; more would mean that
  // released places are not reused.
  EXPECT_LE(pfi::gfx::AtlasPageCount(), pages + 1);
  EXPECT_THAT(ImagePixel(keep, 19, 19), NearRgb(Rgba{200, 0, 0, 255}));
}

}  // namespace
