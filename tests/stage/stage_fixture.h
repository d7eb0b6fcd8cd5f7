// Shared set-up of the stage tests: a clean world at standard speed, and scratch
// directories that stand in for the game folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_state.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "core/sound.h"
#include "boss/boss.h"
#include "boss/boss_table.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

inline void ResetWorld() {
  std::memset(En, 0, sizeof En);
  std::memset(Shot, 0, sizeof Shot);
  std::memset(EnOrder, 0, sizeof EnOrder);
  std::memset(SeFlag, 0, sizeof SeFlag);
  Boss = BossRecord{};
  Ch = ChRecord{};
  Ch.x = 320;
  Ch.y = 400;
  GameSpeed = 1.0;
  GameTime = 1.0;
  BulletSpeedLevel = FireSpeedLevel = 9;
  BulletsFired = 0;
  RateCounts = BulletRateCounts{};
  FillLevelFactor();
  FillBulletKinds();
  FillBossTable();
  PfSeedRand(12345);
  pfi::DebugLines().clear();
}

inline bool DebugShown(const std::string& line) {
  for (const std::string& l : pfi::DebugLines())
    if (l == line) return true;
  return false;
}

// A scratch directory made the working directory for the test's life.
class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/orvelle-stage-XXXXXX";
    dir_ = mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ / "dat/csv");
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }

 private:
  std::filesystem::path dir_, old_;
};

// An enemy placed directly, alive, at the given point.
inline EnRecord& PlaceEnemy(int i, int pattern, double x, double y, double speed, int wait) {
  En[i] = EnRecord{};
  En[i].flag = 1;
  En[i].pattern = pattern;
  En[i].facing = 1;
  En[i].x = x;
  En[i].y = y;
  En[i].speed = speed;
  En[i].wait = wait;
  En[i].hp = En[i].hpMax = 10;
  return En[i];
}
