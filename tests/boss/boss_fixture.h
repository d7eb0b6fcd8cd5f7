// The boss's subsystem on its own: the tables built, every pool empty, a play of the
// given stage and difficulty at standard speed, the player at its start.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "boss/laser.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

class BossFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FillBossTable();
    FillLevelFactor();
    FillLaserKinds();
    FillBulletKinds();
    std::memset(En, 0, sizeof En);
    std::memset(Shot, 0, sizeof Shot);
    std::memset(SeFlag, 0, sizeof SeFlag);
    Boss = BossRecord{};
    ClearBossPools();
    ClearEffects();
    ClearPlayCounters();
    BulletSpeedLevel = FireSpeedLevel = 9;
    PlayStage = Stage = 42;
    Difficulty = 1;
    FuncState = kScenePlay;
    GameTime = 1.0;
    ChStageStart();
  }

  // The boss in the middle of attack `attack` of the current row.
  static void Attacking(int attack, double hp, double timeLeft) {
    Boss.present = 1;
    Boss.x = 320;
    Boss.y = 100;
    Boss.attack = attack;
    Boss.remaining = BossRow(PlayStage, Difficulty).lastAttack - attack;
    Boss.state = 2;
    Boss.hp = hp;
    Boss.hpMax = 1000;
    Boss.timeLeft = timeLeft;
    BossShot.active = 1;
  }

  static int Items() {
    int n = 0;
    for (const RecoveryItemRecord& r : RecoveryItem) n += r.flag != 0;
    return n;
  }
  static void LiveBullets(int n) {
    for (int i = 0; i < n; ++i) {
      Bullet& b = BossShot.bullets[i];
      b.flag = 2;
      b.colour = i % 13;
      b.x = 170 + i % 300;
      b.y = 30 + i % 400;
      b.angle = 0.25;
    }
  }
};
