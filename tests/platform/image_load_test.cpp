// Loading pictures: every PNG flavour, sheets cut into cells, sub-images, and files
// that are missing, damaged or lying about their size.
#include <fstream>
#include <iterator>

#include "draw_fixture.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Opening for output truncates, so a shorter file leaves no tail of the one written before it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The CRC-32 that PNG chunks use, one bit at a time. The term 0 - (c & 1) is all ones when the low
// bit is set and zero otherwise, so the polynomial is mixed in without a branch.
uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Rewrites the IHDR size of a PNG file, with a correct checksum.
void SetPngSize(std::vector<uint8_t>* b, uint32_t w, uint32_t h) {
  // PNG numbers are big-endian: width sits at byte 16 and height at byte 20. 100000 is 0x000186A0
  // and is written as 00 01 86 A0.
  for (int i = 0; i < 4; ++i) {
    (*b)[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
    (*b)[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
  }
  // The checksum covers the four type bytes and the 13 data bytes, 17 from offset 12, and is
  // stored right behind them at 29. With a stale one, a loader could refuse the file for its
  // checksum and the size would go untested.
  uint32_t crc = Crc(b->data() + 12, 17);
  for (int i = 0; i < 4; ++i) (*b)[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

}  // namespace

// Neither file carries alpha, so 255 has to come from the loader. Grey must be spread over the
// colour channels.
TEST_F(GlTest, GreyAndRgbPngsLoadAsOpaqueColour) {
  std::vector<uint8_t> px = Fill(2, 2, {90, 90, 90, 255});
  ASSERT_TRUE(WriteTestPng(Path("grey.png"), 2, 2, px, PNG_COLOR_TYPE_GRAY));
  px = Fill(2, 2, {10, 20, 30, 255});
  ASSERT_TRUE(WriteTestPng(Path("rgb.png"), 2, 2, px, PNG_COLOR_TYPE_RGB));
  int grey = PfLoadImage(Path("grey.png").c_str());
  int rgb = PfLoadImage(Path("rgb.png").c_str());
  ASSERT_NE(grey, kPfFail);
  ASSERT_NE(rgb, kPfFail);
  Rgba g = ImagePixel(grey, 1, 1), c = ImagePixel(rgb, 0, 1);
  EXPECT_EQ(g.r, 90);
  EXPECT_EQ(g.b, 90);
  EXPECT_EQ(g.a, 255);
  EXPECT_EQ(c.r, 10);
  EXPECT_EQ(c.b, 30);
  EXPECT_EQ(c.a, 255);
}

TEST_F(GlTest, SheetCellsAreRowMajor) {
  // 3 columns x 5 rows of 2x2 cells; cell i has red = 10 * i.
  std::vector<uint8_t> px = Fill(6, 10, {0, 0, 0, 255});
  // Cell 7, for example, lies in column 7 % 3 = 1 and row 7 / 3 = 2, so its pixels start at (2, 4)
  // and its red is 70.
  for (int i = 0; i < 15; ++i) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) Put(&px, 6, (i % 3) * 2 + dx, (i / 3) * 2 + dy, {10 * i, 7, 9, 255});
  }
  ASSERT_TRUE(WriteTestPng(Path("sheet.png"), 6, 10, px));
  // Fewer cells than the grid's 15 may be asked for; the last two are left out.
  int cells[13];
  ASSERT_EQ(PfLoadImageCells(Path("sheet.png").c_str(), 13, 3, 5, 2, 2, cells), 0);
  for (int i = 0; i < 13; ++i) {
    ASSERT_NE(cells[i], kPfFail);
    int w = 0, h = 0;
    EXPECT_EQ(PfGetImageSize(cells[i], &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(ImagePixel(cells[i], 1, 1).r, 10 * i) << i;
  }
  // Releasing one cell leaves the sheet's other cells alone.
  EXPECT_EQ(PfReleaseHandle(cells[0]), 0);
  EXPECT_EQ(ImagePixel(cells[12], 0, 0).r, 120);
}

TEST_F(GlTest, CellsThatDoNotFitFailAsAWhole) {
  std::vector<uint8_t> px = Fill(6, 4, {1, 2, 3, 255});
  ASSERT_TRUE(WriteTestPng(Path("small.png"), 6, 4, px));
  struct { int count, cols, rows, w, h; } bad[] = {
      {4, 3, 2, 3, 2},   // 3 columns of 3 do not fit in 6
      {7, 3, 2, 2, 2},   // more cells than the grid holds
      {6, 3, 2, 2, 3},   // 2 rows of 3 do not fit in 4
      {2, 0, 1, 2, 2}, {2, 2, 1, 0, 2}, {2, 2, -1, 2, 2},
  };
  for (auto& b : bad) {
    // The 5s stand for old contents: a failed load must overwrite each requested entry with
    // kPfFail, so a caller cannot go on using a stale number.
    int cells[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(PfLoadImageCells(Path("small.png").c_str(), b.count, b.cols, b.rows, b.w, b.h, cells), -1);
    for (int i = 0; i < b.count; ++i) EXPECT_EQ(cells[i], kPfFail);
  }
  int cells[2];
  EXPECT_EQ(PfLoadImageCells(Path("missing.png").c_str(), 2, 2, 1, 2, 2, cells), -1);
  EXPECT_EQ(cells[0], kPfFail);
  EXPECT_EQ(cells[1], kPfFail);
}

TEST_F(GlTest, SubImageNamesARectangleCutAtTheParentsEdge) {
  std::vector<uint8_t> px = Fill(20, 10, {0, 0, 0, 255});
  // Only the last column, x = 19, is white. In the strip that starts at x = 16 it becomes column
  // 3.
  for (int y = 0; y < 10; ++y) Put(&px, 20, 19, y, {255, 255, 255, 255});
  int img = pfi::CreateImageRGBA(20, 10, px.data());
  int strip = PfSubImage(16, 2, 8, 3, img);  // 8 wide asked, 4 left
  ASSERT_NE(strip, kPfFail);
  int w = 0, h = 0;
  PfGetImageSize(strip, &w, &h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(ImagePixel(strip, 3, 0).r, 255);
  EXPECT_EQ(ImagePixel(strip, 2, 0).r, 0);
  // Coordinates count from the strip, not the first image: x = 1 here is 17 there, so column 1 of
  // the result is 18, still black.
  int sub = PfSubImage(1, 1, 2, 1, strip);  // of a sub-image
  EXPECT_EQ(ImagePixel(sub, 1, 0).r, 0);
  // The parent may go; what was cut from it stays.
  EXPECT_EQ(PfReleaseHandle(img), 0);
  EXPECT_EQ(ImagePixel(strip, 3, 2).r, 255);
  // The limits are the strip's own 4x3. A start left of it, or exactly on its right or bottom
  // edge, is refused, as is a zero width; only an overhang to the right or below is cut.
  struct { int x, y, w, h; } bad[] = {{-1, 0, 2, 2}, {0, 0, 0, 2}, {4, 0, 1, 1}, {0, 3, 1, 1}};
  for (auto& b : bad) EXPECT_EQ(PfSubImage(b.x, b.y, b.w, b.h, strip), kPfFail);
  EXPECT_EQ(PfSubImage(0, 0, 1, 1, img), kPfFail);  // released parent
}

TEST_F(GlTest, BrokenPngFilesFailAndDrawNothing) {
  std::vector<uint8_t> px = Fill(64, 64, {200, 0, 0, 255});
  for (int i = 0; i < 64; ++i) Put(&px, 64, i, i, {0, static_cast<int>(i * 4), 0, 255});
  ASSERT_TRUE(WriteTestPng(Path("good.png"), 64, 64, px));
  const std::vector<uint8_t> good = ReadBytes(Path("good.png"));
  // The slices below need at least 20 bytes, and the unsigned size() - 20 in the corruption loop
  // would wrap round on a shorter file.
  ASSERT_GT(good.size(), 100u);

  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  files.push_back({"empty", {}});
  files.push_back({"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)});
  files.push_back({"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 20)});
  files.push_back({"truncated data", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
  std::vector<uint8_t> corrupt = good;
  // The signature and IHDR chunk end at byte 33, so the damage leaves the size and its checksum
  // intact and hits only what follows. The last 20 bytes stay whole too.
  for (size_t i = 45; i < corrupt.size() - 20; i += 7) corrupt[i] ^= 0x5A;
  files.push_back({"corrupt data", corrupt});
  std::vector<uint8_t> notPng = good;
  notPng[1] = 'X';
  files.push_back({"bad signature", notPng});
  std::vector<uint8_t> huge = good;
  // The header checksum is valid again, so the size itself must be refused: at four bytes a pixel
  // it would take 40 billion bytes.
  SetPngSize(&huge, 100000, 100000);
  files.push_back({"huge size", huge});
  std::vector<uint8_t> zero = good;
  SetPngSize(&zero, 0, 64);
  files.push_back({"zero width", zero});
  files.push_back({"text", {'h', 'e', 'l', 'l', 'o'}});

  // Each variant goes through all three ways of reading a file: whole image, cells and direct
  // draw.
  for (const auto& [name, bytes] : files) {
    const std::string path = Path("bad.png");
    WriteBytes(path, bytes);
    EXPECT_EQ(PfLoadImage(path.c_str()), kPfFail) << name;
    int cells[2] = {0, 0};
    EXPECT_EQ(PfLoadImageCells(path.c_str(), 2, 2, 1, 2, 2, cells), -1) << name;
    EXPECT_EQ(PfDrawImageFile(0, 0, path.c_str(), 0), -1) << name;
  }
  EXPECT_EQ(PfLoadImage(Path("nothing-here.png").c_str()), kPfFail);
  EXPECT_EQ(PfLoadImage(nullptr), kPfFail);
  EXPECT_EQ(PfDrawImageFile(0, 0, Path("nothing-here.png").c_str(), 0), -1);
  // None of the failed draws above at (0, 0) may have left a mark.
  EXPECT_THAT(Screen(0, 0), NearRgb(Rgba{0, 0, 0, 255}));
  // The good file still loads after all that.
  EXPECT_NE(PfLoadImage(Path("good.png").c_str()), kPfFail);
  EXPECT_EQ(PfDrawImageFile(0, 0, Path("good.png").c_str(), 0), 0);
  EXPECT_THAT(Screen(10, 0), NearRgb(Rgba{200, 0, 0, 255}));
}

TEST_F(GlTest, InvalidAndReleasedHandlesDoNothing) {
  int img = Image(4, 4, {255, 255, 255, 255});
  ASSERT_EQ(PfReleaseHandle(img), 0);
  int fresh = Image(4, 4, {255, 0, 0, 255});
  EXPECT_NE(fresh, img);  // a released number is not handed out again at once
  PfVertex3D v[3] = {};
  // The handles are one just released, zero, a negative, a plain small number, one of the wrong
  // kind, and an image number far beyond those in use. Each call must refuse them by its own
  // failure value, -1 or kPfFail.
  for (int handle : {img, 0, -1, 77, pfi::MakeHandle(pfi::Kind::Sound, 0), pfi::MakeHandle(pfi::Kind::Image, 5000)}) {
    EXPECT_EQ(PfDrawImage(0, 0, handle, 0), -1) << handle;
    EXPECT_EQ(PfDrawImageRotated(10, 10, 1, 0, handle, 0, 0), -1);
    EXPECT_EQ(PfDrawImageStretched(0, 0, 10, 10, handle, 0), -1);
    EXPECT_EQ(PfDrawImageQuad(0, 0, 9, 0, 9, 9, 0, 9, handle, 0), -1);
    EXPECT_EQ(PfDrawImagePart(0, 0, 0, 0, 2, 2, handle, 0), -1);
    EXPECT_EQ(PfDrawTriangles3D(v, 1, handle, 0), -1);
    EXPECT_EQ(pfi::DrawImageTinted(0, 0, handle, 255, 255, 255), -1);
    EXPECT_EQ(PfGetImageSize(handle, nullptr, nullptr), -1);
    EXPECT_EQ(PfSubImage(0, 0, 1, 1, handle), kPfFail);
    EXPECT_EQ(PfCaptureScreenArea(0, 0, 4, 4, handle), -1);
    // The released image gets its own check after the loop.
    if (handle != img) {
      EXPECT_EQ(PfReleaseHandle(handle), -1);
    }
  }
  EXPECT_EQ(PfReleaseHandle(img), -1);
  EXPECT_THAT(Screen(1, 1), NearRgb(Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pfi::CreateImageRGBA(0, 4, nullptr), kPfFail);
}

// A handle must stay dead in three states: after PfEnd, after the next PfInit, and once a new
// image exists that could have taken its number.
TEST_F(GlTest, ImagesEndWithThePlatform) {
  int img = Image(4, 4, {255, 255, 255, 255});
  PfEnd();
  EXPECT_EQ(PfGetImageSize(img, nullptr, nullptr), -1);
  EXPECT_EQ(PfLoadImage(Path("x.png").c_str()), kPfFail);
  ASSERT_EQ(PfInit(), 0);
  EXPECT_EQ(PfDrawImage(0, 0, img, 0), -1);
  // Handles of a new start never repeat those of the old one.
  int again = Image(4, 4, {255, 255, 255, 255});
  EXPECT_NE(again, kPfFail);
  EXPECT_NE(again, img);
  EXPECT_EQ(PfGetImageSize(img, nullptr, nullptr), -1);
}
