#include "boss/boss_shot.h"

#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "core/game_state.h"
#include "core/play_state.h"
#include "stage/stage.h"

BossShotRecord BossShot;
RecoveryItemRecord RecoveryItem[kRecoveryItems];
int RecoveryItemsLo = 0, RecoveryItemsHi = 0;
BossMarkerRecord BossMarker[kBossMarkers];

namespace {

int Claim(int slot) {
  BossShot.bullets[slot] = Bullet{};
  if (BossShot.claimedHi == 0 || slot < BossShot.claimedLo) BossShot.claimedLo = slot;
  if (slot >= BossShot.claimedHi) BossShot.claimedHi = slot + 1;
  CountBulletCreated();
  return slot;
}

}  // namespace

int BossShotNew(int policy) {
  Bullet* b = BossShot.bullets;
  if (policy == 1) {
    // Outward from the middle: after step i the slot moves by +i (odd i) or -i (even
    // i), which visits 5000, 5001, 4999, ..., 9999 and ends on slot 1. Slot 0 is
    // never searched.
    int s = kBossBullets / 2;
    for (int i = 0; i < kBossBullets - 1; ++i) {
      s += i % 2 == 1 ? i : -i;
      if (s >= 1 && s < kBossBullets && b[s].flag == 0) return Claim(s);
    }
    return -1;
  }
  if (policy == 2) {
    for (int s = kBossBullets - 1; s >= 0; --s)
      if (b[s].flag == 0) return Claim(s);
    return -1;
  }
  for (int s = 0; s < kBossBullets; ++s)
    if (b[s].flag == 0) return Claim(s);
  return -1;
}

void BossShotFan(const BulletFan& f) {
  for (int i = 0; i < f.count; ++i) {
    const int s = BossShotNew(f.policy);
    if (s < 0) continue;
    const double a = f.count == 1 ? f.angle : f.angle - f.spread / 2 + f.spread * i / (f.count - 1);
    Bullet& b = BossShot.bullets[s];
    b.flag = f.flag;
    b.angle = a;
    b.x = f.cx + std::cos(a) * f.radius;
    b.y = f.cy + std::sin(a) * f.radius;
    TakeFanFields(b, f);
  }
}

void BossShotUpdate() {
  Boss.timeLeft -= GameSpeed;
  if (Boss.timeLeft < 0) Boss.hp = 0;
  const double f = LevelFactorAt(BulletSpeedLevel) * GameSpeed;
  const LeaveBounds bounds = BulletLeaveBounds();
  for (Bullet& b : BossShot.bullets)
    if (b.flag > 0) StepBullet(b, f, bounds);
}

void AdvanceAttackClock() {
  BossShot.scaledTime += LevelFactorAt(FireSpeedLevel) * GameSpeed;
  BossShot.time += GameSpeed;
  BossShot.phase += GameSpeed;
  if (BossShot.period <= BossShot.phase) {
    BossShot.phase -= BossShot.period;
    BossShot.tick += 1;
  }
}

void RoundAttackClock() {
  BossShot.phase = std::trunc(BossShot.phase + 0.5);
  // A phase rounded up onto the period wraps now, as the clock would have: left
  // standing on the period, the cycle's phase-0 events would never run and its
  // timers would pay out the whole cycle's volleys at once a frame later.
  if (BossShot.period > 0 && BossShot.period <= BossShot.phase) {
    BossShot.phase -= BossShot.period;
    BossShot.tick += 1;
  }
  Boss.timeLeft = std::trunc(Boss.timeLeft);
}

void ItemsMove() {
  for (RecoveryItemRecord& item : RecoveryItem) {
    if (item.flag == 0) continue;
    item.x += std::cos(item.dir) * item.speed;
    item.y += std::sin(item.dir) * item.speed;
  }
}
void ClearItems() {
  std::memset(RecoveryItem, 0, sizeof RecoveryItem);
  RecoveryItemsLo = RecoveryItemsHi = 0;
}
void ClearMarkers() { std::memset(BossMarker, 0, sizeof BossMarker); }
