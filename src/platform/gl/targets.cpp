// Draw targets: the 640x480 screen target and surfaces, clearing, presenting, and
// copies out of the screen (captures into images, BMP files, the headless reader).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/gl/gfx.h"
#include "platform/gl/png_io.h"

namespace pfi::gfx {

namespace {

// The sharp filter in one draw: linear sampling of the picture as if it had first been
// enlarged `factor` times with nearest texels. Inside a texel that is its own colour;
// only in a band half an enlarged pixel wide on each side of a texel edge does it blend
// with the neighbour, as the linear step down from the enlargement would. The
// enlargement itself is never made.
constexpr const char* kSharpVertexShader = R"(#version 330 core
uniform vec2 screenSize;
out vec2 texel;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  // The screen's rows run top-down, the window's bottom-up.
  texel = vec2(corner.x, 1.0 - corner.y) * screenSize;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kSharpFragmentShader = R"(#version 330 core
uniform sampler2D screen;
uniform vec2 screenSize;
uniform float factor;
in vec2 texel;
out vec4 colour;
void main() {
  vec2 within = fract(texel) - 0.5;
  float keep = 0.5 - 0.5 / factor;
  vec2 at = floor(texel) + (within - clamp(within, -keep, keep)) * factor + 0.5;
  colour = vec4(texture(screen, at / screenSize).rgb, 1.0);
}
)";

struct SharpPass {
  GLuint program = 0, vao = 0;
  GLint uScreenSize = -1, uFactor = -1, uScreen = -1;
  bool failed = false;
};
SharpPass gSharp;

GLuint CompileShader(GLenum type, const char* src) {
  GLuint sh = glCreateShader(type);
  glShaderSource(sh, 1, &src, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

// Made on the first sharp present; false (the present then falls back to one linear
// blit) when the driver will not build it.
bool SharpReady() {
  if (gSharp.program) return true;
  if (gSharp.failed) return false;
  gSharp.failed = true;
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, kSharpVertexShader);
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kSharpFragmentShader);
  if (vs && fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
      gSharp.program = program;
    } else {
      glDeleteProgram(program);
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!gSharp.program) {
    std::fprintf(stderr, "platform: the sharp filter's shader does not build; presenting with linear filtering\n");
    return false;
  }
  gSharp.uScreenSize = glGetUniformLocation(gSharp.program, "screenSize");
  gSharp.uFactor = glGetUniformLocation(gSharp.program, "factor");
  gSharp.uScreen = glGetUniformLocation(gSharp.program, "screen");
  glGenVertexArrays(1, &gSharp.vao);
  gSharp.failed = false;
  return true;
}

void ReleaseSharp() {
  if (gSharp.vao) glDeleteVertexArrays(1, &gSharp.vao);
  if (gSharp.program) glDeleteProgram(gSharp.program);
  gSharp = SharpPass{};
}

}  // namespace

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
  if (g.video) ReleaseSharp();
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

PresentPlan PlanPresent(int drawableW, int drawableH, int filter) {
  const WindowRect fit = Letterbox(drawableW, drawableH);
  PresentPlan p{fit, 0, fit.w != kPfScreenW || fit.h != kPfScreenH};
  if (fit.w <= 0 || fit.h <= 0 || filter == kPfFilterSmooth) return p;
  const int whole = std::min(drawableW / kPfScreenW, drawableH / kPfScreenH);
  if (whole < 1) return p;  // smaller than the picture: no multiple fits, only a reduction
  if (filter == kPfFilterPixel || (fit.w == whole * kPfScreenW && fit.h == whole * kPfScreenH)) {
    p.out = {(drawableW - whole * kPfScreenW) / 2, (drawableH - whole * kPfScreenH) / 2,
             whole * kPfScreenW, whole * kPfScreenH};
    p.linear = false;
    return p;
  }
  // The next whole multiple above the fit: every reduced pixel then mixes at most two
  // neighbouring blocks of one game pixel each, so edges stay one pixel soft at most.
  p.upscale = whole + 1;
  return p;
}

void PresentToWindow(int drawableW, int drawableH, int filter, GLuint into) {
  Gfx& g = G();
  if (!g.video || drawableW <= 0 || drawableH <= 0) return;
  Flush();
  const PresentPlan plan = PlanPresent(drawableW, drawableH, filter);
  const WindowRect r = plan.out;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glViewport(0, 0, drawableW, drawableH);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (plan.upscale > 1 && SharpReady()) {
    // The batcher sets all of this again before its next draw.
    glDisable(GL_BLEND);
    glViewport(r.x, r.y, r.w, r.h);
    glUseProgram(gSharp.program);
    glUniform2f(gSharp.uScreenSize, static_cast<float>(kPfScreenW), static_cast<float>(kPfScreenH));
    glUniform1f(gSharp.uFactor, static_cast<float>(plan.upscale));
    glUniform1i(gSharp.uScreen, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.textures[g.screenTex].tex);
    glBindSampler(0, g.samplerLinear);
    glBindVertexArray(gSharp.vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glUseProgram(0);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.textures[g.screenTex].fbo);
  // The window's rows run bottom-up, the screen target's top-down.
  glBlitFramebuffer(0, 0, kPfScreenW, kPfScreenH, r.x, r.y + r.h, r.x + r.w, r.y, GL_COLOR_BUFFER_BIT,
                    plan.linear ? GL_LINEAR : GL_NEAREST);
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
  g.state.blendMode = kPfBlendAlpha;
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
void PfHeadlessHoldDraws(bool hold) {
  pfi::gfx::Flush();
  G().holdDraws = hold;
}
