// The world at the start of a boss attack, shared by the pattern fixtures: the tables
// built, the boss pools empty, the boss attacking at (320, 100) with hp and time to
// spare, the player straight below it at (320, 400), standard speeds, no sound asked.
#pragma once

#include <cstring>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

inline void ResetAttackStart() {
  FillLevelFactor();
  FillBulletKinds();
  FillLaserKinds();
  ClearBossPools();
  Boss = BossRecord{};
  Boss.present = 1;
  Boss.state = 2;
  Boss.x = 320;
  Boss.y = 100;
  Boss.hp = Boss.hpMax = 1000;
  Boss.timeLeft = Boss.timeLimit = 100000;
  Ch.x = 320;
  Ch.y = 400;
  GameSpeed = 1.0;
  BulletSpeedLevel = FireSpeedLevel = 9;
  BulletsFired = 0;
  RateCounts = BulletRateCounts{};
  std::memset(SeFlag, 0, sizeof SeFlag);
}
