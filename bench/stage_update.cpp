// CPU time of one play frame of the stage's own steps: the shot groups with every
// bullet slot in use, and the enemy appearance and movement with a full pool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

void SetUpWorld() {
  std::memset(En, 0, sizeof En);
  std::memset(Shot, 0, sizeof Shot);
  std::memset(EnOrder, 0, sizeof EnOrder);
  FillLevelFactor();
  FillBulletKinds();
  GameSpeed = 1.0;
  GameTime = 1.0;
  BulletSpeedLevel = FireSpeedLevel = 9;
  Ch.x = 320;
  Ch.y = 400;
  PfSeedRand(1);
}

// 60,000 bullets circling inside the field, so that none ever leaves; every group's
// enemy alive. pattern 40 adds nothing; pattern 34 adds its curl pass over the group.
void FillGroups(int pattern) {
  SetUpWorld();
  for (int g = 0; g < kShotCount; ++g) {
    En[g].flag = 1;
    En[g].x = 320;
    En[g].y = 100;
    En[g].wait = 0;
    ShotRecord& s = Shot[g];
    s.flag = 1;
    s.enemy = g;
    s.pattern = pattern;
    for (int i = 0; i < kShotBullets; ++i) {
      Bullet& b = s.bullets[i];
      b.flag = 2;
      b.kind = i % kBulletKindCount;
      b.x = 170 + (i * 7) % 300;
      b.y = 30 + (i * 13) % 420;
      b.angle = i * 0.01;
      b.speed = 1;
      b.turn = 0.05;
      b.aux = 1;
      b.grace = 1 << 30;
    }
  }
}

void BM_UpdateShotGroupsFull(benchmark::State& state) {
  FillGroups(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    UpdateShotGroups();
    benchmark::ClobberMemory();
  }
  int alive = 0;
  for (const ShotRecord& s : Shot)
    for (const Bullet& b : s.bullets) alive += b.flag > 0;
  state.counters["bulletsAlive"] = alive;
}
BENCHMARK(BM_UpdateShotGroupsFull)->Arg(40)->Arg(34)->Unit(benchmark::kMicrosecond);

// 30 enemies over all 23 movement patterns, and a full script table whose rows are
// all scanned each frame without matching; the pool is put back every 60 frames,
// the age before which no enemy leaves, so all 30 are always moving.
void BM_EnemiesFull(benchmark::State& state) {
  SetUpWorld();
  for (int r = 0; r < kEnOrderCount; ++r) EnOrder[r].frame = 1000000 + r;
  for (int i = 0; i < kEnCount; ++i) {
    EnRecord& e = En[i];
    e.flag = 1;
    e.pattern = i % kMovePatternCount;
    e.x = 200 + 8 * i;
    e.y = 150;
    e.speed = 1;
    e.wait = 60;
    e.hp = e.hpMax = 10;
    e.fireAt = -1;
  }
  EnRecord start[kEnCount];
  std::memcpy(start, En, sizeof En);
  int frame = 0;
  for (auto _ : state) {
    if (++frame == 60) {
      frame = 0;
      std::memcpy(En, start, sizeof En);
    }
    GameTime += GameSpeed;
    SpawnEnemies();
    UpdateEnemies();
    benchmark::ClobberMemory();
  }
  int alive = 0;
  for (const EnRecord& e : En) alive += e.flag == 1;
  state.counters["enemiesAlive"] = alive;
}
BENCHMARK(BM_EnemiesFull)->Unit(benchmark::kMicrosecond);

}  // namespace
