// The effect pool at its fullest: the step over 600 live effects of every kind, and
// the drawing of them with the game's own pictures through headless GL.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "boss/boss.h"
#include "core/assets.h"
#include "effect/effect.h"
#include "platform/headless.h"
#include "player/player.h"

namespace {

// 600 effects, each young enough to live through the step: spread over all 18 kinds,
// or (sparksOnly) the small sheet sparks and puffs of a dense graze-and-shoot frame.
void FillPool(bool sparksOnly = false) {
  constexpr int kSparkKinds[6] = {kEffectEnemyPuff, kEffectGrazeSpark, kEffectHitSpark,
                                  kEffectHitSpray,  kEffectDamageSpark, kEffectBurstSpark};
  ClearEffects();
  FillEffectTables();
  for (int i = 0; i < kEffectCount; ++i) {
    EffectRecord& e = Effect[i];
    e.flag = 1;
    e.kind = sparksOnly ? kSparkKinds[i % 6] : i % kEffectKinds;
    e.blend = e.kind == kEffectBarrierPiece ? kEffectTinted : kEffectAdditive;
    e.colour = i % 12;
    e.alpha = 200;
    e.x = 162 + (i * 37) % 316;
    e.y = 16 + (i * 53) % 400;
    e.speed = 1.5;
    e.scale = 0.5 + (i % 5) * 0.2;
    e.angle = i * 0.1;
  }
}

// Every image an effect can show, in the order of the kinds.
void GiveImages() {
  const int images[kEffectKinds] = {
      EnemyExplosionImage[3], KikaImage,           ChCenterImage[1],     HitEffectImage[0][3],
      HitEffectImage[1][3],   BarrierImage[2],     BarrierBreakImage[4], DamageImage[3],
      ChCenterImage[2],       RecoveryImage[3],    BossExplosion1Image,  BossExplosion2Image[12],
      BossExplosion1Image,    BossExplosion2Image[12], SignCircleImage,  SignCircleImage,
      Kika2Image,             ThousandEyeImage};
  for (EffectRecord& e : Effect) e.image = images[e.kind];
}

void BM_EffectStepFullPool(benchmark::State& state) {
  FillPool();
  Boss = BossRecord{};
  Ch = ChRecord{};
  for (auto _ : state) {
    // Back to the first frame so no effect runs out; part of the measured time.
    for (EffectRecord& e : Effect) {
      e.flag = 1;
      e.frame = 0;
      e.y = 100;
    }
    EffectStep();
    benchmark::DoNotOptimize(Effect[599].x);
  }
}
BENCHMARK(BM_EffectStepFullPool)->Unit(benchmark::kMicrosecond);

void BM_DrawEffectsFullPool(benchmark::State& state) {
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0) {
    state.SkipWithError("headless GL did not start");
    return;
  }
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(ORVELLE_GAME_DIR);
  LoadImagesAndFonts();
  std::filesystem::current_path(old);
  PfSetDrawTarget(kPfBackBuffer);
  FillPool(state.range(0) == 1);
  GiveImages();
  std::vector<uint8_t> screen;
  PfClearDrawTarget();
  DrawEffects();
  PfPresentFrame();
  PfHeadlessReadScreen(&screen);  // shaders built outside the figures
  for (auto _ : state) {
    PfClearDrawTarget();
    DrawEffects();
    PfPresentFrame();
    PfHeadlessReadScreen(&screen);
  }
  state.counters["drawCalls"] = PfDrawCallsLastFrame();
  ReleaseImagesAndFonts();
  PfEnd();
}
BENCHMARK(BM_DrawEffectsFullPool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
