// The records screen, the wallpaper gallery and the wallpaper dialog.
#include <algorithm>

#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "menu/stats.h"
#include "platform/platform.h"
#include "render/numbers.h"
#include "render/screen_parts.h"
#include "render/screens.h"

namespace {

// Leaves the additive blend at the header's strength, which DrawGallery relies on for the images
// it draws next.
void DrawRecordHeaders(const ScreenPace& pace) {
  Additive(pace.header);
  Put(6, 6, EnWordBImage[3]);
  Put(136, 6, ChWordBImage[3]);
}

int WallpaperTitle(int32_t w) { return Cell(WpTitleImage, 50, w); }

// The gallery's list record seen as its three entries: 0 and 1 stay, 20 (the bottom
// entry) is entry 2, the thumbnail positions are no entry.
int GalleryEntry(int pos) { return pos == 0 || pos == 1 ? pos : pos == 20 ? 2 : -1; }

}  // namespace

void DrawRecords() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& list = MenuCursor[kCursorList];
  const MenuCursorRecord& value = MenuCursor[kCursorValue];
  // The value cursor picks the column of figures. It is clamped because it indexes the Stats
  // arrays below.
  const int d = std::clamp(value.cur, 0, 3);
  const int f = CursorT(value);
  const double x0 = pace.x0;
  DrawRecordHeaders(pace);

  Additive(pace.pulse + 10 * f + 127);
  Put(x0 + 154, 112, ChWordImage[d <= 2 ? 13 + d : 57]);

  // Joins the screen's fade-in with the fade after a change of column. With a = 30, f = 0 gives
  // 127 and f = 8 gives 255.
  const int stats = pace.a * (16 * f + 127) / 30;
  struct Row {
    int label, y;
    double colonX;
  };
  const Row rows[] = {{6, 144, 120}, {3, 176, 80}, {8, 208, 100}, {28, 240, 60}, {27, 272, 80}};
  for (const Row& r : rows) {
    Additive(stats);
    Put(x0, r.y, ChWordImage[r.label]);
    Put(x0 + r.colonX, r.y, ChWordImage[r.label == 27 ? 59 : 58]);
  }
  DrawUnsigned(x0 + 340, 144, stats, Stats.score[d]);
  DrawNumber64(x0 + 340, 176, stats, Stats.hits[d]);
  DrawNumber64(x0 + 340, 208, stats, Stats.fired[d]);
  DrawReal(stats, 2, Stats.percent[d], x0 + 330, 240);
  Additive(stats);
  Put(x0 + 340, 240, EnWordImage[4]);
  // Twelve grade counts in four rows of three. The last cell, k = 11, takes its picture from
  // RankImage[12] but its count still from grades[d][11].
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int k = 3 * r + c, y = 272 + 32 * r;
      Additive(stats);
      Put(x0 + 154 + 140 * c, y, RankImage[k == 11 ? 12 : k]);
      DrawNumber(x0 + 254 + 140 * c, y, stats, Stats.grades[d][k]);
    }
  }

  // -1 marks the closing entry, whose word comes from EnWordImage and not from ChWordImage.
  const int entries[3] = {55, 12, -1};
  const int ys[3] = {80, 112, 400};
  for (int j = 0; j < 3; ++j) {
    Additive(Highlight(list, j, pace.pulse));
    Put(x0, ys[j], entries[j] < 0 ? EnWordImage[2] : ChWordImage[entries[j]]);
  }
  Opaque();
}

void DrawGallery() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& list = MenuCursor[kCursorList];
  const MenuCursorRecord& value = MenuCursor[kCursorValue];
  const int page = std::clamp(value.cur, 0, 2);
  const int f = CursorT(value);
  const double x0 = pace.x0;
  DrawRecordHeaders(pace);

  Put(x0 + 284, 112, ChWordImage[61]);
  Put(x0 + 428, 112, EnWordImage[5]);
  Put(x0 + 95, 368, ChWordImage[63]);
  for (int i = 0; i < 4; ++i) {
    Put(x0 + 255 + 80 * i, 368, ChWordImage[51 + i]);
    Put(x0 + 255 + 80 * i, 400, WallpaperTitle(Wallpaper[i]));
  }
  DrawNumber(x0 + 418, 112, pace.header, Stats.unlocked);
  DrawNumber(x0 + 448, 112, pace.header, 50);

  const int bright = pace.pulse + 10 * f + 127;
  Additive(bright);
  Put(x0 + 94, 112, EnWordImage[5]);
  DrawNumber(x0 + 84, 112, bright, page + 1);
  DrawNumber(x0 + 104, 112, bright, 3);

  PfSetBlend(kPfBlendAlpha, pace.a * (16 * f + 127) / 30);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 6; ++j) {
      const int w = 18 * page + 6 * i + j;
      if (w >= 50) continue;
      const double x = x0 + 95 * j, y = 153 + 72 * i;
      if (WallUnlock[w] <= 0)
        PfDrawImage(x, y, SecretWallImage, 0);
      else
        PfDrawImageStretched(x, y, x + 68, y + 51, WallpaperPicture(w), 0);
    }
  }
  Additive(bright);
  for (int w = 18 * page; w < std::min(18 * page + 18, 50); ++w) {
    if (WallUnlock[w] != 1) continue;
    const int k = w - 18 * page;
    Put(x0 + 95 * (k % 6) + 31, 153 + 72 * (k / 6) + 33, EnWordImage[6]);
  }

  MenuCursorRecord entries = list;
  entries.cur = GalleryEntry(list.cur);
  entries.prev = GalleryEntry(list.prev);
  const int images[3] = {ChWordImage[56], ChWordImage[60], EnWordImage[2]};
  const int ys[3] = {80, 112, 400};
  for (int j = 0; j < 3; ++j) {
    Additive(Highlight(entries, j, pace.pulse));
    Put(x0, ys[j], images[j]);
  }
  if (list.cur >= 2 && list.cur <= 19) {
    const int k = list.cur - 2;
    Additive(pace.pulse + 10 * CursorT(list) + 127);
    Put(x0 - 9 + 95 * (k % 6), 144 + 72 * (k / 6), SelecterImage);
  }
  Opaque();
}

void DrawWallpaperDialog() {
  const int s = std::clamp(StateFrames, 0, 10);
  PfSetBlend(kPfBlendAlpha, (s * 255 / 10) * 160 / 255);
  PfSetBright(0, 0, 0);
  PfDrawImageStretched(0, 320, 640, 480, BoxImage, 0);
  PfSetBright(255, 255, 255);
  Opaque();
  Put(310, 336, WallpaperTitle(Wallpaper[4]));

  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& row = MenuCursor[kCursorDialogRow];
  const MenuCursorRecord& screen = MenuCursor[kCursorDialogScreen];
  Additive(Highlight(row, 0, pace.pulse));
  Put(48, 368, ChWordImage[62]);
  Additive(Highlight(row, 1, pace.pulse));
  Put(48, 400, EnWordImage[2]);
  for (int j = 0; j < 4; ++j) {
    Additive(row.cur == 0 ? Highlight(screen, j, pace.pulse) : 127);
    Put(202 + 72 * j, 368, ChWordImage[51 + j]);
  }
  Opaque();
}
