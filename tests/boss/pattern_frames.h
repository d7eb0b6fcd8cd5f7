// Set-up of the boss pattern tests: an attack that has just started, the boss at
// (320, 100) and the player straight below it at (320, 400), standard speed. Frame()
// runs what the boss driver runs in an attacking frame after its checks: the pattern,
// the bullet pool, both laser pools and the attack clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "attack_start.h"
#include "boss/boss.h"
#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

class PatternFrames : public ::testing::Test {
 protected:
  void SetUp() override { Start(18); }

  void Start(int entry) {
    entry_ = entry;
    ResetAttackStart();
    for (EffectRequest& s : SpellCircle) s = EffectRequest{};
    BossShot.active = 1;
    PfSeedRand(777);
  }

  // One attacking frame; returns the bullets and lasers it claimed.
  int Frame() {
    const int made = Call();
    Rest();
    return made;
  }
  // What follows the pattern in a frame.
  static void Rest() {
    BossShotUpdate();
    LaserUpdate();
    CurvedLaserUpdate();
    AdvanceAttackClock();
  }
  // Claims of each of n frames.
  std::vector<int> Frames(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Frame());
    return out;
  }
  // Frames until the pattern is about to be called at `phase` of the current cycle.
  void RunToPhase(double phase) {
    for (int i = 0; i < 5000 && BossShot.phase != phase; ++i) Frame();
    ASSERT_EQ(BossShot.phase, phase) << "the clock never reached the phase";
  }
  // Just the pattern call, for the first call of an attack or a state set by hand.
  int Call() {
    const int before = BulletsFired;
    RunBossPattern(entry_);
    return BulletsFired - before;
  }

  static int Alive() {
    int n = 0;
    for (const Bullet& b : BossShot.bullets) n += b.flag > 0;
    return n;
  }
  static std::vector<int> Slots() {
    std::vector<int> out;
    for (int s = 0; s < kBossBullets; ++s)
      if (BossShot.bullets[s].flag > 0) out.push_back(s);
    return out;
  }
  static const Bullet& B(int s) { return BossShot.bullets[s]; }
  // Bullets claimed since the last pool update (their age is still 0), in the order
  // they were made: policy 0 fills upward, policies 1 and 2 are given as `down`.
  static std::vector<int> Fresh(bool down = false) {
    std::vector<int> out;
    for (int s = 0; s < kBossBullets; ++s)
      if (B(s).flag > 0 && B(s).age == 0) out.push_back(s);
    if (down) std::reverse(out.begin(), out.end());
    return out;
  }

  int entry_ = 18;
};

constexpr double kTol = 1e-12;

// Angles compared on the circle.
inline double AngleGap(double a, double b) {
  return std::remainder(a - b, 2 * kPi);
}
