// Textures and the images that name rectangles of them: loading, cells, sub-images,
// surfaces, release, and reading pixels back.
#include <cstdio>

#include "platform/gl/gfx.h"
#include "platform/gl/png_io.h"

namespace pfi::gfx {
namespace {

// Past this many image slots, freed slots are reused (oldest free first from a
// moving cursor), so a released handle stays dead for as long as possible.
constexpr int kImageSlots = 1 << 16;

// The driver's own limit can only lower kMaxImageSide, never raise it; without video the constant
// alone decides. Zero and negative sides are refused here, so NewTexture can divide by w and h.
bool SizeOk(int w, int h) {
  const Gfx& g = G();
  int limit = kMaxImageSide;
  if (g.video && g.maxTextureSize > 0 && g.maxTextureSize < limit) limit = g.maxTextureSize;
  return w > 0 && h > 0 && w <= limit && h <= limit;
}

// Frees the GL objects and resets the slot, which marks it unused so that NewTexture can hand the
// same index out again. References are not checked here: callers make sure that no image still
// names the texture.
void DeleteTexture(int index) {
  Gfx& g = G();
  Texture& t = g.textures[index];
  if (g.video) {
    // Queued draws may still sample this texture, so they go out before it is deleted.
    Flush();
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.tex) glDeleteTextures(1, &t.tex);
  }
  if (t.atlas) AtlasForgetPage(index);
  t = Texture{};
  ForgetLearntState();
}

}  // namespace

Gfx gGfx;

// Level 0 is declared the last level, so the texture is complete without a mipmap chain;
// MakeMipmaps raises that limit later. Texels are expected tightly packed, four bytes each.
GLuint MakeGlTexture(int w, int h, const uint8_t* rgba) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &tex);
    return 0;
  }
  return tex;
}

// Takes the first free slot or grows the table, so references to a Texture held across this call
// can dangle. The new texture has no references yet: the caller must name it with NewImage or drop
// it with DropIfUnused.
int NewTexture(int w, int h, const uint8_t* rgba, bool surface, bool hasAlpha) {
  Gfx& g = G();
  if (!SizeOk(w, h)) return -1;
  int index = -1;
  for (int i = 0; i < static_cast<int>(g.textures.size()); ++i) {
    if (!g.textures[i].used) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    g.textures.emplace_back();
    index = static_cast<int>(g.textures.size()) - 1;
  }
  Texture& t = g.textures[index];
  t = Texture{};
  t.used = true;
  t.w = w;
  t.h = h;
  t.invW = 1.0 / w;
  t.invH = 1.0 / h;
  ForgetLearntState();
  t.surface = surface;
  t.hasAlpha = hasAlpha;
  t.premultiplied = surface && hasAlpha;
  // Without video the slot with its size is the whole texture, so handles and size queries still
  // work.
  if (!g.video) return index;
  Flush();
  t.tex = MakeGlTexture(w, h, rgba);
  if (!t.tex) {
    DeleteTexture(index);
    return -1;
  }
  if (surface) {
    if (!TextureFbo(index)) {
      DeleteTexture(index);
      return -1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    // glClear obeys the scissor box and the colour mask, so both are opened first; otherwise part
    // of the surface could keep undefined contents. Alpha surfaces start fully transparent, opaque
    // ones black.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, hasAlpha ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  return index;
}

// Returns 0 without video or when the framebuffer is incomplete. A framebuffer made earlier is
// returned without being bound, so callers bind the result themselves.
GLuint TextureFbo(int index) {
  Gfx& g = G();
  Texture& t = g.textures[index];
  if (!g.video) return 0;
  if (t.fbo) return t.fbo;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &t.fbo);
    t.fbo = 0;
  }
  return t.fbo;
}

bool MakeMipmaps(int index) {
  Gfx& g = G();
  Texture& t = g.textures[index];
  t.mipmapped = true;
  if (!g.video) return true;
  Flush();
  int levels = 1;
  // Counts one level for each halving of the longer side down to 1. A 256x64 texture runs the loop
  // eight times, giving 9 levels and a maximum level of 8.
  for (int side = t.w > t.h ? t.w : t.h; side > 1; side /= 2) ++levels;
  glBindTexture(GL_TEXTURE_2D, t.tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glGenerateMipmap(GL_TEXTURE_2D);
  return glGetError() == GL_NO_ERROR;
}

// Appends a slot until the table is full, then searches from the cursor. Appending can move the
// table, so an Image pointer from ImageOf must not be used after this call. On kPfFail no
// reference has been taken, which is why callers follow up with DropIfUnused.
int NewImage(int tex, int x, int y, int w, int h, int region) {
  Gfx& g = G();
  int slot = -1;
  if (static_cast<int>(g.images.size()) < kImageSlots) {
    g.images.emplace_back();
    slot = static_cast<int>(g.images.size()) - 1;
  } else {
    for (int i = 0; i < kImageSlots; ++i) {
      int s = (g.nextImage + i) % kImageSlots;
      if (!g.images[s].used) {
        slot = s;
        break;
      }
    }
    if (slot < 0) return kPfFail;
    g.nextImage = (slot + 1) % kImageSlots;
  }
  g.images[slot] = Image{true, tex, x, y, w, h, region};
  ++g.textures[tex].refs;
  AtlasRef(region);
  return MakeHandle(Kind::Image, slot);
}

// Drops a texture nobody names any more (a failed cut of a sheet, say).
static void DropIfUnused(int tex) {
  if (tex >= 0 && G().textures[tex].used && G().textures[tex].refs == 0) DeleteTexture(tex);
}

// Frees the slot, then the atlas region, then the texture once its last image is gone. Cells and
// sub-images count as references of their own, so they outlive the handle they were cut from.
int ReleaseImage(int handle) {
  Image* img = ImageOf(handle);
  if (!img) return -1;
  Gfx& g = G();
  int tex = img->tex;
  const int region = img->region;
  *img = Image{};
  AtlasUnref(region);
  if (g.state.target == handle) {
    // What was queued belongs to the released surface, so it is sent before the target changes.
    // Drawing then falls back to the screen with the full clip area.
    Flush();
    g.state.target = kPfBackBuffer;
    g.state.targetTex = g.screenTex;
    g.state.clip = ClipRect{};
  }
  if (--g.textures[tex].refs <= 0) DeleteTexture(tex);
  return 0;
}

// Gives the stored texels without conversion, so alpha surfaces come back in premultiplied colour.
// Fails without video.
bool ReadTexture(int tex, int x, int y, int w, int h, std::vector<uint8_t>* rgba) {
  Gfx& g = G();
  if (!g.video || !rgba || w <= 0 || h <= 0) return false;
  // Draws still waiting in the batcher must land first, or the pixels read would be out of date.
  Flush();
  GLuint fbo = TextureFbo(tex);
  if (!fbo) return false;
  rgba->assign(static_cast<size_t>(w) * h * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

void ReleaseAllTextures() {
  Gfx& g = G();
  for (int i = 0; i < static_cast<int>(g.textures.size()); ++i) {
    // Deletes whatever the reference counts say; the images that named these textures are cleared
    // below.
    if (g.textures[i].used) DeleteTexture(i);
  }
  g.textures.clear();
  AtlasReset();
  // The slots stay (all free), so the handles of a new start never repeat the old ones.
  for (Image& img : g.images) img = Image{};
}

}  // namespace pfi::gfx

namespace pfi {

int ReleaseImage(int handle) { return gfx::ReleaseImage(handle); }

// Always makes a texture of its own, outside the atlas. The buffer must hold w * h * 4 bytes, top
// row first.
int CreateImageRGBA(int w, int h, const uint8_t* rgba) {
  if (!gfx::G().ready || !rgba) return kPfFail;
  int tex = gfx::NewTexture(w, h, rgba, false, true);
  if (tex < 0) return kPfFail;
  int handle = gfx::NewImage(tex, 0, 0, w, h);
  // Acts only when NewImage failed: a successful one has already raised the count to 1.
  gfx::DropIfUnused(tex);
  return handle;
}

}  // namespace pfi

using pfi::gfx::G;
using pfi::gfx::Image;

// Tries a shared atlas page first and falls back to a separate texture when AtlasPlace returns -1.
// The two drop calls after NewImage clean up if the handle table was full.
int PfLoadImage(const char* path) {
  if (!G().ready) return kPfFail;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!pfi::DecodePngFile(path, &rgba, &w, &h)) return kPfFail;
  int x = 0, y = 0, region = -1;
  const int page = pfi::gfx::AtlasPlace(w, h, rgba.data(), &x, &y, &region);
  if (page < 0) return pfi::CreateImageRGBA(w, h, rgba.data());
  const int handle = pfi::gfx::NewImage(page, x, y, w, h, region);
  pfi::gfx::AtlasDropIfUnused(region);
  pfi::gfx::DropIfUnused(page);
  return handle;
}

int PfLoadImageMipmapped(const char* path) {
  if (!G().ready) return kPfFail;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!pfi::DecodePngFile(path, &rgba, &w, &h)) return kPfFail;
  // Levels are averages of texels: in premultiplied colour the invisible texels
  // around a shape (the chains' gaps) add nothing, so edges keep their colour far off.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Adding 127 rounds to the nearest value: colour 10 at alpha 200 gives 2127 / 255 = 8, where
    // plain division would give 7.
    for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
  // Kept out of the atlas, since a chain built over a shared page would average neighbouring
  // pictures together.
  const int tex = pfi::gfx::NewTexture(w, h, rgba.data(), false, true);
  if (tex < 0) return kPfFail;
  // NewTexture sets this only for alpha surfaces, so it is set by hand to match the texels
  // converted above.
  G().textures[tex].premultiplied = true;
  if (!pfi::gfx::MakeMipmaps(tex)) {
    pfi::gfx::DropIfUnused(tex);
    return kPfFail;
  }
  const int handle = pfi::gfx::NewImage(tex, 0, 0, w, h);
  pfi::gfx::DropIfUnused(tex);
  return handle;
}

int PfLoadImageCells(const char* path, int count, int cols, int rows, int cellW, int cellH,
                     int* handles) {
  if (!handles || count <= 0) return -1;
  // From here on every failure leaves the whole array at kPfFail, so the caller never sees a
  // partly filled sheet.
  for (int i = 0; i < count; ++i) handles[i] = kPfFail;
  if (!G().ready || cols <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0) return -1;
  if (static_cast<long long>(cols) * rows < count) return -1;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!pfi::DecodePngFile(path, &rgba, &w, &h)) return -1;
  // Every cell asked for must lie inside the picture.
  const int usedRows = (count + cols - 1) / cols;
  // Only cells in use must fit: 10 cells in 4 columns need (10 + 3) / 4 = 3 rows, and 3 cells in 8
  // columns need a width of just 3 cells. The products below are 64-bit so that large arguments
  // cannot overflow.
  const int usedCols = count < cols ? count : cols;
  if (static_cast<long long>(usedCols) * cellW > w || static_cast<long long>(usedRows) * cellH > h) {
    return -1;
  }
  // The sheet goes whole into an atlas page when it fits one, else on its own.
  int baseX = 0, baseY = 0, region = -1;
  int tex = pfi::gfx::AtlasPlace(w, h, rgba.data(), &baseX, &baseY, &region);
  if (tex < 0) tex = pfi::gfx::NewTexture(w, h, rgba.data(), false, true);
  if (tex < 0) return -1;
  for (int i = 0; i < count; ++i) {
    // Cells run row by row: with 4 columns, cell 5 lies in column 1 of row 1. All of them share
    // one texture and region, each holding its own reference.
    handles[i] = pfi::gfx::NewImage(tex, baseX + (i % cols) * cellW, baseY + (i / cols) * cellH,
                                    cellW, cellH, region);
    if (handles[i] == kPfFail) {
      for (int j = 0; j < i; ++j) {
        pfi::gfx::ReleaseImage(handles[j]);
        handles[j] = kPfFail;
      }
      pfi::gfx::AtlasDropIfUnused(region);
      // Needed when the very first cell fails, as no release has run then. If the releases above
      // already deleted the texture, its slot is unused and this does nothing.
      pfi::gfx::DropIfUnused(tex);
      return -1;
    }
  }
  return 0;
}

// Coordinates are relative to the parent's rectangle, so a sub-image of a cell or of another
// sub-image works too. No pixels are copied.
int PfSubImage(int x, int y, int w, int h, int image) {
  Image* img = pfi::gfx::ImageOf(image);
  if (!img || x < 0 || y < 0 || w <= 0 || h <= 0 || x >= img->w || y >= img->h) return kPfFail;
  // A rectangle running past the parent is cut at its edge.
  if (w > img->w - x) w = img->w - x;
  // The start lies inside the parent, so at least one pixel remains. With a parent 100 high, y =
  // 90 and h = 20 leave 10 rows.
  if (h > img->h - y) h = img->h - y;
  const Image parent = *img;  // NewImage may move the table
  return pfi::gfx::NewImage(parent.tex, parent.x + x, parent.y + y, w, h, parent.region);
}

// Either output pointer may be null. Cells and sub-images report their own size, not that of the
// sheet.
int PfGetImageSize(int image, int* w, int* h) {
  Image* img = pfi::gfx::ImageOf(image);
  if (!img) return -1;
  if (w) *w = img->w;
  if (h) *h = img->h;
  return 0;
}

// Passes no pixels; NewTexture clears the surface instead.
int PfMakeSurface(int w, int h, int withAlpha) {
  if (!G().ready) return kPfFail;
  int tex = pfi::gfx::NewTexture(w, h, nullptr, true, withAlpha != 0);
  if (tex < 0) return kPfFail;
  int handle = pfi::gfx::NewImage(tex, 0, 0, w, h);
  pfi::gfx::DropIfUnused(tex);
  return handle;
}

// Reads only the image's own rectangle, not the whole page or sheet. w and h are written on
// success alone.
bool PfHeadlessReadImage(int image, std::vector<uint8_t>* rgba, int* w, int* h) {
  Image* img = pfi::gfx::ImageOf(image);
  if (!img || !G().video) return false;
  const Image copy = *img;
  if (!pfi::gfx::ReadTexture(copy.tex, copy.x, copy.y, copy.w, copy.h, rgba)) return false;
  if (w) *w = copy.w;
  if (h) *h = copy.h;
  return true;
}
