#include "render/screen_parts.h"

#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "render/numbers.h"

ScreenPace CurrentPace() {
  const int s = StateFrames;
  ScreenPace pace;
  pace.a = std::clamp(s, 0, 30);
  pace.x0 = 490 * std::sin(pace.a * kPi / 60) - 442;
  pace.pulse = static_cast<int>(48 * std::sin((s % 30) * kPi / 30));
  pace.header = pace.a * 255 / 30;
  return pace;
}

int CursorT(const MenuCursorRecord& c) { return std::clamp(c.frames, 0, 8); }

// As t runs from 0 to 8, cur climbs from 127 to 207 plus the pulse while prev falls back. The peak
// is 207 + 48 = 255. cur is tested first, so it wins when both name the same entry.
int Highlight(const MenuCursorRecord& c, int k, int pulse) {
  const int t = CursorT(c);
  if (k == c.cur) return pulse + 10 * t + 127;
  if (k == c.prev && t < 8) return pulse - 10 * t + 207;
  return 127;
}

double EntryShift(const MenuCursorRecord& c, int k, double reach) {
  const int t = CursorT(c);
  if (k == c.cur) return reach * std::sin(t * kPi / 16);
  if (k == c.prev && t < 8) return reach * std::sin((8 - t) * kPi / 16);
  return 0;
}

int Cell(const int* sheet, int count, int n) { return n >= 0 && n < count ? sheet[n] : 0; }

void Additive(int param) { PfSetBlend(kPfBlendAdd, param); }
void Opaque() { PfSetBlend(kPfBlendOpaque, 0); }
void Put(double x, double y, int image) { PfDrawImage(x, y, image, 1); }

void DrawGradeLabels(int32_t marks, int x, int y, const int bonus[8]) {
  int label = 16;
  if (marks != 0) {
    label = -1;
    // Only the first bit found in this order counts: 0x44 matches 0x40 and gives label 18. Marks
    // with none of these bits show no grade label, only their bonus labels.
    const int32_t bits[] = {0x80, 0x40, 0x08, 0x04, 0x02, 0x01};
    for (int i = 0; i < 6 && label < 0; ++i)
      if (marks & bits[i]) label = 17 + i;
  }
  if (label >= 0) Put(x, y, Cell(ChWordImage, 64, label));
  for (int i = 0; i < 4; ++i)
    if (marks & (0x100 << i)) Put(bonus[2 * i], bonus[2 * i + 1], Cell(ChWordImage, 64, 23 + i));
}

void DrawClearMarks(int32_t marks, double x, double y) {
  int mark = 0;
  if (marks != 0) {
    mark = -1;
    const int32_t bits[] = {0x80, 0x40, 0x08, 0x04, 0x02, 0x01};
    for (int i = 0; i < 6 && mark < 0; ++i)
      if (marks & bits[i]) mark = 6 - i;
  }
  if (mark >= 0) Put(x, y, ClearMarkImage[mark]);
  const double dx[] = {0, 16, 0, 16}, dy[] = {0, 0, 16, 16};
  for (int i = 0; i < 4; ++i)
    if (marks & (0x100 << i)) Put(x + dx[i], y + dy[i], ClearMarkImage[7]);
}

// A negative difference gets its minus from DrawNumber, beside the digits, and signX is not used:
// level 4 shows -5.
void DrawSignedLevel(int level, double signX, double digitsX, double y, int alpha) {
  const int diff = level - 9;
  if (diff > 0) {
    Additive(alpha);
    Put(signX, y, NumImage[11]);
  } else if (diff == 0) {
    Additive(alpha);
    Put(signX, y, NumImage[13]);
  }
  DrawNumber(digitsX, y, alpha, diff);
}

void ScreenText(int x, int y, uint32_t color, int font, const char* sjis) {
  char text[128];
  PfSjisToUtf8(sjis, text, sizeof text);
  // Passing the text through "%s" keeps a percent sign in it from being read as a format.
  PfDrawText(x, y, color, font, "%s", text);
}
