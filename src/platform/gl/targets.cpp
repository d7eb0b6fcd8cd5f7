// Draw targets: the 640x480 screen target and surfaces, clearing, presenting, and
// copies out of the screen (captures into images, BMP files, the headless reader).
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/gl/gfx.h"
#include "platform/gl/png_io.h"

namespace pfi::gfx {

bool GfxInit(bool video) {
  Gfx& g = G();
  ReleaseAllTextures();
  std::vector<Image> slots = std::move(g.images);
  const int nextImage = g.nextImage;
  g = Gfx{};
  g.images = std::move(slots);
  g.nextImage = nextImage;
  g.video = video;
  g.ready = true;
  if (video) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &g.maxTextureSize);
    if (!InitBatcher()) {
      g.ready = false;
      return false;
    }
  }
  g.screenTex = NewTexture(kPfScreenW, kPfScreenH, nullptr, true, false);
  g.presentedTex = NewTexture(kPfScreenW, kPfScreenH, nullptr, true, false);
  const uint8_t white[4] = {255, 255, 255, 255};
  g.whiteTex = NewTexture(1, 1, white, false, true);
  if (g.screenTex < 0 || g.presentedTex < 0 || g.whiteTex < 0) {
    GfxQuit();
    return false;
  }
  // The screens and the white texel are never named by a handle; a reference each
  // keeps them alive through every release.
  g.textures[g.screenTex].refs = 1;
  g.textures[g.presentedTex].refs = 1;
  g.textures[g.whiteTex].refs = 1;
  g.state = DrawState{};
  g.state.targetTex = g.screenTex;
  return true;
}

void GfxQuit() {
  Gfx& g = G();
  if (!g.ready) return;
  Flush();
  ReleaseAllTextures();
  QuitBatcher();
  std::vector<Image> slots = std::move(g.images);
  const int nextImage = g.nextImage;
  // The runner reports the last frame's calls after the platform has stopped.
  const int lastCalls = g.drawCallsLastFrame;
  g = Gfx{};
  g.images = std::move(slots);
  g.nextImage = nextImage;
  g.drawCallsLastFrame = lastCalls;
}

void KeepPresentedFrame() {
  Gfx& g = G();
  g.screenIsPresented = false;
  if (!g.video) return;
  GLuint from = TextureFbo(g.screenTex), to = TextureFbo(g.presentedTex);
  if (!from || !to) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlitFramebuffer(0, 0, kPfScreenW, kPfScreenH, 0, 0, kPfScreenW, kPfScreenH, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

WindowRect Letterbox(int drawableW, int drawableH) {
  if (drawableW <= 0 || drawableH <= 0) return {0, 0, 0, 0};
  int w = drawableW, h = static_cast<int>(static_cast<long long>(drawableW) * kPfScreenH / kPfScreenW);
  if (h > drawableH) {
    h = drawableH;
    w = static_cast<int>(static_cast<long long>(drawableH) * kPfScreenW / kPfScreenH);
  }
  return {(drawableW - w) / 2, (drawableH - h) / 2, w, h};
}

void PresentToWindow(int drawableW, int drawableH) {
  Gfx& g = G();
  if (!g.video || drawableW <= 0 || drawableH <= 0) return;
  Flush();
  const WindowRect r = Letterbox(drawableW, drawableH);
  const int x0 = r.x, y0 = r.y, w = r.w, h = r.h;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, drawableW, drawableH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.textures[g.screenTex].fbo);
  // The window's rows run bottom-up, the screen target's top-down.
  const bool exact = w == kPfScreenW && h == kPfScreenH;
  glBlitFramebuffer(0, 0, kPfScreenW, kPfScreenH, x0, y0 + h, x0 + w, y0, GL_COLOR_BUFFER_BIT,
                    exact ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace pfi::gfx

namespace pfi {
// The device backend swaps the window's buffers after presenting (window.cpp).
void DeviceShowFrame();
}  // namespace pfi

using pfi::gfx::G;
using pfi::gfx::Image;

int PfSetDrawTarget(int target) {
  auto& g = G();
  if (!g.ready) return -1;
  int tex = -1;
  if (target == kPfBackBuffer) {
    tex = g.screenTex;
  } else {
    Image* img = pfi::gfx::ImageOf(target);
    if (!img) return -1;
    const auto& t = g.textures[img->tex];
    if (!t.surface || img->x != 0 || img->y != 0 || img->w != t.w || img->h != t.h) return -1;
    tex = img->tex;
  }
  // Selecting a target also resets the clip area to the whole target; the camera
  // follows the target's size by itself.
  g.state.target = target;
  g.state.targetTex = tex;
  g.state.clip = pfi::gfx::ClipRect{0, 0, g.textures[tex].w, g.textures[tex].h};
  return 0;
}

int PfClearDrawTarget() {
  auto& g = G();
  if (!g.ready) return -1;
  if (!g.video) return 0;
  pfi::gfx::Flush();
  if (g.state.targetTex == g.screenTex && g.screenIsPresented) {
    // The shown frame is kept as it is; the new frame is drawn on the other buffer.
    std::swap(g.screenTex, g.presentedTex);
    g.state.targetTex = g.screenTex;
    g.screenIsPresented = false;
  }
  const auto& t = g.textures[g.state.targetTex];
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, t.hasAlpha ? 0.0f : 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return glGetError() == GL_NO_ERROR ? 0 : -1;
}

int PfPresentFrame() {
  auto& g = G();
  if (!g.ready) return -1;
  // The debug lines go over the finished screen whatever the game left selected.
  const pfi::gfx::DrawState saved = g.state;
  g.state = pfi::gfx::DrawState{};
  g.state.blendMode = 1;
  g.state.bilinear = 0;
  g.state.targetTex = g.screenTex;
  pfi::DrawDebugOverlay();
  g.state = saved;
  pfi::gfx::Flush();
  if (g.video && !pfi::Headless()) pfi::DeviceShowFrame();
  g.drawCallsLastFrame = g.drawCallsThisFrame;
  g.drawCallsThisFrame = 0;
  g.screenIsPresented = true;
  if (pfi::St().hooks.onPresent) pfi::St().hooks.onPresent(pfi::St().frame - 1);
  pfi::NoteDebugLinesPresented();
  return 0;
}

namespace {

int CaptureFrom(int sourceTex, int x1, int y1, int x2, int y2, int image) {
  auto& g = G();
  Image* img = pfi::gfx::ImageOf(image);
  if (!img) return -1;
  // The part of the rectangle on the screen goes to the same place of the image.
  int dx = 0, dy = 0;
  if (x1 < 0) dx = -x1, x1 = 0;
  if (y1 < 0) dy = -y1, y1 = 0;
  if (x2 > kPfScreenW) x2 = kPfScreenW;
  if (y2 > kPfScreenH) y2 = kPfScreenH;
  int w = x2 - x1, h = y2 - y1;
  if (w > img->w - dx) w = img->w - dx;
  if (h > img->h - dy) h = img->h - dy;
  if (w <= 0 || h <= 0) return -1;
  if (!g.video) return 0;
  const Image dst = *img;
  pfi::gfx::Flush();
  GLuint fbo = pfi::gfx::TextureFbo(dst.tex);
  if (!fbo) return -1;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.textures[sourceTex].fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const int tx = dst.x + dx, ty = dst.y + dy;
  glBlitFramebuffer(x1, y1, x1 + w, y1 + h, tx, ty, tx + w, ty + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR ? 0 : -1;
}

}  // namespace

int PfCaptureScreenArea(int x1, int y1, int x2, int y2, int image) {
  if (!G().ready) return -1;
  return CaptureFrom(G().screenTex, x1, y1, x2, y2, image);
}

int PfCaptureLastFrameArea(int x1, int y1, int x2, int y2, int image) {
  auto& g = G();
  if (!g.ready) return -1;
  pfi::gfx::Flush();  // draws waiting for the screen decide where the shown frame lies
  return CaptureFrom(g.screenIsPresented ? g.screenTex : g.presentedTex, x1, y1, x2, y2, image);
}

int PfSaveScreenArea(int x1, int y1, int x2, int y2, const char* path) {
  auto& g = G();
  if (!g.ready || !path) {
    errno = EINVAL;
    return -1;
  }
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > kPfScreenW) x2 = kPfScreenW;
  if (y2 > kPfScreenH) y2 = kPfScreenH;
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) {
    errno = EINVAL;
    return -1;
  }
  std::vector<uint8_t> rgba;
  if (g.video) {
    if (!pfi::gfx::ReadTexture(g.screenTex, x1, y1, w, h, &rgba)) {
      errno = EIO;
      return -1;
    }
  } else {
    // Nothing is drawn without video; the file is still written (black) so that
    // everything that looks at the screenshot folder sees the same run.
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  return pfi::WriteBmp24File(path, rgba.data(), w, h) ? 0 : -1;
}

bool PfHeadlessReadScreen(std::vector<uint8_t>* rgba) {
  auto& g = G();
  if (!g.ready || !g.video || !rgba) return false;
  return pfi::gfx::ReadTexture(g.screenTex, 0, 0, kPfScreenW, kPfScreenH, rgba);
}

int PfDrawCallsThisFrame() { return G().drawCallsThisFrame; }
int PfDrawCallsLastFrame() { return G().drawCallsLastFrame; }
