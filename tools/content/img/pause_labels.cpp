// The words shown over a paused play: the heading and one line of help. Kept on a
// sheet of their own, apart from the label sheets of the screens.
#include "img/art.h"
#include "text_render.h"

namespace {

constexpr int kCellW = 320, kCellH = 40;

TextStyle PauseStyle(FontFace face, double size, Rgb top, Rgb bottom, double outline) {
  TextStyle s;
  s.face = face;
  s.size = size;
  s.top = top;
  s.bottom = bottom;
  s.outline = Rgb{0.02, 0.02, 0.08};
  s.outlineWidth = outline;
  s.outlineAlpha = 0.9;
  return s;
}

Canvas PauseWords() {
  return Sheet(kCellW, kCellH, 1, 2, 2, [](Canvas& c, int i) {
    if (i == 0) {
      TextStyle s = PauseStyle(FontFace::Mincho, 32, Rgb{1, 1, 1}, Hex(0xC8B8FF), 2.0);
      s.glow = Hex(0x7060FF);
      s.glowRadius = 3;
      s.glowAlpha = 0.7;
      DrawTextInBox(c, 0, 0, kCellW, kCellH, "一時停止", s);
    } else {
      TextStyle s = PauseStyle(FontFace::Gothic, 16, Rgb{1, 1, 1}, Rgb{0.72, 0.84, 1.0}, 1.4);
      DrawTextInBox(c, 0, 0, kCellW, kCellH, "Pause / Start: 再開  Esc: 終了", s);
    }
  });
}

}  // namespace

void AddPauseJobs(std::vector<ImageJob>& jobs) {
  jobs.push_back({"dat/img/text/320x40_pause.png", kCellW, kCellH, 1, 2, false, PauseWords});
}
