// CPU time of the heaviest boss pattern frames: the falling veils (entry 35) with
// every one of the 10,000 bullet slots in use, whose rule writes all of them each
// call; and the steered curved lasers (entry 41) with all 300 records in flight and
// every trail passing the target, so that a volley fires from each. Each is timed for
// the pattern call alone and for the whole attacking frame (pattern, bullet pool,
// both laser pools, attack clock).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "boss/boss.h"
#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

void SetUpAttack() {
  ClearBossPools();
  FillLevelFactor();
  FillBulletKinds();
  FillLaserKinds();
  Boss = BossRecord{};
  Boss.present = 1;
  Boss.state = 2;
  Boss.x = 320;
  Boss.y = 100;
  Boss.hp = Boss.hpMax = 1100;
  Boss.timeLeft = Boss.timeLimit = 1e9;
  Ch.x = 320;
  Ch.y = 400;
  GameSpeed = 1.0;
  BulletSpeedLevel = FireSpeedLevel = 9;
  PfSeedRand(1);
  BossShot.active = 1;
}

// Bullets on slow circles inside the field, so none leaves and the pool stays full.
void FillPool() {
  for (int i = 0; i < kBossBullets; ++i) {
    Bullet& b = BossShot.bullets[i];
    b.flag = 2;
    b.kind = i % 7;
    b.aux = i % 21 - 10;
    b.x = 170 + (i * 7) % 300;
    b.y = 30 + (i * 13) % 420;
    b.angle = i * 0.01;
    b.speed = 0.5;
    b.turn = 0.05;
    b.grace = 1 << 30;
  }
}

struct Snapshot {
  BossShotRecord shot;
  CurvedLaserRecord curved[kCurvedLaserCount];
  BossRecord boss;
};

void Save(Snapshot& s) {
  s.shot = BossShot;
  std::memcpy(s.curved, CurvedLaser, sizeof CurvedLaser);
  s.boss = Boss;
}
void Restore(const Snapshot& s) {
  BossShot = s.shot;
  std::memcpy(CurvedLaser, s.curved, sizeof CurvedLaser);
  Boss = s.boss;
}

void AttackFrame(int entry, bool whole) {
  RunBossPattern(entry);
  if (!whole) return;
  BossShotUpdate();
  LaserUpdate();
  CurvedLaserUpdate();
  AdvanceAttackClock();
}

// Entry 35 past time 120, between two veils, with the pool full: every call writes all
// 10,000 slots, and the fans find no free slot.
void BM_VeilsFullPool(benchmark::State& state) {
  SetUpAttack();
  FillPool();
  BossShot.time = BossShot.scaledTime = 150;
  BossShot.phase = 150;
  BossShot.d1 = 120;
  BossShot.d2 = 147;
  for (int m = 0; m < 2; ++m) MarkerOn(m, 0, 0, 255);
  auto saved = std::make_unique<Snapshot>();
  Save(*saved);
  const bool whole = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(*saved);
    state.ResumeTiming();
    AttackFrame(35, whole);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VeilsFullPool)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Entry 41 with all 300 curved lasers live and steering, each trail passing within 30
// of the target, on a frame where its volley is due: 300 fans of 3 or 4 bullets.
void BM_SteeredLasersVolley(benchmark::State& state) {
  SetUpAttack();
  RunBossPattern(41);  // phase 0: the target is the player, the offsets are set
  ClearLasers();
  for (int s = 0; s < kCurvedLaserCount; ++s) {
    CurvedLaserRecord& c = CurvedLaser[s];
    c.state = 2;
    c.steer = 1;
    c.speed = 4;
    c.halfWidth = 6;
    const double a = s * 2 * kPi / kCurvedLaserCount;
    c.x = 320 + 150 * std::cos(a);
    c.y = 300 + 150 * std::sin(a);
    for (int i = 0; i < kTrailPoints; ++i) {
      // A trail from near the target out to the head.
      c.trailX[i] = 320 + (150.0 * i / kTrailPoints) * std::cos(a);
      c.trailY[i] = 400 + (150.0 * i / kTrailPoints) * std::sin(a) - 100 * i / kTrailPoints;
    }
    c.trailX[kTrailPoints - 4] = 320 + 5;
    c.trailY[kTrailPoints - 4] = 400;
  }
  BossShot.phase = 45;
  BossShot.time = 45;
  BossShot.scaledTime = 45;
  BossShot.d1 = 37;  // due once
  auto saved = std::make_unique<Snapshot>();
  Save(*saved);
  const bool whole = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(*saved);
    state.ResumeTiming();
    AttackFrame(41, whole);
    benchmark::ClobberMemory();
  }
  state.counters["bullets"] = static_cast<double>([] {
    int n = 0;
    for (const Bullet& b : BossShot.bullets) n += b.flag > 0;
    return n;
  }());
}
BENCHMARK(BM_SteeredLasersVolley)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
