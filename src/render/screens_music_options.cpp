// The music room and the options.
#include <algorithm>

#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "core/sound.h"
#include "menu/tables.h"
#include "platform/platform.h"
#include "render/numbers.h"
#include "render/screen_parts.h"
#include "render/screens.h"

namespace {

// Turns of the music room's circle; kept for the whole run.
int MusicTurn;

// The range test comes first, so an index such as -1 is answered with false before Bgm is read.
bool Playing(int record) { return record >= 0 && record < kBgmCount && Bgm[record].state == 2; }

}  // namespace

void DrawMusicRoom() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& music = MenuCursor[kCursorMusic];
  Additive(pace.header);
  Put(6, 6, EnWordBImage[4]);
  Put(136, 6, ChWordBImage[4]);
  const bool playing = Playing(BgmNo);
  if (playing) ++MusicTurn;
  PfDrawImageRotated(580, 42, 1, MusicTurn * kPi / 120, TitleCircleImage, 1, 0);
  PfSetBlend(kPfBlendAlpha, pace.header);
  PfDrawImageRotated(580, 42, 1, 0, PlayStopMarkImage[playing ? 0 : 1], 1, 0);

  for (int i = 0; i < 6; ++i) {
    const int y = 80 + 32 * i;
    const int param = Highlight(music, i, pace.pulse);
    Additive(param);
    if (i == 5) {
      Put(pace.x0, y, EnWordImage[2]);
      continue;
    }
    ScreenText(static_cast<int>(pace.x0), y, White, FontHandle[1], Bgm[MusicList[i]].title);
    if (Playing(MusicList[i])) {
      PfSetBlend(kPfBlendAlpha, pace.header);
      PfDrawImageRotated(pace.x0 - 16, y + 9, 0.5, 0, PlayStopMarkImage[0], 1, 0);
    }
  }
  if (music.cur >= 0 && music.cur < kMusicListCount) {
    Additive(std::clamp(music.frames, 0, 30) * 255 / 30);
    ScreenText(50, 420, White, FontHandle[1], Bgm[MusicList[music.cur]].note);
  }
  Opaque();
}

void DrawOptions() {
  const ScreenPace pace = CurrentPace();
  const MenuCursorRecord& list = MenuCursor[kCursorList];
  const MenuCursorRecord& value = MenuCursor[kCursorValue];
  const double x0 = pace.x0, u = x0 + 134;
  Additive(pace.header);
  Put(6, 6, EnWordBImage[5]);
  Put(136, 6, ChWordBImage[5]);

  for (int i = 0; i < 10; ++i) {
    const int y = 80 + 32 * i;
    const int param = Highlight(list, i, pace.pulse);
    Additive(param);
    // Only rows 0 to 4 have their own label. Rows 5 to 8 share the one drawn after the loop, and
    // row 9 is a single word.
    if (i <= 4) Put(x0, y, ChWordImage[42 + i]);
    switch (i) {
      case 0:
        for (int j = 0; j < 2; ++j) {
          Additive(Highlight(value, j, pace.pulse));
          Put(u + 20 + 134 * j, y, EnWordLImage[j]);
        }
        break;
      case 1:
      case 2:
        DrawNumber(u + 40, y, param, i == 1 ? SeVolume : BgmVolume);
        Put(u + 50, y, EnWordImage[4]);
        break;
      case 3:
      case 4: {
        // A mode the file holds outside 0..2 shows no word.
        int32_t mode = i == 3 ? CenterMarkMode : GrazeCircleMode;
        if (mode >= 0 && mode <= 2) Put(u + 20, y, ChWordImage[48 + mode]);
        break;
      }
      case 9:
        Put(x0, y, EnWordImage[2]);
        break;
      default:
        // Rows 5 to 8 map to images 51 to 54 and to Brightness[0] to [3].
        Put(u + 20, y, ChWordImage[51 + (i - 5)]);
        DrawNumber(u + 114, y, param, Brightness[i - 5]);
        Put(u + 124, y, EnWordImage[4]);
        break;
    }
  }

  // The label the four brightness rows share follows whichever of them is lit.
  int shared = 127;
  // The two formulas meet: brightening reaches pulse + 207 at t = 8, and fading starts from pulse
  // + 207 at t = 0 and falls by 10 a step towards the resting 127.
  const int t = CursorT(list);
  if (list.cur >= 5 && list.cur <= 8)
    shared = pace.pulse + 10 * t + 127;
  else if (list.prev >= 5 && list.prev <= 8 && t < 8)
    shared = pace.pulse - 10 * t + 207;
  Additive(shared);
  // 240 is the height of row 5, 80 + 32 * 5, so the label stands beside the first brightness row.
  Put(x0, 240, ChWordImage[47]);
  Opaque();
}
