// Atlas pages: pictures packed onto shared 2048x2048 textures. Each page keeps its
// free rectangles; a picture takes the free rectangle it fits best and the rest of
// that rectangle is cut in two. A released picture's rectangle is free again, so the
// stage images loaded and released for every play take the same places again
// instead of new pages.
//
// A page's texture covers only the power-of-two box of what has been placed on it and
// doubles a side (keeping what it holds) when a picture lands past it; the packing
// still works on the whole side, so every picture takes the place it would take on a
// full page. The driver keeps every texel of a texture, and most pages hold far less
// than a full side. Because a side only ever changes by a power of two, every texture
// coordinate of a picture scales by an exact power of two and samples the same texels
// with the same weights.
#include <vector>

#include "platform/gl/gfx.h"

namespace pfi::gfx {
namespace {

constexpr int kPageSide = 2048;
// Larger pictures, and the pictures of the screen's own size (wallpapers, the how-to
// pages), keep a texture of their own: they are drawn alone and would crowd a page.
constexpr long long kMaxArea = 1024LL * 1024;
// Big sheets (the enemies, the auras) get pages of their own, so the many small
// pictures drawn together every frame (bullets, lasers, the board) share one page.
constexpr long long kBigArea = 250000;

bool IsBig(int w, int h) { return static_cast<long long>(w) * h >= kBigArea; }

struct Rect {
  int x, y, w, h;
};

struct Page {
  int tex = -1;
  bool big = false;
  std::vector<Rect> free;
};

struct Region {
  int page = -1;  // index into gPages, -1 when free for another picture
  int x = 0, y = 0, w = 0, h = 0;
  int refs = 0;
};

std::vector<Page> gPages;
std::vector<Region> gRegions;

int PageSide() {
  const Gfx& g = G();
  if (g.video && g.maxTextureSize > 0 && g.maxTextureSize < kPageSide) return g.maxTextureSize;
  return kPageSide;
}

int NewPage(bool big) {
  const int side = PageSide();
  const int tex = NewTexture(1, 1, nullptr, false, true);
  if (tex < 0) return -1;
  G().textures[tex].atlas = true;
  Page pg;
  pg.tex = tex;
  pg.big = big;
  pg.free.push_back({0, 0, side, side});
  for (int p = 0; p < static_cast<int>(gPages.size()); ++p) {
    if (gPages[p].tex < 0) {
      gPages[p] = pg;
      return p;
    }
  }
  gPages.push_back(pg);
  return static_cast<int>(gPages.size()) - 1;
}

// The free rectangle of a page of the picture's class that leaves the least on its
// shorter side; false when none holds the picture.
bool BestFit(int w, int h, int* page, int* rect) {
  const bool big = IsBig(w, h);
  int bestScore = -1;
  for (int p = 0; p < static_cast<int>(gPages.size()); ++p) {
    if (gPages[p].tex < 0 || gPages[p].big != big) continue;
    const std::vector<Rect>& fr = gPages[p].free;
    for (int i = 0; i < static_cast<int>(fr.size()); ++i) {
      if (fr[i].w < w || fr[i].h < h) continue;
      const int dw = fr[i].w - w, dh = fr[i].h - h;
      const int score = dw < dh ? dw : dh;
      if (bestScore < 0 || score < bestScore) bestScore = score, *page = p, *rect = i;
    }
  }
  return bestScore >= 0;
}

// Takes w x h from the top-left corner of the free rectangle; what is left becomes
// two rectangles, cut along the shorter leftover.
void Take(Page& pg, int rect, int w, int h) {
  const Rect r = pg.free[rect];
  pg.free.erase(pg.free.begin() + rect);
  Rect right, below;
  if (r.w - w < r.h - h) {
    right = {r.x + w, r.y, r.w - w, h};
    below = {r.x, r.y + h, r.w, r.h - h};
  } else {
    right = {r.x + w, r.y, r.w - w, r.h};
    below = {r.x, r.y + h, w, r.h - h};
  }
  if (right.w > 0 && right.h > 0) pg.free.push_back(right);
  if (below.w > 0 && below.h > 0) pg.free.push_back(below);
}

// Grows the page's texture to the power-of-two box holding right x bottom; the old
// texels are copied to the same places. False when the driver refuses.
bool Cover(Page& pg, int right, int bottom) {
  Gfx& g = G();
  Texture& t = g.textures[pg.tex];
  int w = t.w, h = t.h;
  while (w < right) w *= 2;
  while (h < bottom) h *= 2;
  if (w == t.w && h == t.h) return true;
  if (g.video) {
    Flush();
    const GLuint from = TextureFbo(pg.tex);
    if (!from) return false;
    const GLuint tex = MakeGlTexture(w, h, nullptr);
    if (!tex) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, t.w, t.h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &tex);
      return false;
    }
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.tex);
    t.fbo = 0;
    t.tex = tex;
  }
  t.w = w;
  t.h = h;
  t.invW = 1.0 / w;
  t.invH = 1.0 / h;
  ForgetLearntState();
  return true;
}

}  // namespace

bool AtlasFits(int w, int h) {
  if (w <= 0 || h <= 0 || w > PageSide() || h > PageSide()) return false;
  if (static_cast<long long>(w) * h > kMaxArea) return false;
  return !(w == kPfScreenW && h == kPfScreenH);
}

int AtlasPlace(int w, int h, const uint8_t* rgba, int* x, int* y, int* region) {
  if (!AtlasFits(w, h)) return -1;
  int page = -1, rect = -1;
  if (!BestFit(w, h, &page, &rect)) {
    page = NewPage(IsBig(w, h));
    if (page < 0) return -1;
    rect = 0;
  }
  Page& pg = gPages[page];
  const Rect at = pg.free[rect];
  if (!Cover(pg, at.x + w, at.y + h)) return -1;
  Gfx& g = G();
  if (g.video && rgba) {
    Flush();
    glBindTexture(GL_TEXTURE_2D, g.textures[pg.tex].tex);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) return -1;
  }
  Take(pg, rect, w, h);
  int r = -1;
  for (int i = 0; i < static_cast<int>(gRegions.size()); ++i)
    if (gRegions[i].page < 0) r = i;
  if (r < 0) {
    gRegions.emplace_back();
    r = static_cast<int>(gRegions.size()) - 1;
  }
  gRegions[r] = Region{page, at.x, at.y, w, h, 0};
  *x = at.x;
  *y = at.y;
  *region = r;
  return pg.tex;
}

void AtlasRef(int region) {
  if (region >= 0 && region < static_cast<int>(gRegions.size())) ++gRegions[region].refs;
}

void AtlasDropIfUnused(int region) {
  if (region < 0 || region >= static_cast<int>(gRegions.size())) return;
  Region& r = gRegions[region];
  if (r.page < 0 || r.refs > 0) return;
  gPages[r.page].free.push_back({r.x, r.y, r.w, r.h});
  r = Region{};
}

void AtlasUnref(int region) {
  if (region < 0 || region >= static_cast<int>(gRegions.size())) return;
  if (gRegions[region].refs > 0) --gRegions[region].refs;
  AtlasDropIfUnused(region);
}

void AtlasForgetPage(int tex) {
  for (int p = 0; p < static_cast<int>(gPages.size()); ++p) {
    if (gPages[p].tex != tex) continue;
    gPages[p] = Page{};
    for (Region& r : gRegions)
      if (r.page == p) r = Region{};
  }
}

void AtlasReset() {
  gPages.clear();
  gRegions.clear();
}

int AtlasPageCount() {
  int n = 0;
  for (const Page& p : gPages) n += p.tex >= 0;
  return n;
}

}  // namespace pfi::gfx
