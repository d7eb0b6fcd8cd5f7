// The worst play frame: every pool full (30 enemies, 60,000 group bullets, 10,000 boss
// bullets, 2,000 lasers, 300 curved lasers, 500 player shots, 600 effects, 11,000
// recovery items, the boss attacking) and the frame's steps timed one
// by one in the order the play frame runs them, drawing included, on the headless
// backend with offscreen OpenGL. Before each pass, outside the timing, the pools are
// filled anew, so every pass starts from the same full frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/play.h"
#include "app/replay.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/hits.h"
#include "core/angles.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "render/field.h"
#include "render/frame.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

double Unit() { return PfRand(10000) / 10000.0; }

void FieldPoint(double& x, double& y, double top = 16, double height = 448) {
  x = 162 + 316 * Unit();
  y = top + height * Unit();
}

void FillBullet(Bullet& b, int i) {
  b = Bullet{};
  b.flag = 2;
  b.kind = i % kBulletKindCount;
  b.colour = i % 13;
  FieldPoint(b.x, b.y, 16, 300);  // the player's core stays clear, so no pass ends early
  b.angle = Unit() * 2 * kPi;
  b.speed = 0.5 + 2 * Unit();
  b.age = b.moveAge = 1 + 100 * Unit();
}

void FillPools() {
  PfSeedRand(5);
  for (int e = 0; e < kEnCount; ++e) {
    EnRecord& en = En[e];
    en = EnRecord{};
    en.flag = 1;
    en.kind = e % 4;
    en.colour = e % 13;
    en.hp = en.hpMax = 1e9;
    FieldPoint(en.x, en.y, 30, 150);
    en.prevX = en.x;
    en.prevY = en.y;
  }
  for (int g = 0; g < kShotCount; ++g) {
    Shot[g].flag = 1;
    for (int i = 0; i < kShotBullets; ++i) FillBullet(Shot[g].bullets[i], i);
  }
  BossShot.active = 1;
  for (int i = 0; i < kBossBullets; ++i) FillBullet(BossShot.bullets[i], i);
  for (int s = 0; s < kLaserCount; ++s) {
    LaserRecord& l = Laser[s];
    l = LaserRecord{};
    l.state = 2;
    l.kind = s % kLaserKindCount;
    l.colour = s % 13;
    l.age = 10;
    l.grace = 1000000;
    FieldPoint(l.x, l.y, 16, 200);
    l.angle = Unit() * kPi;
    l.length = 20 + 80 * Unit();
    l.width = 4;
  }
  for (int s = 0; s < kCurvedLaserCount; ++s) {
    CurvedLaserRecord& c = CurvedLaser[s];
    c = CurvedLaserRecord{};
    c.state = 2;
    c.kind = s % 3;
    c.colour = s % 13;
    c.age = 100;
    c.grace = 1000000;
    c.halfWidth = 6;
    FieldPoint(c.x, c.y, 16, 200);
    c.angle = Unit() * 2 * kPi;
    c.speed = 1;
    for (int k = 0; k < kTrailPoints; ++k) {
      c.trailX[k] = c.x - k * 2 * std::cos(c.angle);
      c.trailY[k] = c.y - k * 2 * std::sin(c.angle);
    }
  }
  for (int s = 0; s < kChShotCount; ++s) {
    ChShotRecord& shot = ChShot[s];
    shot = ChShotRecord{};
    shot.flag = 1;
    shot.kind = s % 3;
    shot.power = 1;
    FieldPoint(shot.x, shot.y, 200, 250);
    shot.angle = -kPi / 2;
    shot.speed = 12;
  }
  std::memset(Effect, 0, sizeof Effect);
  for (int i = 0; i < kEffectCount; ++i) {
    if (i % 2 == 0) {
      SpawnHitSpark(162 + 316 * Unit(), 16 + 448 * Unit(), i % 13);
    } else {
      SpawnHitSpray(i % 13, 162 + 316 * Unit(), 16 + 448 * Unit());
    }
  }
  for (int i = 0; i < kRecoveryItems; ++i) {
    RecoveryItemRecord& it = RecoveryItem[i];
    it = RecoveryItemRecord{};
    it.flag = 1;
    it.colour = i % 13;
    FieldPoint(it.x, it.y);
    it.speed = 3;
  }
  Ch.x = 320;
  Ch.y = 420;
  Ch.invincible = 0;
  // The boss attacking, so its pattern, the boss pool's update and the lasers' run
  // every pass; the items stay on the field, collected and drawn.
  Boss.present = 1;
  Boss.state = 2;
  Boss.transFrames = 0;
  Boss.moving = 0;
  Boss.x = Boss.drawX = 320;
  Boss.y = Boss.drawY = 100;
  Boss.hp = Boss.hpMax = 1e9;
  Boss.timeLeft = Boss.timeLimit = 1e9;
}

// The game on the headless backend with its real pictures, tables and a stage
// started, as state 98 leaves it.
void StartGame() {
  static bool started = false;
  if (started) return;
  started = true;
  chdir(ORVELLE_GAME_DIR);
  PfHeadlessOptions options;
  options.video = true;
  PfUseHeadless(options);
  if (PfInit() != 0 || PfSetDrawTarget(kPfBackBuffer) != 0) std::abort();
  ReadKeyConfig();
  BuildTables();
  LoadSounds();
  Stage = 0;
  Difficulty = 2;
  StartStage();
  LoadStageScript(Stage);
  FuncState = kScenePlay;
  GameSpeed = 1.0;
}

void WarmUp();

struct Step {
  const char* name;
  std::function<void()> run;
};

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"MeterStep", MeterStep},
      {"ChMove", ChMove},
      {"ChShotStep", [] { ChShotStep(Boss.BossDefeated == 0); }},
      {"SpawnEnemies", [] { if (Boss.present == 0) SpawnEnemies(); }},
      {"UpdateEnemies", UpdateEnemies},
      {"UpdateShotGroups", UpdateShotGroups},
      {"BossStep", BossStep},
      {"ShotsVsTargets", ShotsVsTargets},
      {"KikaSweepAndBulletsVsPlayer", KikaSweepAndBulletsVsPlayer},
      {"CollectItems", CollectItems},
      {"EffectStep", EffectStep},
      {"StepFrame", StepFrame},
      {"DrawFrame", [] {
         PfClearDrawTarget();
         DrawFrame();
       }},
      {"CountDrawnFrame", CountDrawnFrame},
      {"Present", PfPresentFrame},
      {"MusicStep", MusicStep},
  };
  return steps;
}

// One whole frame before the timing: the driver compiles its shaders and uploads the
// sheets, and the stage's music starts streaming.
void WarmUp() {
  FillPools();
  for (const Step& step : Steps()) step.run();
}

// One pass of the whole frame, each step's wall time added to its counter; with
// `recorded`, the replay's two hooks run around it as the main loop runs them.
void PlayFrames(benchmark::State& state, bool recorded) {
  StartGame();
  WarmUp();
  SetReplayRecording(recorded);
  std::vector<double> spent(Steps().size(), 0.0);
  double replayMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FillPools();
    state.ResumeTiming();
    auto r0 = std::chrono::steady_clock::now();
    ReplayFrameStart();
    ReplayPlayFrame();
    replayMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r0).count();
    GameTime += GameSpeed;
    for (size_t i = 0; i < Steps().size(); ++i) {
      auto t0 = std::chrono::steady_clock::now();
      Steps()[i].run();
      spent[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    r0 = std::chrono::steady_clock::now();
    ReplayFrameEnd();
    replayMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - r0).count();
  }
  for (size_t i = 0; i < Steps().size(); ++i)
    state.counters[std::string(Steps()[i].name) + "_ms"] = spent[i] / static_cast<double>(state.iterations());
  state.counters["Replay_ms"] = replayMs / static_cast<double>(state.iterations());
  state.counters["DrawnBullets"] = DrawnBullets;
}

void BM_PlayFrame(benchmark::State& state) { PlayFrames(state, false); }
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same frame recorded into a replay, as every play is.
void BM_PlayFrameRecorded(benchmark::State& state) { PlayFrames(state, true); }
BENCHMARK(BM_PlayFrameRecorded)->Unit(benchmark::kMillisecond)->Iterations(20);

// The state check a replay takes after every 600th play frame, with every pool full.
void BM_ReplayStateCheck(benchmark::State& state) {
  StartGame();
  FillPools();
  uint64_t parts[kReplayHashParts];
  for (auto _ : state) {
    HashPlayState(parts);
    benchmark::DoNotOptimize(parts);
  }
}
BENCHMARK(BM_ReplayStateCheck)->Unit(benchmark::kMillisecond);

}  // namespace
