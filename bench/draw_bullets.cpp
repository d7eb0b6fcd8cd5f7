// A bullet-heavy frame: 10,000 rotated 18x18 bullets from one 13-cell sheet, half
// alpha and half additive, drawn through the platform into the screen target with
// headless GL. Reports the frame's draw calls; the time is the game thread's CPU time
// per frame (submission), and, in the second benchmark, including waiting for the
// rasteriser (on Mesa's llvmpipe that is CPU work too).
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gl/png_io.h"
#include "platform/headless.h"

namespace {

constexpr int kBullets = 10000;
int gCells[13];

void DrawFrameOfBullets(int frame, bool present) {
  PfClearDrawTarget();
  PfSetFilter(1);
  for (int i = 0; i < kBullets; ++i) {
    PfSetBlend(i & 1 ? 2 : 1, 255);
    const double t = i * 0.618 + frame * 0.01;
    PfDrawImageRotated(162 + std::fmod(i * 7.31, 316.0), 16 + std::fmod(i * 3.77, 448.0), 1.0,
                       t, gCells[i % 13], 1, 0);
  }
  PfSetBlend(0, 255);
  if (present) PfPresentFrame();
}

bool StartPlatform() {
  static bool started = false;
  if (started) return true;
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0) return false;
  // A sheet like the game's: 13 colour cells of a glowing 18x18 dot.
  const int w = 13 * 18, h = 18;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  for (int c = 0; c < 13; ++c) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < 18; ++x) {
        double r = std::hypot(x - 8.5, y - 8.5) / 9.0;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + c * 18 + x) * 4];
        p[0] = static_cast<uint8_t>(40 + 15 * c);
        p[1] = static_cast<uint8_t>(255 - 15 * c);
        p[2] = 200;
        p[3] = static_cast<uint8_t>(r >= 1 ? 0 : 255 * (1 - r * r));
      }
    }
  }
  const std::string path = (std::filesystem::temp_directory_path() / ("orvelle_bench_sheet_" + std::to_string(getpid()) + ".png")).string();
  if (!pfi::EncodePngFile(path, px.data(), w, h)) return false;
  if (PfLoadImageCells(path.c_str(), 13, 13, 1, 18, 18, gCells) != 0) return false;
  std::filesystem::remove(path);
  PfSetDrawTarget(kPfBackBuffer);
  started = true;
  // The driver builds its shader variants on first use; keep that out of the figures.
  std::vector<uint8_t> screen;
  DrawFrameOfBullets(0, true);
  PfHeadlessReadScreen(&screen);
  return true;
}

void BM_DrawBullets(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("headless GL did not start");
    return;
  }
  int frame = 0;
  for (auto _ : state) DrawFrameOfBullets(frame++, true);
  state.counters["drawCalls"] = PfDrawCallsLastFrame();
  state.counters["bullets"] = kBullets;
}
BENCHMARK(BM_DrawBullets)->Unit(benchmark::kMillisecond);

// Only the game thread's side of the platform: the 10,000 calls into the batcher,
// without the driver's work on the flush.
void BM_QueueBullets(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("headless GL did not start");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    DrawFrameOfBullets(frame++, false);
    state.PauseTiming();
    PfPresentFrame();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = PfDrawCallsLastFrame();
}
BENCHMARK(BM_QueueBullets)->Unit(benchmark::kMillisecond);

void BM_DrawBulletsUntilDrawn(benchmark::State& state) {
  if (!StartPlatform()) {
    state.SkipWithError("headless GL did not start");
    return;
  }
  int frame = 0;
  std::vector<uint8_t> screen;
  for (auto _ : state) {
    DrawFrameOfBullets(frame++, true);
    PfHeadlessReadScreen(&screen);  // waits until the frame is rasterised
  }
  state.counters["drawCalls"] = PfDrawCallsLastFrame();
}
BENCHMARK(BM_DrawBulletsUntilDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
