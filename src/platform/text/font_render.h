// Fonts and the rendering of one run of text into RGBA pixels, apart from any GPU,
// so what a text looks like can be checked on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _TTF_Font;

namespace pfi::text {

// The font file standing in for a face name: "ＭＳ ゴシック" is IPAGothic and
// "ＭＳ 明朝" IPAMincho; any other name is the installed family of that name, or
// else IPAGothic, so Japanese text always has glyphs. "" when nothing is found.
std::string ResolveFontFile(const char* face);

class Font {
 public:
  ~Font();
  // size in pixels; type 18 anti-aliased, 19 anti-aliased with a 1-pixel dark edge.
  static Font* Open(const char* face, int size, int thickness, int type);
  bool edged() const { return edged_; }
  int lineSkip() const;
  // One line of UTF-8 text as straight-alpha RGBA, top row first: white glyphs (the
  // draw multiplies them by the text colour), and for edged fonts a black edge one
  // pixel around them, the image then being one pixel larger on every side. False
  // for text with nothing to show.
  bool Render(const char* utf8, std::vector<uint8_t>* rgba, int* w, int* h) const;

 private:
  Font() = default;
  _TTF_Font* ttf_ = nullptr;
  bool edged_ = false;
};

}  // namespace pfi::text
