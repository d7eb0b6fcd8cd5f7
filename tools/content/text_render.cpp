/*
 * Finds four IPA fonts through fontconfig, measures UTF-8 text with FreeType and draws it onto a
 * Canvas. FindFonts fills the shared paths once per process, and each thread then opens its own
 * faces from them. Decode turns the text into code points, their glyphs are gathered in a coverage
 * mask, and glow, outline and fill are blended from that mask pixel by pixel. DrawTextInBox
 * settles size and position with TextWidth before it hands over to DrawText. A face that could not
 * be opened measures as 0 and draws nothing.
 */
#include "text_render.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// Indexed by FontFace, so the order filled in by FindFonts must follow that enum. An empty path
// means the font was not found. Written only inside the call_once, so no lock is needed to read it
// after FindFonts returns.
std::string g_files[4];
std::once_flag g_findOnce;

std::string Match(const char* family) {
  std::string out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pat) return out;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  if (m) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    // Accept only the face asked for, never a silent fallback to another family.
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(fam)).find(family) != std::string::npos) {
      // Copied into a std::string because the pattern m owns the characters and is destroyed
      // below.
      out = reinterpret_cast<char*>(file);
    }
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  return out;
}

void FindFonts() {
  std::call_once(g_findOnce, [] {
    g_files[0] = Match("IPAGothic");
    g_files[1] = Match("IPAMincho");
    g_files[2] = Match("IPAPGothic");
    g_files[3] = Match("IPAPMincho");
  });
}

// FreeType objects are not shared between threads: each writer thread has its own.
struct ThreadFonts {
  FT_Library lib = nullptr;
  FT_Face faces[4] = {nullptr, nullptr, nullptr, nullptr};
  ThreadFonts() {
    FindFonts();
    if (FT_Init_FreeType(&lib)) lib = nullptr;
    for (int i = 0; lib && i < 4; ++i) {
      if (g_files[i].empty() || FT_New_Face(lib, g_files[i].c_str(), 0, &faces[i])) faces[i] = nullptr;
    }
  }
  ~ThreadFonts() {
    // Faces go before their library: FT_Done_FreeType frees the faces it still holds, which would
    // leave these handles dangling.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
  }
};

FT_Face FaceFor(const TextStyle& s) {
  thread_local ThreadFonts fonts;
  FT_Face f = fonts.faces[static_cast<int>(s.face)];
  // One face serves all sizes on a thread, so the size is set again on each request. It rounds to
  // whole pixels, at least 1: 15.5 becomes 16.
  if (f) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(1.0, std::round(s.size))));
  return f;
}

// The lead byte gives the length and the top bits, and each following byte adds six more: E3 81 82
// starts as 3, becomes 0xC1 and ends as 0x3042. Input is expected to be UTF-8.
std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

bool FontsAvailable() {
  FindFonts();
  for (const std::string& f : g_files)
    if (f.empty()) return false;
  return true;
}

const std::string& FontFile(FontFace face) {
  FindFonts();
  return g_files[static_cast<int>(face)];
}

double TextWidth(const std::string& utf8, const TextStyle& style) {
  FT_Face f = FaceFor(style);
  if (!f) return 0;
  double w = 0;
  for (uint32_t cp : Decode(utf8)) {
    if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT)) continue;
    // Advances come in 1/64 pixel, so 640 adds 10 pixels.
    w += f->glyph->advance.x / 64.0;
  }
  return w;
}

void DrawText(Canvas& canvas, double x, double y, const std::string& utf8, const TextStyle& style) {
  FT_Face f = FaceFor(style);
  if (!f) return;
  // The border must hold the outline and the glow's full reach of two radii, or they would be cut
  // off at the mask's edge: outline 2 and glow 3 give 8 + 2 = 10.
  int pad = static_cast<int>(std::ceil(style.outlineWidth + style.glowRadius * 2)) + 2;
  double width = TextWidth(utf8, style);
  int mw = static_cast<int>(std::ceil(width)) + 2 * pad + 2;
  int mh = static_cast<int>(std::ceil(style.size * 1.4)) + 2 * pad;
  int ox = static_cast<int>(std::floor(x)) - pad;
  int oy = static_cast<int>(std::floor(y - style.size * 1.05)) - pad;
  std::vector<double> mask(static_cast<size_t>(mw) * mh, 0.0);
  // Pen position inside the mask, keeping the fraction of x: with x = 10.3 and pad = 2, ox is 8
  // and the pen starts at 2.3.
  double pen = x - ox;
  for (uint32_t cp : Decode(utf8)) {
    if (FT_Load_Char(f, cp, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = f->glyph;
    int gx = static_cast<int>(std::round(pen)) + g->bitmap_left;
    int gy = static_cast<int>(std::round(y - oy)) - g->bitmap_top;
    for (unsigned r = 0; r < g->bitmap.rows; ++r) {
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        int mx = gx + static_cast<int>(c), my = gy + static_cast<int>(r);
        if (mx < 0 || my < 0 || mx >= mw || my >= mh) continue;
        double v = g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0;
        double& m = mask[static_cast<size_t>(my) * mw + mx];
        // Where neighbouring glyphs overlap, the larger coverage wins, so the sum cannot exceed 1.
        m = std::max(m, v);
      }
    }
    pen += g->advance.x / 64.0;
  }
  auto maskAt = [&](int mx, int my) {
    if (mx < 0 || my < 0 || mx >= mw || my >= mh) return 0.0;
    return mask[static_cast<size_t>(my) * mw + mx];
  };
  // Outline and glow are dilations of the coverage, weighted by distance.
  auto dilate = [&](int mx, int my, double radius) {
    double best = 0;
    int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        // Full weight up to radius - 0.5, then a linear fall over one pixel for a smooth edge:
        // with radius 2, distance 1 weighs 1 and distance 2 weighs 0.5.
        double wgt = Clamp01(radius + 0.5 - d);
        if (wgt > 0) best = std::max(best, maskAt(mx + dx, my + dy) * wgt);
      }
    return best;
  };
  double top = y - style.size * 0.85, bottom = y + style.size * 0.1;
  for (int my = 0; my < mh; ++my) {
    for (int mx = 0; mx < mw; ++mx) {
      int cx = ox + mx, cy = oy + my;
      if (cx < 0 || cy < 0 || cx >= canvas.w || cy >= canvas.h) continue;
      if (style.glowRadius > 0) {
        double gsum = 0, wsum = 0;
        int r = static_cast<int>(std::ceil(style.glowRadius * 2));
        for (int dy = -r; dy <= r; dy += 1)
          for (int dx = -r; dx <= r; dx += 1) {
            double wgt = std::exp(-(dx * dx + dy * dy) / (2 * style.glowRadius * style.glowRadius));
            gsum += maskAt(mx + dx, my + dy) * wgt;
            wsum += wgt;
          }
        // The Gaussian average is raised 2.5 times, so an average coverage of 0.4 already gives
        // the full glowAlpha.
        double ga = Clamp01(gsum / wsum * 2.5) * style.glowAlpha;
        if (ga > 0) canvas.Over(cx, cy, Solid(style.glow, ga));
      }
      if (style.outlineWidth > 0) {
        double oa = dilate(mx, my, style.outlineWidth) * style.outlineAlpha;
        if (oa > 0) canvas.Over(cx, cy, Solid(style.outline, oa));
      }
      double a = maskAt(mx, my);
      if (a > 0) {
        // Sampled at the pixel's centre: size 20 with the baseline at 100 runs from 83 to 102, so
        // row 92 gives 9.5 / 19 = 0.5, an even mix.
        double t = Clamp01((cy + 0.5 - top) / (bottom - top));
        canvas.Over(cx, cy, Solid(Mix(style.top, style.bottom, t), a));
      }
    }
  }
}

void DrawTextInBox(Canvas& canvas, double x, double y, double w, double h, const std::string& utf8,
                   TextStyle style, bool alignLeft) {
  double margin = style.outlineWidth + 1;
  double tw = TextWidth(utf8, style);
  // Shrinking stops at 6 pixels, even if the text is still wider than the box.
  while (tw > w - 2 * margin && style.size > 6) {
    style.size -= 0.5;
    tw = TextWidth(utf8, style);
  }
  double tx = alignLeft ? x + margin : x + (w - tw) / 2;
  // The em box of the IPA faces sits about 0.12 em below the cap line; centring the
  // em box centres the visible letters.
  double base = y + h / 2 + style.size * 0.36;
  DrawText(canvas, tx, base, utf8, style);
}
