// Start-up cost of loading every image and font (the loading picture hides it, and
// it must stay well under a second).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/assets.h"
#include "platform/headless.h"

static void BM_LoadImagesAndFonts(benchmark::State& state) {
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0) {
    state.SkipWithError("headless GL did not start");
    return;
  }
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(ORVELLE_GAME_DIR);
  for (auto _ : state) LoadImagesAndFonts();
  ReleaseImagesAndFonts();
  std::filesystem::current_path(old);
  PfEnd();
}
BENCHMARK(BM_LoadImagesAndFonts)->Unit(benchmark::kMillisecond)->Iterations(5);
