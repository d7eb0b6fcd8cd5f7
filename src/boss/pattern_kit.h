// What every boss pattern is written with: the period, events on exact clock values,
// timers counted on scaledTime, aim and distance, random values, fans and single
// bullets whose unnamed fields are 0, lasers, markers and the spell circle.
//
// A pattern call starts with SetPeriod. Events compare the clocks exactly (AtPhase,
// AtTime); a value the clock never takes is never caught up. A timer is started with
// TimerStart(BossShot.d1, O) and run where the pattern fires with
//   while (TimerDue(BossShot.d1, S)) { ...one volley... }
// so volleys come every S units of scaledTime; a call may run several or none.
#pragma once

#include <cmath>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "core/angles.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

inline void SetPeriod(double period) { BossShot.period = period; }
inline bool AtPhase(double p) { return BossShot.phase == p; }
inline bool AtTime(double t) { return BossShot.time == t; }
inline bool EvenTick() { return BossShot.tick % 2 == 0; }

inline void TimerStart(double& timer, double offset) { timer = BossShot.scaledTime - offset; }
// True once for every volley due, moving the timer on by the interval. An interval of
// 0 or less is never due (it would otherwise fire without end).
inline bool TimerDue(double& timer, double interval) {
  if (!(interval > 0) || timer + interval > BossShot.scaledTime) return false;
  timer += interval;
  return true;
}

// The fire speed factor, through the clamped lookup (the levels come from save.dat).
inline double FireFactor() { return LevelFactorAt(FireSpeedLevel); }

// Direction from the boss to the player, and from a point to the player.
inline double Aim() { return std::atan2(Ch.y - Boss.y, Ch.x - Boss.x); }
inline double AimFrom(double x, double y) { return std::atan2(Ch.y - y, Ch.x - x); }
inline double Dist() {
  const double dx = Ch.x - Boss.x, dy = Ch.y - Boss.y;
  return std::sqrt(dx * dx + dy * dy);
}
// Uniform in [a, b] in 10001 steps. RandSpread(r) (stage/shot.h) is U(-r, r).
inline double U(double a, double b) { return a + PfRand(10000) * (b - a) / 10000; }

// The share of the attack's health already taken, with hpMax below 1 taken as 1.
inline double HpLost() {
  const double h = Boss.hpMax < 1 ? 1 : Boss.hpMax;
  return (h - Boss.hp) / h;
}

inline void RequestSound(int s) {
  if (s >= 0 && s < 100) SeFlag[s] = 1;
}

// A fan of the boss's bullets (BulletFan, stage/shot.h, names the fields), e.g.
//   Fan({.kind = 1, .colour = 0, .sound = kSeEnemyShot0, .delay = 10, .angle = a,
//        .cx = Boss.x, .cy = Boss.y, .speed = 2, .count = 1});
inline void Fan(const BulletFan& f) { BossShotFan(f); }

// A single bullet: a zeroed slot of the pool to fill in, or nullptr when the pool is
// full (then nothing is made).
inline Bullet* BossBullet(int policy) {
  const int s = BossShotNew(policy);
  return s < 0 ? nullptr : &BossShot.bullets[s];
}

// A zeroed straight or curved laser to fill in, or nullptr. A pattern that keeps the
// index calls LaserNew / CurvedLaserNew and reads the record back with LaserAt /
// CurvedLaserAt, which give nullptr for the -1 of a failed claim.
inline LaserRecord* ClaimLaser() { return LaserAt(LaserNew()); }
inline CurvedLaserRecord* ClaimCurvedLaser() { return CurvedLaserAt(CurvedLaserNew()); }

// Marker m on with image 0, or nullptr for a marker outside the table.
inline BossMarkerRecord* MarkerAt(int m) {
  return m >= 0 && m < kBossMarkers ? &BossMarker[m] : nullptr;
}
inline void MarkerOn(int m, double x, double y, int alpha) {
  if (BossMarkerRecord* k = MarkerAt(m)) *k = BossMarkerRecord{1, 0, alpha, 0, x, y};
}

// Asks the effects for a spell circle at the boss, with its sound.
void SpellCircleAtBoss();
