// The frame budget at the heaviest load the pools allow in practice: 12,000 bullets of
// every kind and colour (half of them additive, a few hundred still growing in),
// 300 curved lasers, 2,000 straight lasers, 600 effects, enemies, player shots, the
// board and stage 0's field, drawn with the game's own DrawFrame into headless GL.
//
// BM_DrawFrameSubmit: CPU time of the game's drawing code and the batcher (the draw
//   calls handed to the driver), the frame left to the rasteriser.
// BM_DrawFrameBuild: only the game's own side: the drawing code and the batcher building
//   and counting every batch, with the batches held back from the driver
//   (PfHeadlessHoldDraws), so no GL work of the draws is in the figure.
// BM_DrawFramePixels: the same, waited for until the pixels are on the screen target
//   (on Mesa's llvmpipe the rasterising is CPU work as well).
// BM_PlayFrame: a whole headless play frame at that load: the world's updates, the hit
//   tests, the effects and the drawing, to the finished pixels; 60 frames per second
//   needs it below 16.7 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "background/stage_back.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/hits.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "meters/meters.h"
#include "player/player.h"
#include "render/field.h"
#include "render/frame.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"
#include "app/play.h"

namespace {

constexpr int kGroupBullets = 12000;

bool Start() {
  static int started = 0;
  if (started) return started > 0;
  started = -1;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvelle_frame_budget_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::error_code ec;
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat", ec);
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0) return false;
  BuildSaveMask();
  SetSaveDefaults();
  BuildTables();
  LoadImagesAndFonts();
  NumberDigitAdvance = kNumberAdvance;
  Stage = 0;
  Difficulty = 2;
  StartStage();
  LoadStageScript(0);
  PfSetDrawTarget(kPfBackBuffer);
  started = 1;
  return true;
}

// Still objects, so every frame of the benchmark carries the same load.
void Fill() {
  FuncState = kScenePlay;
  ScreenFade.active = 0;
  GameSpeed = 1.0;
  Ch.x = 320, Ch.y = 420, Ch.hp = 100, Ch.invincible = 1 << 30;  // hit tests run, nothing dies
  Ch.slowGauge = 63.2, Ch.kikaGauge = 41.5;
  CenterMarkMode = GrazeCircleMode = 2;
  for (int i = 0; i < kEnCount; ++i) {
    EnRecord& e = En[i];
    e = EnRecord{};
    e.flag = 1, e.kind = i % 12, e.colour = i % 12, e.hp = e.hpMax = 50;
    e.x = e.prevX = 180 + (i * 41) % 280, e.y = e.prevY = 40 + (i * 23) % 200;
    e.pattern = 0, e.fireAt = -1, e.count = 10 + i;
  }
  BarEnemy = 4, BarHidden = 0;
  for (int i = 0; i < 120; ++i) {
    ChShotRecord& s = ChShot[i];
    s = ChShotRecord{};
    s.flag = 1, s.kind = i % 4, s.x = 300 + (i % 3) * 20, s.y = 60 + i * 3, s.angle = -M_PI / 2;
  }
  for (int n = 0; n < kGroupBullets; ++n) {
    ShotRecord& g = Shot[n / kShotBullets];
    g.flag = 1, g.enemy = 0, g.pattern = 0;
    Bullet& b = g.bullets[n % kShotBullets];
    b = Bullet{};
    b.flag = n % 40 == 0 ? 1 : 2;
    b.kind = n % kBulletKindCount, b.colour = (n / 3) % kBulletColours;
    b.additive = n % 2, b.delay = 20, b.age = n % 20, b.grace = 1 << 30;
    b.x = 170 + std::fmod(n * 7.31, 300.0), b.y = 24 + std::fmod(n * 3.77, 380.0);
    b.angle = n * 0.618;
  }
  for (int i = 0; i < kLaserCount; ++i) {
    LaserRecord& l = Laser[i];
    l = LaserRecord{};
    l.state = i % 10 == 0 ? 1 : 2, l.kind = i % 3, l.colour = i % 13, l.grace = 1 << 30, l.keep = 1;
    l.x = 170 + (i * 13) % 300, l.y = 30 + (i * 7) % 300, l.width = 4, l.length = 120;
    l.angle = i * 0.37, l.grazeWait = 1 << 30;
    const double c = std::cos(l.angle), s = std::sin(l.angle), w = 4, len = 120;
    l.tipX = l.x + c * len, l.tipY = l.y + s * len;
    const double px = -s * w, py = c * w;
    l.cornerX[0] = l.x + px, l.cornerY[0] = l.y + py, l.cornerX[1] = l.tipX + px, l.cornerY[1] = l.tipY + py;
    l.cornerX[2] = l.tipX - px, l.cornerY[2] = l.tipY - py, l.cornerX[3] = l.x - px, l.cornerY[3] = l.y - py;
  }
  for (int i = 0; i < kCurvedLaserCount; ++i) {
    CurvedLaserRecord& c = CurvedLaser[i];
    c = CurvedLaserRecord{};
    c.state = 2, c.kind = i % 3, c.colour = i % 13, c.halfWidth = 5, c.grace = 1 << 30, c.keep = 1;
    c.grazeWait = 1 << 30;
    c.x = 180 + (i * 17) % 280, c.y = 40 + (i * 11) % 200;
    for (int k = 0; k < kTrailPoints; ++k) {
      c.trailX[k] = c.x + 10 * std::sin((k + i) * 0.2);
      c.trailY[k] = c.y - 3 * k;
    }
  }
  const int sparks[6] = {ChCenterImage[1], HitEffectImage[0][3], HitEffectImage[1][3],
                         EnemyExplosionImage[3], DamageImage[3], ChCenterImage[2]};
  for (int i = 0; i < kEffectCount; ++i) {
    EffectRecord& e = Effect[i];
    e = EffectRecord{};
    e.flag = 1, e.kind = kEffectEnemyPuff, e.blend = kEffectAdditive, e.alpha = 200;
    e.image = sparks[i % 6];
    e.x = 162 + (i * 37) % 316, e.y = 16 + (i * 53) % 400, e.scale = 0.6, e.angle = i * 0.1;
  }
}

void ReportCounters(benchmark::State& state) {
  state.counters["drawCalls"] = PfDrawCallsLastFrame();
  state.counters["DrawnBullets"] = DrawnBullets;
}

void BM_DrawFrameSubmit(benchmark::State& state) {
  if (!Start()) return state.SkipWithError("headless GL did not start");
  Fill();
  std::vector<uint8_t> screen;
  for (auto _ : state) {
    PfClearDrawTarget();
    DrawFrame();
    PfPresentFrame();  // the last batch goes to the driver
    state.PauseTiming();
    PfHeadlessReadScreen(&screen);  // the rasteriser's work stays out of the figure
    state.ResumeTiming();
  }
  ReportCounters(state);
}
BENCHMARK(BM_DrawFrameSubmit)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawFrameBuild(benchmark::State& state) {
  if (!Start()) return state.SkipWithError("headless GL did not start");
  Fill();
  PfHeadlessHoldDraws(true);
  for (auto _ : state) {
    PfClearDrawTarget();
    DrawFrame();
    PfPresentFrame();
  }
  PfHeadlessHoldDraws(false);
  ReportCounters(state);
}
BENCHMARK(BM_DrawFrameBuild)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawFramePixels(benchmark::State& state) {
  if (!Start()) return state.SkipWithError("headless GL did not start");
  Fill();
  std::vector<uint8_t> screen;
  for (auto _ : state) {
    PfClearDrawTarget();
    DrawFrame();
    PfPresentFrame();
    PfHeadlessReadScreen(&screen);
  }
  ReportCounters(state);
}
BENCHMARK(BM_DrawFramePixels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_PlayFrame(benchmark::State& state) {
  if (!Start()) return state.SkipWithError("headless GL did not start");
  Fill();
  std::vector<uint8_t> screen;
  for (auto _ : state) {
    PfClearDrawTarget();
    UpdateShotGroups();
    LaserUpdate();
    CurvedLaserUpdate();
    ShotsVsTargets();
    KikaSweepAndBulletsVsPlayer();
    EffectStep();
    DrawFrame();
    PfPresentFrame();
    PfHeadlessReadScreen(&screen);
    state.PauseTiming();
    Fill();  // the same load again: bullets and effects do not run out
    state.ResumeTiming();
  }
  ReportCounters(state);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
