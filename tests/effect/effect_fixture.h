// The effect step on its own: the pool, the request stores and the state they read,
// with image handles that name their sheet and cell.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "boss/boss.h"
#include "core/angles.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy.h"

// Sheet bases of the fake handles: handle = base + cell.
enum : int {
  kExplosionBase = 1000,
  kBarrierBase = 2000,
  kDamageBase = 3000,
  kRecoveryBase = 4000,
  kSparkBase = 5000,
  kSprayBase = 6000,
  kPieceBase = 7000,
};

class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearEffects();
    FillEffectTables();
    Boss = BossRecord{};
    Ch = ChRecord{};
    Ch.x = 320;
    Ch.y = 364;
    std::memset(En, 0, sizeof En);
    std::memset(SeFlag, 0, sizeof SeFlag);
    Score = 0;
    GameTime = 10;
    PfSeedRand(7);
    for (int i = 0; i < 13; ++i) {
      EnemyExplosionImage[i] = kExplosionBase + i;
      BarrierImage[i] = kBarrierBase + i;
      DamageImage[i] = kDamageBase + i;
      RecoveryImage[i] = kRecoveryBase + i;
      HitEffectImage[0][i] = kSparkBase + i;
      HitEffectImage[1][i] = kSprayBase + i;
    }
    for (int i = 0; i < 12; ++i) BarrierBreakImage[i] = kPieceBase + i;
  }

  // One effect step with the frame's sound requests cleared first, as the main loop
  // does; true when the boss explosion ended in it.
  bool Step() {
    std::memset(SeFlag, 0, sizeof SeFlag);
    return EffectStep();
  }

  static int Alive(int kind) {
    int n = 0;
    for (const EffectRecord& e : Effect)
      if (e.flag > 0 && e.kind == kind) ++n;
    return n;
  }
  static int AliveAll() {
    int n = 0;
    for (const EffectRecord& e : Effect)
      if (e.flag > 0) ++n;
    return n;
  }
  // Effects of `kind` made in the last step (their first update has run).
  static int Made(int kind) {
    int n = 0;
    for (const EffectRecord& e : Effect)
      if (e.flag > 0 && e.kind == kind && e.frame == 1) ++n;
    return n;
  }
  static const EffectRecord* First(int kind) {
    for (const EffectRecord& e : Effect)
      if (e.flag > 0 && e.kind == kind) return &e;
    return nullptr;
  }
  // Puts a live effect of `kind` into slot i, as a creator would, without draws.
  static EffectRecord& Put(int i, int kind) {
    Effect[i] = EffectRecord{};
    Effect[i].flag = 1;
    Effect[i].kind = kind;
    return Effect[i];
  }
};
