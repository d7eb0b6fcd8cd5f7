// The after-play result screen, over the board and the veiled play field.
#include <cmath>

#include "core/assets.h"
#include "core/game_state.h"
#include "menu/cursor.h"
#include "menu/result.h"
#include "render/numbers.h"
#include "render/screen_parts.h"
#include "render/screens.h"

void DrawResult() {
  Additive(255);
  Put(186, 64, ChWordBImage[2]);
  const int bonus[8] = {206, 130, 272, 130, 206, 152, 272, 152};
  DrawGradeLabels(ClearFlags, 206, 108, bonus);

  Additive(255);
  Put(206, 196, ChWordImage[29]);
  DrawNumber(424, 196, 255, DefeatCount);
  Put(206, 218, ChWordImage[30]);
  DrawReal(255, 2, SlowFrames / 60.0, 424, 218);
  Put(206, 240, ChWordImage[31]);
  DrawNumber(424, 240, 255, SpecialCount);
  Put(206, 262, ChWordImage[32]);
  DrawReal(255, 2, PlayTimeMs / 1000.0, 424, 262);
  Put(206, 284, ChWordImage[27]);
  Put(374, 284, Cell(RankImage, 13, ResultRank));
  Put(206, 306, ChWordImage[28]);
  DrawReal(255, 2, ResultPercent, 410, 306);
  Put(420, 306, EnWordImage[4]);

  // The choices pulse with the screen's own frame count, as the menus do.
  const MenuCursorRecord& result = MenuCursor[kCursorResult];
  const int pulse = static_cast<int>(48 * std::sin((StateFrames % 30) * kPi / 30));
  for (int i = 0; i < 2; ++i) {
    Additive(Highlight(result, i, pulse));
    Put(206, 350 + 22 * i, ChWordImage[33 + i]);
  }
  Opaque();
}
