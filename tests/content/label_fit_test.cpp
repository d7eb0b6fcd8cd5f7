// The label pictures fit the places the screens put them: on the options screen, the
// wallpaper gallery and its dialog, no label's ink runs into its neighbour's or into
// the number beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "images_png.h"

namespace {

struct Ink {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; x2 < x1 when empty
  bool Empty() const { return x2 < x1; }
};

// What is visible of a cell: pixels with more than a sixth of full cover.
Ink InkOf(const PngPicture& p, int cx, int cy, int cw, int ch) {
  Ink ink{cw, ch, -1, -1};
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (p.At(cx + x, cy + y)[3] > 42) {
        ink.x1 = std::min(ink.x1, x);
        ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x);
        ink.y2 = std::max(ink.y2, y);
      }
  return ink;
}

struct Sheet {
  const char* file;
  int cw, ch;
  PngPicture pic;
  Ink Cell(int n) const { return InkOf(pic, 0, n * ch, cw, ch); }
};

enum SheetId { kChWord, kEnWord, kEnWordL, kWpTitle, kNum, kSheets };

struct Item {
  const char* what;
  Ink box;  // on the screen
};

// One thing the screen draws at (x, y): a sheet cell, or a number whose last digit's
// left edge is at x (digits 10 pixels apart).
struct Place {
  int sheet;   // a SheetId
  int cell;    // the cell, or the number's value for kNum
  int x;
};

class LabelFit : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Sheet& s : sheets_) ASSERT_TRUE(ReadPng(GameDat() + "dat/img/text/" + s.file, &s.pic)) << s.file;
  }

  Item Draw(const Place& p, int y) const {
    Item it;
    if (p.sheet == kNum) {
      it.what = "number";
      std::string digits = std::to_string(p.cell);
      const int n = static_cast<int>(digits.size());
      for (int i = 0; i < n; ++i) {
        const Sheet& s = sheets_[kNum];
        Ink g = InkOf(s.pic, (digits[n - 1 - i] - '0') * s.cw, 0, s.cw, s.ch);
        if (g.Empty()) continue;
        const int gx = p.x - 10 * i;
        Ink at{gx + g.x1, y + g.y1, gx + g.x2, y + g.y2};
        if (it.box.Empty()) it.box = at;
        it.box = {std::min(it.box.x1, at.x1), std::min(it.box.y1, at.y1), std::max(it.box.x2, at.x2),
                  std::max(it.box.y2, at.y2)};
      }
      return it;
    }
    const Sheet& s = sheets_[p.sheet];
    it.what = s.file;
    Ink c = s.Cell(p.cell);
    if (!c.Empty()) it.box = {p.x + c.x1, y + c.y1, p.x + c.x2, y + c.y2};
    return it;
  }

  Sheet sheets_[kSheets] = {{"120x17_chword.png", 120, 17, {}},
                            {"60x20_enword.png", 60, 20, {}},
                            {"120x20_enwordl.png", 120, 20, {}},
                            {"40x17_wptitle.png", 40, 17, {}},
                            {"10x15_num.png", 10, 15, {}}};
};

// A row of one screen: what it draws left to right at one height.
struct Row {
  const char* screen;
  int y;
  std::vector<Place> places;
};

// The column slid in: x0 = 48; the options' values start at u = x0 + 134. The widest
// values are drawn: 100 %, 50 / 50 wallpapers, page 3 / 3.
std::vector<Row> Rows() {
  const int x0 = 48, u = x0 + 134;
  std::vector<Row> rows = {
      {"options: display mode", 80, {{kChWord, 42, x0}, {kEnWordL, 0, u + 20}, {kEnWordL, 1, u + 154}}},
      {"options: effect volume", 112, {{kChWord, 43, x0}, {kNum, 100, u + 40}, {kEnWord, 4, u + 50}}},
      {"options: music volume", 144, {{kChWord, 44, x0}, {kNum, 100, u + 40}, {kEnWord, 4, u + 50}}},
      {"options: back", 368, {{kEnWord, 2, x0}}},
      {"gallery: back to records", 80, {{kChWord, 56, x0}}},
      {"gallery: page and count", 112,
       {{kChWord, 60, x0}, {kNum, 3, x0 + 84}, {kEnWord, 5, x0 + 94}, {kNum, 3, x0 + 104},
        {kChWord, 61, x0 + 284}, {kNum, 50, x0 + 418}, {kEnWord, 5, x0 + 428}, {kNum, 50, x0 + 448}}},
      {"gallery: screens", 368,
       {{kChWord, 63, x0 + 95}, {kChWord, 51, x0 + 255}, {kChWord, 52, x0 + 335}, {kChWord, 53, x0 + 415},
        {kChWord, 54, x0 + 495}}},
      {"dialog: screens", 368,
       {{kChWord, 62, 48}, {kChWord, 51, 202}, {kChWord, 52, 274}, {kChWord, 53, 346}, {kChWord, 54, 418}}},
      {"dialog: back", 400, {{kEnWord, 2, 48}}},
  };
  // Rows 3 and 4 show one of the three mark modes.
  for (int mode = 0; mode < 3; ++mode) {
    rows.push_back({"options: centre mark", 176, {{kChWord, 45, x0}, {kChWord, 48 + mode, u + 20}}});
    rows.push_back({"options: graze circle", 208, {{kChWord, 46, x0}, {kChWord, 48 + mode, u + 20}}});
  }
  // Rows 5..8, the brightness of each screen; the first shares its line with the
  // common label.
  for (int i = 0; i < 4; ++i) {
    Row r{"options: brightness", 240 + 32 * i,
          {{kChWord, 51 + i, u + 20}, {kNum, 100, u + 114}, {kEnWord, 4, u + 124}}};
    if (i == 0) r.places.insert(r.places.begin(), {kChWord, 47, x0});
    rows.push_back(r);
  }
  // Under the gallery's screen names, any of the 50 wallpaper titles; the dialog
  // shows one above its rows.
  for (int w = 0; w < 50; ++w) {
    rows.push_back({"gallery: wallpaper titles", 400,
                    {{kEnWord, 2, x0}, {kWpTitle, w, x0 + 255}, {kWpTitle, w, x0 + 335}, {kWpTitle, w, x0 + 415},
                     {kWpTitle, w, x0 + 495}}});
  }
  return rows;
}

TEST_F(LabelFit, NoLabelRunsIntoItsNeighbourOrItsValue) {
  // Less than a narrow space between a word and what follows reads as one word; a
  // number and its sign ("100%", "3/3") may stand close but must not touch.
  auto gapAfter = [](const Place& a, const Place& b) {
    auto word = [](const Place& p) { return p.sheet == kChWord || p.sheet == kEnWordL || p.sheet == kWpTitle; };
    return word(a) || word(b) ? 4 : 1;
  };
  for (const Row& row : Rows()) {
    std::vector<Item> items;
    for (const Place& p : row.places) {
      Item it = Draw(p, row.y);
      ASSERT_FALSE(it.box.Empty()) << row.screen << ": " << it.what << " cell " << p.cell << " has ink";
      items.push_back(it);
    }
    for (size_t i = 0; i + 1 < items.size(); ++i) {
      const Place& a = row.places[i];
      const Place& b = row.places[i + 1];
      EXPECT_LE(items[i].box.x2 + gapAfter(a, b), items[i + 1].box.x1)
          << row.screen << " (y " << row.y << "): " << items[i].what << " " << a.cell << " ends at x "
          << items[i].box.x2 << ", " << items[i + 1].what << " " << b.cell << " starts at x " << items[i + 1].box.x1;
    }
    // Nothing runs off the screen either.
    EXPECT_LT(items.back().box.x2, 640) << row.screen;
  }
}

}  // namespace
