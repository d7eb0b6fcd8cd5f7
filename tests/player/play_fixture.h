// A play frame of the player's subsystem without the rest of the game: the meter
// step, movement and shots in their play order, driven by held actions.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>

#include "core/game_state.h"
#include "core/input.h"
#include "core/sound.h"
#include "boss/boss.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

// Action numbers.
enum : int { kUp = 1, kRight = 2, kDown = 3, kLeft = 4, kFocus = 7, kFire = 8, kKika = 9, kSlow = 10 };

class PlayFixture : public ::testing::Test {
 protected:
  // Each action gets a key of its own; the pad stays released.
  static int KeyOf(int action) { return 100 + action; }

  void SetUp() override {
    std::memset(KeyCount, 0, sizeof KeyCount);
    std::memset(PadCount, 0, sizeof PadCount);
    int32_t keys[12], pads[12];
    for (int a = 0; a < 12; ++a) {
      keys[a] = KeyOf(a);
      pads[a] = 15;
    }
    SetBindings(keys, pads);
    std::memset(&Boss, 0, sizeof Boss);
    std::memset(En, 0, sizeof En);
    std::memset(Shot, 0, sizeof Shot);
    std::memset(SeFlag, 0, sizeof SeFlag);
    ClearPlayCounters();
    BulletSpeedLevel = FireSpeedLevel = 9;
    PracticeMode = 0;
    GameTime = 1.0;
    GameSpeed = 0.25;  // ChStageStart must put it back to 1.0
    StartPlay();
  }

  // The player's and the meters' part of a stage start.
  static void StartPlay() {
    ChStageStart();
    ClearMeters();
  }

  // Sets which actions are held from the next frame on.
  void Hold(std::initializer_list<int> actions) { held_ = std::set<int>(actions); }
  void Release() { held_.clear(); }
  // Lets go of everything at once, as between two plays.
  void ResetInput() {
    held_.clear();
    std::memset(KeyCount, 0, sizeof KeyCount);
  }

  // One play frame of this subsystem, sampling the held actions first.
  void Frame() {
    for (int a = 0; a < 12; ++a) {
      uint32_t& c = KeyCount[KeyOf(a)];
      c = held_.count(a) ? c + 1 : 0;
    }
    std::memset(SeFlag, 0, sizeof SeFlag);
    GameTime += GameSpeed;
    MeterStep();
    ChMove();
    ChShotStep(Boss.BossDefeated == 0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Holds the actions for exactly one frame, then releases them for the next. A tap
  // right after another one of the same action would only be a longer hold.
  void Tap(std::initializer_list<int> actions) {
    for (int a : actions)
      if (KeyCount[KeyOf(a)] != 0) ADD_FAILURE() << "action " << a << " is still held";
    Hold(actions);
    Frame();
    Release();
  }

  static int ActiveShots(int kind = -1) {
    int n = 0;
    for (const ChShotRecord& s : ChShot) n += s.flag == 1 && (kind < 0 || s.kind == kind);
    return n;
  }

  std::set<int> held_;
};
