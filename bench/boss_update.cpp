// CPU time of the boss's own part of a play frame with full pools: the bullet pool
// update, both laser updates, and an attack end that turns everything into items.
#include <benchmark/benchmark.h>

#include <cstring>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "boss/laser.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

void SetUpWorld() {
  FillLevelFactor();
  FillBulletKinds();
  FillLaserKinds();
  FillBossTable();
  GameSpeed = 1.0;
  GameTime = 1.0;
  BulletSpeedLevel = FireSpeedLevel = 9;
  Ch.x = 320;
  Ch.y = 400;
  PfSeedRand(1);
  Boss = BossRecord{};
  ClearBossPools();
}

// Bullets that circle inside the field and never leave it.
void FillBullets() {
  for (int i = 0; i < kBossBullets; ++i) {
    Bullet& b = BossShot.bullets[i];
    b.flag = 2;
    b.kind = i % kBulletKindCount;
    b.x = 170 + (i * 7) % 300;
    b.y = 30 + (i * 13) % 420;
    b.angle = i * 0.01;
    b.speed = 1;
    b.turn = 0.05;
    b.grace = 1 << 30;
  }
}

// Live lasers turning about their base inside the field, so each tests its corners
// and, when a corner is out, the border crossings.
void FillLasers() {
  for (int i = 0; i < kLaserCount; ++i) {
    LaserRecord& l = Laser[i];
    l.state = 2;
    l.kind = i % kLaserKindCount;
    l.x = 170 + (i * 7) % 300;
    l.y = 30 + (i * 13) % 420;
    l.angle = i * 0.1;
    l.turn = 0.02;
    l.length = 200 + i % 300;
    l.width = 7;
    l.grace = 1 << 30;
  }
  for (int i = 0; i < kCurvedLaserCount; ++i) {
    CurvedLaserRecord& c = CurvedLaser[i];
    c.state = 2;
    c.mode = 1 + i % 2;
    c.pathFrames = 1 << 20;
    c.x = c.p0x = 320;
    c.y = c.p0y = 100;
    c.p1x = 100, c.p1y = 300, c.p2x = 500, c.p2y = 300, c.p3x = 320, c.p3y = 460;
    c.speed = 1;
    c.turn = 0.05;
    c.grace = 1 << 30;
  }
}

void BM_BossShotUpdateFull(benchmark::State& state) {
  SetUpWorld();
  FillBullets();
  for (auto _ : state) {
    Boss.timeLeft = 1000;
    BossShotUpdate();
  }
}
BENCHMARK(BM_BossShotUpdateFull);

void BM_LaserUpdatesFull(benchmark::State& state) {
  SetUpWorld();
  FillLasers();
  for (auto _ : state) {
    LaserUpdate();
    CurvedLaserUpdate();
  }
}
BENCHMARK(BM_LaserUpdatesFull);

// The frame an attack is beaten with every pool full: 11,000 items made, the pools
// cleared, the first transition frame.
void BM_AttackBeatenFull(benchmark::State& state) {
  SetUpWorld();
  PlayStage = 42;
  Difficulty = 1;
  for (auto _ : state) {
    state.PauseTiming();
    Boss = BossRecord{};
    Boss.present = 1;
    Boss.attack = 1;
    Boss.remaining = 5;
    Boss.state = 2;
    Boss.timeLeft = 500;
    FillBullets();
    FillLasers();
    state.ResumeTiming();
    BossStep();
  }
}
BENCHMARK(BM_AttackBeatenFull);

}  // namespace
