// CPU time of one call of each stage-42 boss attack entry with the bullet pool full at
// the top fire speed: every claim searches the whole pool and fails, and every bullet
// rule scans all 10000 slots. The attack clock runs on through the cycle, so the
// figure is the mean over all its phases.
#include <benchmark/benchmark.h>

#include <climits>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "boss/patterns.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

void BM_Stage42PatternFullPool(benchmark::State& state) {
  const int entry = static_cast<int>(state.range(0));
  FillLevelFactor();
  FillBulletKinds();
  FillLaserKinds();
  GameSpeed = 1.0;
  BulletSpeedLevel = 9;
  FireSpeedLevel = 18;
  Ch.x = 320;
  Ch.y = 400;
  PfSeedRand(1);
  Boss = BossRecord{};
  Boss.present = 1;
  Boss.state = 2;
  Boss.x = 320;
  Boss.y = 100;
  Boss.timeLeft = 1e9;
  ClearBossPools();
  for (Bullet& b : BossShot.bullets) {
    b.flag = 1;
    b.delay = INT_MAX;
    b.x = 320;
    b.y = 240;
    b.extra[2] = 1e9;
  }
  for (auto _ : state) {
    BossPatterns[entry]();
    AdvanceAttackClock();
    Boss.moving = 0;
  }
}
BENCHMARK(BM_Stage42PatternFullPool)->DenseRange(0, 17);

}  // namespace
