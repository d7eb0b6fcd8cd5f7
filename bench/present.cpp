// The present step: the finished 640x480 screen through the window's filter into a
// drawable of a player's size (a framebuffer of that size stands for the window).
//
// BM_PresentSubmit: CPU time the game's thread spends presenting (what a frame's CPU
//   time grows by), the work itself left to the GPU.
// BM_PresentPixels: the same waited for until the pixels are there (on Mesa's
//   llvmpipe the GPU's share is CPU work too).
// Arguments: filter (0 pixel, 1 sharp, 2 smooth), drawable width and height.
#include <benchmark/benchmark.h>

#include "platform/gl/gfx.h"
#include "platform/headless.h"

namespace {

struct Drawable {
  GLuint tex = 0, fbo = 0;
  Drawable(int w, int h) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~Drawable() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
  }
};

bool Start(benchmark::State& state) {
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0) {
    state.SkipWithError("headless GL did not start");
    return false;
  }
  // Something on the screen, as a frame leaves it.
  PfSetDrawTarget(kPfBackBuffer);
  PfClearDrawTarget();
  for (int i = 0; i < 40; ++i) PfDrawBox(i * 16, i * 12, i * 16 + 40, i * 12 + 30, PfColor(i * 6, 255 - i * 6, 128), 1);
  PfPresentFrame();
  return true;
}

void BM_PresentSubmit(benchmark::State& state) {
  if (!Start(state)) return;
  const int filter = static_cast<int>(state.range(0)), w = static_cast<int>(state.range(1)),
            h = static_cast<int>(state.range(2));
  {
    Drawable d(w, h);
    pfi::gfx::PresentToWindow(w, h, filter, d.fbo);
    glFinish();
    for (auto _ : state) {
      pfi::gfx::PresentToWindow(w, h, filter, d.fbo);
      state.PauseTiming();
      glFinish();
      state.ResumeTiming();
    }
  }
  PfEnd();
}

void BM_PresentPixels(benchmark::State& state) {
  if (!Start(state)) return;
  const int filter = static_cast<int>(state.range(0)), w = static_cast<int>(state.range(1)),
            h = static_cast<int>(state.range(2));
  {
    Drawable d(w, h);
    for (auto _ : state) {
      pfi::gfx::PresentToWindow(w, h, filter, d.fbo);
      glFinish();
    }
  }
  PfEnd();
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int filter : {kPfFilterPixel, kPfFilterSharp, kPfFilterSmooth}) {
    b->Args({filter, 1920, 1080});
    b->Args({filter, 2560, 1440});
    b->Args({filter, 1000, 700});
  }
  b->Unit(benchmark::kMicrosecond)->Iterations(300);
}

}  // namespace

BENCHMARK(BM_PresentSubmit)->Apply(Sizes);
BENCHMARK(BM_PresentPixels)->Apply(Sizes);
