// The stage select, the difficulty select with its record panel, and the play
// settings.
#include <algorithm>
#include <cmath>

#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "menu/stats.h"
#include "menu/tables.h"
#include "platform/platform.h"
#include "render/numbers.h"
#include "render/screen_parts.h"
#include "render/screens.h"

namespace {

// One difficulty column of a stage entry, drawn with its own parameter and drop.
struct Column {
  // The defaults describe an unlit column at its normal height, so an untouched Column is ready to
  // draw.
  int param = 127;
  double drop = 0;
};

// Marks lie in threes by stage: stage 1, difficulty 2 is entry 5. Anything outside the table
// counts as no marks.
int32_t MarksOf(int stage, int difficulty) {
  if (stage < 0 || stage >= kStageCount || difficulty < 0 || difficulty > 2) return 0;
  return ClearMarks[stage * 3 + difficulty];
}

// The level labels, numbers and clear marks of a stage entry at (x, y).
void DrawStageColumns(double x, double y, int stage, const Column col[3]) {
  const bool known = stage >= 0 && stage < kStageCount;
  for (int i = 0; i < 3; ++i) {
    const double cx = x + 134 * i, cy = y + col[i].drop;
    Additive(col[i].param);
    Put(cx + 30, cy + 24, ChWordImage[13 + i]);
    DrawNumber(cx + 90, cy + 26, col[i].param, known ? StageInfo[stage].level[i] : 0);
    Additive(col[i].param);
    Put(cx + 100, cy + 24, EnWordImage[3]);
    PfSetBlend(kPfBlendAlpha, col[i].param);
    DrawClearMarks(MarksOf(stage, i), cx, cy + 21);
  }
}

void DrawStageHeaders(const ScreenPace& pace) {
  Additive(pace.header);
  Put(6, 6, EnWordBImage[0]);
  Put(136, 6, ChWordBImage[0]);
}

// Entries 0 and 1 are stages and entry 2 is the closing word. That is why the callers draw columns
// and read StageList only for j below 2.
int EntryImage(int j) { return j < 2 ? StageTitleTextImage[j] : EnWordImage[2]; }

}  // namespace

void DrawStageSelect() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& s = MenuCursor[kCursorStage];
  DrawStageHeaders(pace);
  const Column plain[3];
  for (int j = 0; j < 3; ++j) {
    const double x = pace.x0 - EntryShift(s, j), y = 80 + 64 * j;
    Additive(Highlight(s, j, pace.pulse));
    Put(x, y, EntryImage(j));
    if (j < 2) DrawStageColumns(x, y, StageList[j], plain);
  }
  Opaque();
}

// Two cursors work together: the stage cursor fixes which entry stands out, and the level cursor
// lights and shifts the columns of that entry alone.
void DrawDifficultySelect() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& s = MenuCursor[kCursorStage];
  const MenuCursorRecord& level = MenuCursor[kCursorLevel];
  DrawStageHeaders(pace);
  const int tl = CursorT(level);
  for (int j = 0; j < 3; ++j) {
    const bool chosen = j == s.cur;
    const double x = pace.x0 - (chosen ? 20 : 0), y = 80 + 64 * j;
    Additive(chosen ? pace.pulse + 10 * CursorT(s) + 127 : 127);
    Put(x, y, EntryImage(j));
    if (j >= 2) continue;
    // Made anew for each entry, so the entry that isn't chosen keeps the defaults and takes
    // nothing from the chosen one.
    Column col[3];
    if (chosen) {
      for (int i = 0; i < 3; ++i) {
        col[i].param = Highlight(level, i, pace.pulse);
        col[i].drop = EntryShift(level, i, 8);
      }
    }
    DrawStageColumns(x, y, StageList[j], col);
  }
  const int h = std::clamp(level.entered, 0, 15);
  // StageList is read only for the two stage entries. The strength is the panel's fade-in plus the
  // level cursor's step: h = 15 and tl = 8 give 127 + 128 = 255.
  if (s.cur == 0 || s.cur == 1)
    DrawRecordPanel(h * 127 / 15 + 16 * tl, StageList[s.cur], level.cur);
  Additive(h * 255 / 15);
  Put(502, 48, ChWordBImage[1]);
  Opaque();
}

void DrawRecordPanel(int blendParam, int stage, int difficulty) {
  // Leaves before any drawing or blend change, so a stage or difficulty outside the tables shows
  // no panel.
  if (stage < 0 || stage >= kStageCount || difficulty < 0 || difficulty > 2) return;
  const int n = stage * 3 + difficulty;
  Additive(blendParam);
  const int bonus[8] = {502, 120, 568, 120, 502, 144, 568, 144};
  DrawGradeLabels(ClearMarks[n], 502, 96, bonus);
  Put(502, 192, ChWordImage[6]);
  DrawUnsigned(618, 216, blendParam, BestScore[n]);  // best scores are unsigned
  double percent = 0;
  // One call yields both figures: the grade as the return value, used as an index into RankImage,
  // and the percentage through the pointer.
  const int grade = ScoreGrade(BestScore[n], static_cast<uint32_t>(ParRecord[n]), &percent);
  Additive(blendParam);
  Put(502, 240, ChWordImage[27]);
  Put(568, 264, RankImage[grade]);
  Put(502, 288, ChWordImage[28]);
  DrawReal(blendParam, 2, percent, 604, 312);
  Put(614, 312, EnWordImage[4]);
  Opaque();
}

void DrawPlaySettings() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& s = MenuCursor[kCursorSetting];
  const int a = std::clamp(s.entered, 0, 30);
  const double x = 490 * std::sin(a * kPi / 60) - 442;
  const int labels[4] = {41, 35, 10, 11};
  for (int i = 0; i < 4; ++i) {
    const int param = Highlight(s, i, pace.pulse);
    Additive(param);
    Put(x + 110 * i, 392, ChWordImage[labels[i]]);
    if (i == 1) Put(x + 136, 416, ChWordImage[PracticeMode == 1 ? 37 : 36]);
    if (i == 2) DrawSignedLevel(BulletSpeedLevel, x + 246, x + 256, 416, param);
    if (i == 3) DrawSignedLevel(FireSpeedLevel, x + 356, x + 366, 416, param);
  }
  Opaque();
}
