// One drawn frame of the corridor of stage 42 onto the play-field surface: the backdrop,
// five planes of eleven segments, and the fire overlay at full strength. The first
// figure is the game thread's CPU time (submission); the second includes waiting for
// the rasteriser (CPU work too on Mesa's llvmpipe), with the planes' mipmapped
// textures and, for comparison, with the same pictures loaded without levels.
// BM_MoveAndSortPlanes is the planes' own work without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "background/objects.h"
#include "background/stage_back.h"
#include "boss/boss.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "platform/headless.h"

namespace {

int gField = 0;
int gPlain[3];  // yuka, kabe, kusari without mipmaps

bool Start() {
  static bool started = false;
  if (started) return true;
  std::filesystem::current_path(ORVELLE_GAME_DIR);
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0) return false;
  BoxImage = PfLoadImage("dat/img/box.png");
  gField = PfMakeSurface(kFieldW, kFieldH, 0);
  LoadStageBack(42);
  gPlain[0] = PfLoadImage("dat/img/back/3D/yuka.png");
  gPlain[1] = PfLoadImage("dat/img/back/3D/kabe.png");
  gPlain[2] = PfLoadImage("dat/img/back/3D/kusari.png");
  Boss = BossRecord{};
  OverlayOn = 1;
  OverlayFrames = 60;
  started = true;
  return true;
}

void UsePlanes(bool mipmapped) {
  const int images[3] = {StageBackHandle[61], StageBackHandle[62], StageBackHandle[63]};
  const int* use = mipmapped ? images : gPlain;
  Object[0].image = use[0];
  Object[1].image = Object[2].image = use[1];
  Object[3].image = Object[4].image = use[2];
}

void Frame(bool wait) {
  PfSetDrawTarget(gField);
  PfClearDrawTarget();
  PfSetBlend(0, 255);
  PfDrawImage(0, 0, Backdrop, 0);
  StageBackStep[42]();
  StageBackDraw[42]();
  PfSetDrawTarget(kPfBackBuffer);
  GameTime += 1;
  ++FrameCount;
  if (wait) {
    std::vector<uint8_t> px;
    PfHeadlessReadImage(gField, &px, nullptr, nullptr);
  } else {
    PfPresentFrame();
  }
}

void BM_Corridor(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("headless GL did not start");
    return;
  }
  const bool wait = state.range(0) != 0;
  UsePlanes(state.range(1) != 0);
  Frame(true);  // shader variants and mipmap levels made before the figures
  for (auto _ : state) Frame(wait);
  PfPresentFrame();  // the count runs from one present to the next
  Frame(false);
  state.counters["drawCalls"] = PfDrawCallsLastFrame();
}
BENCHMARK(BM_Corridor)
    ->ArgNames({"rasterised", "mipmapped"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_MoveAndSortPlanes(benchmark::State& state) {
  ClearObjects();
  for (int k = 0; k < kObjectSlots; ++k) {
    RegisterObject(k, k % 3, 0, 1024, 1024, 1024, 100, 100, 1000, 400, -200, -400, 158, 100, 3,
                   0, 255);
  }
  // The planes' own work of a frame, without their draws.
  for (auto _ : state) {
    MoveObjects();
    benchmark::DoNotOptimize(Object[0].seg[0].z);
  }
}
BENCHMARK(BM_MoveAndSortPlanes)->Unit(benchmark::kMicrosecond);

}  // namespace
