// CPU time of the hit tests against the player and of the kika sweep with every pool
// full: 60,000 group bullets, 10,000 boss bullets, 2,000 lasers and 300 curved
// lasers spread over the field, the kika on its first frame in the upper half.
// Every bullet keeps clear of the player's core, so each pass walks all pools to the
// end. Between passes, outside the timing, what a pass changed is put back: the
// bullets' flags (every slot is in use) and the lasers, the player and the shot pool.
// The bullets stay where they are in the cache, as after the bullet update of a
// real frame. KikaSweepThenBulletsVsPlayer runs the two steps one after the other;
// KikaSweepAndBulletsVsPlayer is the play frame's single walk with the same results.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/hits.h"
#include "core/game_state.h"
#include "effect/effect.h"
#include "field_world.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/shot.h"

namespace {

using namespace field_world;

struct Saved {
  LaserRecord laser[kLaserCount];
  CurvedLaserRecord curved[kCurvedLaserCount];
  ChRecord ch;
};
std::unique_ptr<Saved> saved;

void FillBullet(Bullet& b, int i) { MovingBullet(b, i, 1, 4); }

void BuildWorld() {
  FillBulletKinds();
  FillLaserKinds();
  ChStageStart();
  ClearEffects();
  PfSeedRand(3);
  for (int g = 0; g < kShotCount; ++g) {
    Shot[g].flag = 1;
    for (int i = 0; i < kShotBullets; ++i) FillBullet(Shot[g].bullets[i], i);
  }
  BossShot.active = 1;
  for (int i = 0; i < kBossBullets; ++i) FillBullet(BossShot.bullets[i], i);
  // Lasers in the upper half, away from the player.
  for (int s = 0; s < kLaserCount; ++s) {
    LaserRecord& l = Laser[s];
    UpperLaser(l, s);
    l.tipX = l.x + std::cos(l.angle) * l.length;
    l.tipY = l.y + std::sin(l.angle) * l.length * 0.3;
  }
  for (CurvedLaserRecord& l : CurvedLaser) BentCurvedLaser(l, 2);
  Ch.kikaLeft = 150;
  Ch.kikaX = 320;
  Ch.kikaY = 150;
  saved = std::make_unique<Saved>();
  std::memcpy(saved->laser, Laser, sizeof Laser);
  std::memcpy(saved->curved, CurvedLaser, sizeof CurvedLaser);
  saved->ch = Ch;
}

void Restore() {
  for (ShotRecord& g : Shot)
    for (Bullet& b : g.bullets) b.flag = 2;
  for (Bullet& b : BossShot.bullets) b.flag = 2;
  std::memcpy(Laser, saved->laser, sizeof Laser);
  std::memcpy(CurvedLaser, saved->curved, sizeof CurvedLaser);
  Ch = saved->ch;
  std::memset(ChShot, 0, sizeof ChShot);
  ClearEffects();
  ClearPlayCounters();
}

template <void (*Step)()>
void Run(benchmark::State& state) {
  if (!saved) BuildWorld();
  for (auto _ : state) {
    state.PauseTiming();
    Restore();
    state.ResumeTiming();
    Step();
  }
  state.counters["grazes"] = GrazeCount;
  state.counters["timesHit"] = TimesHit;
}

void BothSteps() {
  KikaSweep();
  BulletsVsPlayer();
}

void BM_BulletsVsPlayer(benchmark::State& state) { Run<BulletsVsPlayer>(state); }
void BM_KikaSweep(benchmark::State& state) { Run<KikaSweep>(state); }
void BM_KikaSweepThenBulletsVsPlayer(benchmark::State& state) { Run<BothSteps>(state); }
// With 0, 1 and 3 helper threads; the time is the wall-clock time of the step, and
// the CPU time that of every thread of the process together.
void BM_KikaSweepAndBulletsVsPlayer(benchmark::State& state) {
  const int helpers = PfJobHelpers();
  PfSetJobHelpers(static_cast<int>(state.range(0)));
  Run<KikaSweepAndBulletsVsPlayer>(state);
  PfSetJobHelpers(helpers);
}

BENCHMARK(BM_BulletsVsPlayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KikaSweep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KikaSweepThenBulletsVsPlayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KikaSweepAndBulletsVsPlayer)
    ->ArgName("helpers")
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
