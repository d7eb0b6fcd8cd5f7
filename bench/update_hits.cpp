// The logic of the worst play frame on one core: the bullet update of every pool and
// every hit test, with all pools full (60,000 group bullets, 10,000 boss bullets,
// 2,000 lasers, 300 curved lasers, 500 player shots, 30 enemies) and the kika on its
// first frame, no helper threads. The world is built once and stepped once before it
// is saved, so the bullets are as a real frame finds them: moving, most of them on
// last frame's heading. Before each pass, outside the timing, the saved world is
// copied back; the Cold variants then sweep 64 MB through the cache, so the pools
// come from memory as after drawing a busy frame. Run it pinned: taskset -c 3.
// Instructions of a pass: valgrind --tool=callgrind --toggle-collect='*MeasuredPass*'.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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
#include "stage/enemy.h"
#include "stage/shot.h"

namespace {

using namespace field_world;

struct World {
  ShotRecord shot[kShotCount];
  BossShotRecord bossShot;
  LaserRecord laser[kLaserCount];
  CurvedLaserRecord curved[kCurvedLaserCount];
  ChShotRecord chShot[kChShotCount];
  EnRecord en[kEnCount];
  ChRecord ch;
};
std::unique_ptr<World> saved;

void FillBullet(Bullet& b, int i) {
  MovingBullet(b, i, 0.2, 0.8);
  b.grace = 1000000;  // nothing leaves during the passes
  // One bullet in twenty turns, as in the curling patterns.
  if (i % 20 == 0) {
    b.turn = 0.01;
    b.changeUntil = 0;
  } else {
    b.changeFrom = 1e9;
  }
}

void Save() {
  saved = std::make_unique<World>();
  std::memcpy(saved->shot, Shot, sizeof Shot);
  std::memcpy(&saved->bossShot, &BossShot, sizeof BossShot);
  std::memcpy(saved->laser, Laser, sizeof Laser);
  std::memcpy(saved->curved, CurvedLaser, sizeof CurvedLaser);
  std::memcpy(saved->chShot, ChShot, sizeof ChShot);
  std::memcpy(saved->en, En, sizeof En);
  saved->ch = Ch;
}

void Restore() {
  std::memcpy(Shot, saved->shot, sizeof Shot);
  std::memcpy(&BossShot, &saved->bossShot, sizeof BossShot);
  std::memcpy(Laser, saved->laser, sizeof Laser);
  std::memcpy(CurvedLaser, saved->curved, sizeof CurvedLaser);
  std::memcpy(ChShot, saved->chShot, sizeof ChShot);
  std::memcpy(En, saved->en, sizeof En);
  Ch = saved->ch;
  ClearEffects();
  ClearPlayCounters();
}

void Update() {
  UpdateShotGroups();
  BossShotUpdate();
  LaserUpdate();
  CurvedLaserUpdate();
}

void Hits(bool kika) {
  Ch.kikaLeft = kika ? 150 : 0;
  ShotsVsTargets();
  KikaSweepAndBulletsVsPlayer();
}

void BuildWorld() {
  FillBulletKinds();
  FillLaserKinds();
  ChStageStart();
  ClearEffects();
  PfSetJobHelpers(0);
  PfSeedRand(3);
  for (int e = 0; e < kEnCount; ++e) {
    EnRecord& en = En[e];
    en = EnRecord{};
    en.flag = 1;
    en.kind = e % 4;
    en.hp = en.hpMax = 1e9;
    en.x = 162 + 316 * Unit();
    en.y = 30 + 150 * Unit();
  }
  for (int g = 0; g < kShotCount; ++g) {
    std::memset(&Shot[g], 0, sizeof Shot[g]);
    Shot[g].flag = 1;
    Shot[g].enemy = g;
    Shot[g].pattern = 0;
    Shot[g].frames = 1000;  // past the pattern's firing window
    for (int i = 0; i < kShotBullets; ++i) FillBullet(Shot[g].bullets[i], i);
  }
  BossShot.active = 1;
  for (int i = 0; i < kBossBullets; ++i) FillBullet(BossShot.bullets[i], i);
  Boss.hp = Boss.hpMax = 1e9;
  Boss.timeLeft = Boss.timeLimit = 1e9;
  for (int s = 0; s < kLaserCount; ++s) {
    UpperLaser(Laser[s], s);
    Laser[s].grace = 1000000;
  }
  for (CurvedLaserRecord& l : CurvedLaser) {
    l.angle = BentCurvedLaser(l, 0.5);
    l.grace = 1000000;
  }
  for (int s = 0; s < kChShotCount; ++s) {
    ChShotRecord& shot = ChShot[s];
    shot = ChShotRecord{};
    shot.flag = 1;
    shot.kind = s % 3;
    shot.power = 1;
    shot.x = 162 + 316 * Unit();
    shot.y = 200 + 250 * Unit();
    shot.angle = -kPi / 2;
    shot.speed = 12;
  }
  Ch.x = 320;
  Ch.y = 364;
  Ch.kikaX = 320;
  Ch.kikaY = 150;
  GameSpeed = 1.0;
  BulletSpeedLevel = FireSpeedLevel = 9;
  // The frame before the measured one, as in play.
  Update();
  Save();
}

// 64 MB read and written, more than any cache of the machine.
void FlushCaches() {
  static std::vector<char> junk(64 << 20);
  for (size_t i = 0; i < junk.size(); i += 64) junk[i] = static_cast<char>(junk[i] + 1);
  benchmark::DoNotOptimize(junk.data());
}

// The measured part of a pass, one function so that callgrind can count it alone
// (--toggle-collect='*MeasuredPass*').
int measuredPasses = 0;
[[gnu::noinline]] void MeasuredPass(bool kika, bool hits) {
  ++measuredPasses;
  Update();
  if (hits) Hits(kika);
}

template <bool kCold, bool kKika, bool kHits>
void Run(benchmark::State& state) {
  if (!saved) BuildWorld();
  for (auto _ : state) {
    state.PauseTiming();
    Restore();
    if (kCold) FlushCaches();
    state.ResumeTiming();
    MeasuredPass(kKika, kHits);
  }
  state.counters["passes"] = measuredPasses;  // all runs so far, for bench/callgrind-pass
}

void BM_UpdateAndHits_Warm(benchmark::State& s) { Run<false, true, true>(s); }
void BM_UpdateAndHits_Cold(benchmark::State& s) { Run<true, true, true>(s); }
void BM_UpdateAndHitsNoKika_Warm(benchmark::State& s) { Run<false, false, true>(s); }
void BM_UpdateAndHitsNoKika_Cold(benchmark::State& s) { Run<true, false, true>(s); }
void BM_UpdateOnly_Warm(benchmark::State& s) { Run<false, false, false>(s); }
void BM_UpdateOnly_Cold(benchmark::State& s) { Run<true, false, false>(s); }

BENCHMARK(BM_UpdateAndHits_Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndHits_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndHitsNoKika_Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndHitsNoKika_Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateOnly_Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateOnly_Cold)->Unit(benchmark::kMicrosecond);

}  // namespace
