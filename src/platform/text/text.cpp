// Fonts as handles and text drawing. Each distinct line of text a font draws is
// rendered once into an image and kept in a small cache, so the texts the game draws
// every frame (board labels, notices) cost one draw each and no new rendering.
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/text/font_render.h"
#include "platform/text/text_stats.h"

namespace pfi {
namespace {

// Slots are never reused, so a stale font handle stays dead.
std::vector<std::unique_ptr<text::Font>>& Fonts() {
  static std::vector<std::unique_ptr<text::Font>> fonts;
  return fonts;
}

text::Font* FindFont(int handle) {
  if (!HandleIs(handle, Kind::Font)) return nullptr;
  int slot = HandleSlot(handle);
  auto& fonts = Fonts();
  if (slot < 0 || slot >= static_cast<int>(fonts.size())) return nullptr;
  return fonts[static_cast<size_t>(slot)].get();
}

struct Run {
  int font = 0;        // 0: empty entry
  uint64_t hash = 0;
  std::string text;
  int image = kPfFail; // kPfFail: nothing to draw (blank text, or no image could be made)
  int offset = 0;      // the edge reaches this far left of and above the pen position
  uint64_t lastUse = 0;
};

constexpr int kRuns = 256;
Run gRuns[kRuns];
uint64_t gUse = 0;
int gRendered = 0;

uint64_t HashOf(int font, const char* s, size_t n) {
  uint64_t h = 1469598103934665603ull ^ static_cast<uint32_t>(font);
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<uint8_t>(s[i])) * 1099511628211ull;
  return h;
}

void Forget(Run& r) {
  if (r.image != kPfFail) ReleaseImage(r.image);
  r = Run{};
}

void Make(Run& r, const text::Font& font) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  r.image = kPfFail;
  r.offset = font.edged() ? 1 : 0;
  ++gRendered;
  if (font.Render(r.text.c_str(), &rgba, &w, &h)) r.image = CreateImageRGBA(w, h, rgba.data());
}

// The cached run of one line, rendered on first use.
Run& RunOf(int fontHandle, const text::Font& font, const char* s, size_t n) {
  uint64_t hash = HashOf(fontHandle, s, n);
  Run* oldest = &gRuns[0];
  for (Run& r : gRuns) {
    if (r.font == fontHandle && r.hash == hash && r.text.size() == n && r.text.compare(0, n, s, n) == 0) {
      r.lastUse = ++gUse;
      return r;
    }
    if (r.lastUse < oldest->lastUse) oldest = &r;
  }
  Forget(*oldest);
  oldest->font = fontHandle;
  oldest->hash = hash;
  oldest->text.assign(s, n);
  oldest->lastUse = ++gUse;
  Make(*oldest, font);
  return *oldest;
}

int gOverlayFont = 0;

}  // namespace

int TextRunsRendered() { return gRendered; }

int ReleaseFont(int handle) {
  if (!FindFont(handle)) return -1;
  for (Run& r : gRuns)
    if (r.font == handle) Forget(r);
  if (gOverlayFont == handle) gOverlayFont = 0;
  Fonts()[static_cast<size_t>(HandleSlot(handle))].reset();
  return 0;
}

// Draws text at (x, y), line by line; the colour is 0xRRGGBB as PfColor makes it.
static int DrawLines(double x, double y, uint32_t color, int fontHandle, const char* s) {
  text::Font* font = FindFont(fontHandle);
  if (!font) return -1;
  if (NoVideo()) return 0;
  const int r = static_cast<int>((color >> 16) & 255), g = static_cast<int>((color >> 8) & 255),
            b = static_cast<int>(color & 255);
  double lineY = y;
  while (*s) {
    const char* end = s;
    while (*end && *end != '\n') ++end;
    size_t n = static_cast<size_t>(end - s);
    if (n > 0) {
      Run& run = RunOf(fontHandle, *font, s, n);
      if (run.image != kPfFail &&
          DrawImageTinted(x - run.offset, lineY - run.offset, run.image, r, g, b) != 0) {
        // The image went away under us (a display-mode change, say): make it anew.
        ReleaseImage(run.image);
        Make(run, *font);
        if (run.image != kPfFail) DrawImageTinted(x - run.offset, lineY - run.offset, run.image, r, g, b);
      }
    }
    lineY += font->lineSkip();
    s = *end ? end + 1 : end;
  }
  return 0;
}

void DrawDebugOverlay() {
  const std::vector<std::string>& lines = DebugLines();
  if (lines.empty() || NoVideo()) return;
  if (!gOverlayFont) gOverlayFont = PfCreateFont("ＭＳ ゴシック", 12, 6, kPfFontAntialiasEdge);
  if (gOverlayFont == kPfFail) return;
  // The drawing layer has selected the screen and alpha blending for us.
  int y = 2;
  for (const std::string& line : lines) {
    DrawLines(2, y, 0xFFFFFFu, gOverlayFont, line.c_str());
    y += 14;
    if (y > kPfScreenH) break;
  }
}

void TextQuit() {
  // The images die with the drawing layer; the fonts live on for the next start.
  for (Run& r : gRuns) r = Run{};
}

}  // namespace pfi

int PfCreateFont(const char* face, int size, int thickness, int type) {
  pfi::text::Font* font = pfi::text::Font::Open(face, size, thickness, type);
  if (!font) return kPfFail;
  auto& fonts = pfi::Fonts();
  if (fonts.size() >= 0xFFFFFE) {
    delete font;
    return kPfFail;
  }
  fonts.emplace_back(font);
  return pfi::MakeHandle(pfi::Kind::Font, static_cast<int>(fonts.size()) - 1);
}

int PfDrawText(double x, double y, uint32_t color, int font, const char* fmt, ...) {
  if (!fmt) return -1;
  char buf[2048];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  return pfi::DrawLines(x, y, color, font, buf);
}
