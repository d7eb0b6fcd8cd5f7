// An attack of the boss run frame by frame without the rest of the game: the pattern,
// then the bullet pool, the lasers and the attack clock, in the order the boss driver
// runs them. The boss stands at (320, 100) and the player at (320, 400) unless a test
// moves them; glides the pattern starts are carried out.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "attack_start.h"
#include "effect/effect.h"

class AttackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAttackStart();
    ClearEffects();
    PfSeedRand(2026);
  }

  // Only the pattern's own call, as in the first call of an attack.
  static void Call(int entry) {
    std::memset(SeFlag, 0, sizeof SeFlag);
    BossPatterns[entry]();
  }
  // The rest of the frame after the pattern's call.
  static void FinishFrame() {
    BossShotUpdate();
    LaserUpdate();
    CurvedLaserUpdate();
    AdvanceAttackClock();
    if (Boss.moving) BossGlideStep();
  }
  // One attacking frame.
  static void Frame(int entry) {
    Call(entry);
    FinishFrame();
  }
  static void Frames(int entry, int n) {
    for (int i = 0; i < n; ++i) Frame(entry);
  }
  // Frames until the next call would see this phase of this cycle.
  static void RunTo(int entry, double phase, int tick = 0) {
    for (int guard = 0; guard < 20000; ++guard) {
      if (BossShot.tick == tick && BossShot.phase == phase) return;
      const double time = BossShot.time;
      Frame(entry);
      if (BossShot.time == time) break;  // the clock stands still
    }
    ADD_FAILURE() << "phase " << phase << " of cycle " << tick << " never came";
  }

  static std::vector<int> Slots(int kind = -1) {
    std::vector<int> out;
    for (int s = 0; s < kBossBullets; ++s)
      if (BossShot.bullets[s].flag > 0 && (kind < 0 || BossShot.bullets[s].kind == kind))
        out.push_back(s);
    return out;
  }
  static std::vector<int> Lasers() {
    std::vector<int> out;
    for (int s = 0; s < kLaserCount; ++s)
      if (Laser[s].state > 0) out.push_back(s);
    return out;
  }
  // Bullets made by the call just run (before the frame's update ages them).
  static std::vector<int> Fresh() {
    std::vector<int> out;
    for (int s = 0; s < kBossBullets; ++s)
      if (BossShot.bullets[s].flag > 0 && BossShot.bullets[s].age == 0) out.push_back(s);
    return out;
  }
  // Bullets that wait for ever inside the field never move or leave; a claim would
  // zero the delay.
  static void FillPool() {
    for (Bullet& b : BossShot.bullets) {
      b.flag = 1;
      b.delay = INT_MAX;
      b.x = 320;
      b.y = 240;
    }
  }
  static double Wrap(double a) { return std::remainder(a, 2 * kPi); }
};

// Names parameterised cases by their entry.
struct EntryName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return "entry" + std::to_string(info.param.entry);
  }
};

// Angles compared on the circle.
#define EXPECT_ANGLE(a, b) EXPECT_NEAR(AttackFixture::Wrap((a) - (b)), 0, 1e-9)
