/*
 * Finds an installed font file for a face name through fontconfig and renders UTF-8 text from it
 * into RGBA pixels, top row first. The lookup tries the wanted family, then a fixed Japanese one,
 * then whatever covers Japanese; Font::Open loads the file it yields with SDL_ttf. Render then
 * works from glyph coverage alone, adding a one-pixel black edge when the font was opened with
 * that type. Failures come back as an empty string, null or false.
 */
#include "platform/text/font_render.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace pfi::text {
namespace {

// The file fontconfig picks for a pattern, and its family. Takes the pattern.
bool Match(FcPattern* pat, std::string* file, std::string* matchedFamily) {
  if (!pat) return false;
  // FcFontMatch expects both substitutions to have been applied first; without them the user's
  // aliases and the default properties play no part in the choice.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!found) return false;
  FcChar8* path = nullptr;
  FcChar8* fam = nullptr;
  bool ok = FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path;
  if (ok) {
    *file = reinterpret_cast<const char*>(path);
    // An empty family never equals a wanted name, so ResolveFontFile rejects a match that carries
    // none. Both strings belong to found and must be copied before it is destroyed.
    matchedFamily->clear();
    if (FcPatternGetString(found, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
      *matchedFamily = reinterpret_cast<const char*>(fam);
  }
  FcPatternDestroy(found);
  return ok;
}

// A face name is a family name as it stands, whatever characters it holds.
bool MatchFamily(const char* family, std::string* file, std::string* matchedFamily) {
  if (!FcInit()) return false;
  FcPattern* pat = FcPatternCreate();
  if (pat) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  return Match(pat, file, matchedFamily);
}

// A fontconfig pattern such as "sans-serif:lang=ja": the family and the properties.
bool MatchPattern(const char* pattern, std::string* file, std::string* matchedFamily) {
  if (!FcInit()) return false;
  return Match(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), file, matchedFamily);
}

// Compares byte for byte: "ms gothic" in lower case gets null and is then looked up under its own
// name.
const char* StandIn(const char* face) {
  static constexpr struct {
    const char* face;
    const char* family;
  } kFaces[] = {
      {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},
      {"ＭＳ 明朝", "IPAMincho"},     {"MS Mincho", "IPAMincho"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
  };
  for (const auto& f : kFaces)
    if (std::strcmp(face, f.face) == 0) return f.family;
  return nullptr;
}

}  // namespace

std::string ResolveFontFile(const char* face) {
  std::string file, family;
  const char* standIn = face ? StandIn(face) : nullptr;
  const char* want = standIn ? standIn : (face && *face ? face : "IPAGothic");
  // Fontconfig offers a substitute for a family that is not installed, so a successful match
  // proves nothing until the returned family is compared with the wanted one.
  if (MatchFamily(want, &file, &family) && strcasecmp(family.c_str(), want) == 0) return file;
  if (MatchFamily("IPAGothic", &file, &family) && strcasecmp(family.c_str(), "IPAGothic") == 0)
    return file;
  // No IPA fonts installed: whatever fontconfig has that covers Japanese.
  if (MatchPattern("sans-serif:lang=ja", &file, &family)) return file;
  return "";
}

Font::~Font() {
  if (ttf_) TTF_CloseFont(ttf_);
}

// Sizes outside 1 to 512 give null. The caller owns the returned Font.
Font* Font::Open(const char* face, int size, int thickness, int type) {
  if (size <= 0 || size > 512) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  std::string file = ResolveFontFile(face);
  if (file.empty()) return nullptr;
  TTF_Font* ttf = TTF_OpenFont(file.c_str(), size);
  if (!ttf) return nullptr;
  // Thickness 6 is the usual weight; heavier asks for bold.
  if (thickness > 7) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  auto* font = new Font();
  font->ttf_ = ttf;
  font->edged_ = type == kPfFontAntialiasEdge;
  return font;
}

int Font::lineSkip() const { return TTF_FontLineSkip(ttf_); }

// On false, rgba, w and h are left untouched.
bool Font::Render(const char* utf8, std::vector<uint8_t>* rgba, int* w, int* h) const {
  if (!utf8 || !*utf8) return false;
  SDL_Surface* s = TTF_RenderUTF8_Blended(ttf_, utf8, SDL_Color{255, 255, 255, 255});
  if (!s) return false;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return false;
  const int sw = conv->w, sh = conv->h;
  std::vector<uint8_t> cover(static_cast<size_t>(sw) * sh);
  SDL_LockSurface(conv);
  for (int y = 0; y < sh; ++y) {
    // The pitch is in bytes and may exceed 4 * sw, so rows are stepped in bytes before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < sw; ++x) cover[static_cast<size_t>(y) * sw + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  if (sw <= 0 || sh <= 0) return false;

  const int pad = edged_ ? 1 : 0;
  const int ow = sw + 2 * pad, oh = sh + 2 * pad;
  rgba->assign(static_cast<size_t>(ow) * oh * 4, 0);
  auto at = [&](int x, int y) -> int {  // glyph coverage at output pixel (x, y)
    x -= pad;
    y -= pad;
    // Zero outside the glyph lets the loops below read the padding and its neighbours without
    // bounds checks.
    if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
    return cover[static_cast<size_t>(y) * sw + x];
  };
  for (int y = 0; y < oh; ++y) {
    for (int x = 0; x < ow; ++x) {
      int a = at(x, y);
      int outA = a, outV = 255;
      if (edged_) {
        int e = 0;  // the glyph grown by one pixel is the edge
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) e = std::max(e, at(x + dx, y + dy));
        // White glyph over the black edge.
        outA = a + e * (255 - a) / 255;
        // Dividing by outA keeps the colour unpremultiplied. With a = 128 and e = 255, outA is 128
        // + 127 = 255 and outV is 128, a grey; with a = 0 the pixel is pure black edge. Fully
        // clear pixels skip the division by zero.
        outV = outA ? 255 * a / outA : 0;
      }
      uint8_t* p = rgba->data() + (static_cast<size_t>(y) * ow + x) * 4;
      p[0] = p[1] = p[2] = static_cast<uint8_t>(outV);
      p[3] = static_cast<uint8_t>(outA);
    }
  }
  *w = ow;
  *h = oh;
  return true;
}

}  // namespace pfi::text
