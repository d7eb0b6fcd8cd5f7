// The boss's bullet pool with its attack clock, the recovery items and the markers.
#pragma once

#include <cstdint>

#include "stage/shot.h"

constexpr int kBossBullets = 10000;
// One record: the header is the running pattern's working state, followed by the
// bullets. Zeroed whole when an attack starts and when it ends.
struct BossShotRecord {
  int32_t active;      // 1 while the bullets take part in the hit tests
  int32_t tick;        // cycles of period completed
  int32_t i1, i2, i3;  // the pattern's counters
  double scaledTime;   // time scaled by the fire speed level: firing rates count on it
  double time;         // frames since the attack began
  double phase;        // position within the current cycle
  double period;       // set by the pattern in every call
  double d1, d2, d3, d4;  // the pattern's timers
  // The slots BossShotNew gave out since the record was zeroed lie in
  // claimedLo..claimedHi - 1 (none while claimedHi is 0): a count of live bullets
  // looks only there.
  int32_t claimedLo, claimedHi;
  Bullet bullets[kBossBullets];
};
extern BossShotRecord BossShot;

constexpr int kRecoveryItems = 11000;
// Item k stands for bullet k of the pool; items from 10000 on for lasers.
constexpr int kLaserItemBase = 10000;
struct RecoveryItemRecord {
  int32_t flag;    // 0 free, 1 active
  int32_t colour;  // cell 0..12 of the flower sheet
  double x, y;
  double drawAngle;
  double dir;      // direction of motion
  double speed;
};
extern RecoveryItemRecord RecoveryItem[kRecoveryItems];
// The entries placed since ClearItems lie in RecoveryItemsLo..RecoveryItemsHi - 1
// (none while RecoveryItemsHi is 0): a count of live items looks only there.
extern int RecoveryItemsLo, RecoveryItemsHi;

constexpr int kBossMarkers = 10;
// Decorations of some attacks, drawn additively.
struct BossMarkerRecord {
  int32_t flag;   // 0 free
  int32_t image;  // index into the marker image table
  int32_t alpha;  // 0..255
  double angle;
  double x, y;
};
extern BossMarkerRecord BossMarker[kBossMarkers];

// A free bullet slot, zeroed and counted as fired, or -1 when the pool is full.
// Policy 0: the lowest free slot; 1: outward from the middle (5000, 5001, 4999, ...,
// down to slot 1); 2: the highest free slot. Any other policy searches like 0.
int BossShotNew(int policy);

// The fan into the boss's pool, each bullet's slot found by the fan's policy. A bullet
// that finds no slot is skipped.
void BossShotFan(const BulletFan& f);

// Runs the attack's time down (a time-out below 0 empties hp) and moves every bullet.
void BossShotUpdate();
// The attack clock, once per attacking frame after the pattern and the pool update.
void AdvanceAttackClock();
// What the end of time-slow does to the attack clock: phase back on whole frames
// (wrapping at once when that reaches the period), timeLeft truncated.
void RoundAttackClock();

// Items of a transition fly on their own: motion is not scaled by GameSpeed, since
// time-slow is always off between attacks.
void ItemsMove();
void ClearItems();
void ClearMarkers();
