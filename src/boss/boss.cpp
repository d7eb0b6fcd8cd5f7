// The boss stage: appearance, the attack life cycle, the transitions between attacks
// and the boss's glides.
#include "boss/boss.h"

#include <cmath>
#include <cstring>

#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "boss/laser.h"
#include "boss/patterns.h"
#include "core/angles.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "core/effect_requests.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

BossRecord Boss;

namespace {

constexpr int kFinalTransition = 300;

const BossEntry& Row() { return BossRow(PlayStage, Difficulty); }

// The attack index held inside the table, whatever the row says about its length.
int AttackIndex() {
  if (Boss.attack < 0) return 0;
  return Boss.attack < kBossAttacks ? Boss.attack : kBossAttacks - 1;
}

int AttackCount(const BossEntry& e) {
  const int last = e.lastAttack < kBossAttacks ? e.lastAttack : kBossAttacks - 1;
  return last + 1;
}

// An attack emptied by the player leaves items, also on the very frame its clock
// reached 0. A time-out is not a win: a clock that runs below 0 empties hp itself
// (BossShotUpdate), and it only can while hp is still above 0, since an attack whose
// hp was emptied ends before its clock moves again. So timeLeft below 0 at the end
// means the clock emptied hp, whatever hits came after it in that frame.
bool AttackBeaten() { return Boss.hp <= 0 && Boss.timeLeft >= 0; }

// The first free entry from 10000 up and then from 0 up. Entries only fill during a
// conversion, so the search goes on from where the last one ended (`from`, a
// position in that order) instead of rescanning the full list for every laser.
RecoveryItemRecord* FreeItem(int own, int& from) {
  if (own >= 0 && own < kRecoveryItems && RecoveryItem[own].flag == 0) return &RecoveryItem[own];
  constexpr int kLaserEntries = kRecoveryItems - kLaserItemBase;
  for (; from < kRecoveryItems; ++from) {
    const int i = from < kLaserEntries ? kLaserItemBase + from : from - kLaserEntries;
    if (RecoveryItem[i].flag == 0) return &RecoveryItem[i];
  }
  return nullptr;
}

void PlaceItem(RecoveryItemRecord& item, int colour, double x, double y, double angle) {
  item = RecoveryItemRecord{1, colour, x, y, angle, -kPi / 2, 2};
  const int i = static_cast<int>(&item - RecoveryItem);
  if (RecoveryItemsHi == 0 || i < RecoveryItemsLo) RecoveryItemsLo = i;
  if (i >= RecoveryItemsHi) RecoveryItemsHi = i + 1;
}

// Bullets keep their own slot numbers as items. Lasers have entries 10000 + s, but
// only the first thousand straight lasers fit there and a curved laser may share a
// slot number with a straight one, so a laser whose entry is taken goes to the first
// free entry instead; one that finds none gives no item. Returns the items made.
int ConvertToItems(bool curved) {
  int c = 0, from = 0;
  for (int k = 0; k < kBossBullets; ++k) {
    const Bullet& b = BossShot.bullets[k];
    if (b.flag <= 0) continue;
    PlaceItem(RecoveryItem[k], b.colour, b.x, b.y, b.angle);
    ++c;
  }
  for (int s = 0; s < kLaserCount; ++s) {
    const LaserRecord& l = Laser[s];
    if (l.state <= 0) continue;
    RecoveryItemRecord* item =
        FreeItem(s < kRecoveryItems - kLaserItemBase ? kLaserItemBase + s : -1, from);
    if (!item) continue;
    PlaceItem(*item, l.colour, (l.x + l.tipX) / 2, (l.y + l.tipY) / 2, l.angle);
    ++c;
  }
  if (!curved) return c;
  for (int s = 0; s < kCurvedLaserCount; ++s) {
    const CurvedLaserRecord& l = CurvedLaser[s];
    if (l.state <= 0) continue;
    RecoveryItemRecord* item = FreeItem(kLaserItemBase + s, from);
    if (!item) continue;
    PlaceItem(*item, l.colour, l.trailX[32], l.trailY[32], l.angle);
    ++c;
  }
  return c;
}

// Collecting all c items restores c^0.4 health in total.
void SetItemWeight(int c) { Ch.itemWeight = c > 0 ? std::pow(c, 0.4) / c : 0; }

// An attack change ends time-slow in a shorter way than the player's own end: no
// new capture is taken and only the group clocks and GameTime go back on whole
// frames (the boss's clocks are cleared anyway).
void EndTimeSlowAtChange() {
  if (GameSpeed != 0.5) return;
  GameSpeed = 1.0;
  Ch.slowElapsed = 0;
  Ch.normalElapsed = 0;
  SeFlag[kSeSlowEnd] = 1;
  for (ShotRecord& g : Shot) g.frames = std::trunc(g.frames + 0.5);
  GameTime = std::trunc(GameTime + 0.5);
}

void ClearAttackPools() {
  std::memset(&BossShot, 0, sizeof BossShot);
  ClearLasers();
}

void AttackEnd() {
  if (Boss.timeLeft > 0) {
    ++DefeatCount;
    Score += static_cast<int>(std::trunc(Boss.timeLeft * 3));
    Ch.slowGauge += Boss.timeLeft * 0.01;
    if (Ch.slowGauge > 100) {
      Score += static_cast<int>(std::trunc((Ch.slowGauge - 100) / 0.02));
      Ch.slowGauge = 100;
    }
  }
  if (Boss.remaining > 0) {
    SeFlag[kSeBarrierBreak1] = 1;
    SeFlag[kSeBarrierBreak2] = 1;
    RequestBarrierShatter(Boss.x, Boss.y);
    BossEnter(0);
  } else {
    BossFinish();
  }
}

}  // namespace

void BossStep() {
  const BossEntry& e = Row();
  if (GameTime == e.appearTime && Boss.present == 0) BossEnter(1);
  if (Boss.present == 0) return;

  // Drawn where it stood before this frame's glide, bobbing 10 pixels over 130 frames.
  Boss.drawX = Boss.x;
  const long long bob = static_cast<long long>(GameTime) % 130;
  Boss.drawY = Boss.y + 10 * std::sin(static_cast<double>(bob) * 2 * kPi / 130);

  if (Boss.moving == 1)
    BossGlideStep();
  else
    Boss.facing = 1;

  if (Boss.state == 2 && (Boss.hp <= 0 || Boss.timeLeft <= 0)) AttackEnd();

  if (Boss.state == 1) {
    BossTransition();
    ItemsMove();
  }
  if (Boss.state == 2) {
    RunBossPattern(e.attackPattern[AttackIndex()]);
    BossShotUpdate();
    LaserUpdate();
    CurvedLaserUpdate();
    AdvanceAttackClock();
  }
}

void BossEnter(int first) {
  const BossEntry& e = Row();
  int n;
  if (first) {
    std::memset(En, 0, sizeof En);
    std::memset(Shot, 0, sizeof Shot);
    Boss.x = 320;
    Boss.y = -56;
    Boss.attack = -1;
    n = AttackCount(e);
  } else {
    n = Boss.remaining;
  }
  Boss.attack += 1;
  Boss.present = 1;
  Boss.state = 1;
  Boss.hidden = 0;
  Boss.remaining = n - 1;
  Boss.transFrames = 0;
  ClearItems();
  const int c = AttackBeaten() ? ConvertToItems(false) : 0;
  EndTimeSlowAtChange();
  SetItemWeight(c);
  ClearAttackPools();
  // Set now, not when the attack starts: hits during the transition already wear
  // down the coming attack.
  Boss.hp = Boss.hpMax = e.attackHp[AttackIndex()];
  BossGlide(60, 320, 100);
}

void BossFinish() {
  Boss.present = 1;
  Boss.BossDefeated = 1;
  Boss.state = 1;
  Boss.hidden = 0;
  Boss.transFrames = 0;
  ClearItems();
  std::memset(ChShot, 0, sizeof ChShot);
  ClearMarkers();
  RequestStageClear();
  // Curved lasers turn into items only here, when the whole boss is beaten.
  const int c = AttackBeaten() ? ConvertToItems(true) : 0;
  EndTimeSlowAtChange();
  SetItemWeight(c);
  ClearAttackPools();
  BossGlide(60, 320, 100);
}

void BossTransition() {
  const BossEntry& e = Row();
  const bool named = e.attackId[AttackIndex()] != 0;
  const int limit = Boss.BossDefeated == 1 ? kFinalTransition : named ? 180 : 120;
  const int t = ++Boss.transFrames;

  // The items brake for 40 frames, then home on the player ever faster.
  for (RecoveryItemRecord& item : RecoveryItem) {
    if (item.flag == 0) continue;
    if (t <= 40) {
      item.speed -= 0.05;
    } else {
      item.speed = 10 + t / 10.0;
      item.dir = std::atan2(Ch.y - item.y, Ch.x - item.x);
    }
    item.drawAngle += kPi / 60;
  }
  for (BossMarkerRecord& m : BossMarker) {
    if (m.flag <= 0) continue;
    m.alpha -= 10;
    if (m.alpha <= 0) m.flag = 0;
  }

  if (Boss.BossDefeated == 1) {
    if (t >= 90) Boss.hidden = 1;
    if (t > limit) {
      ClearItems();
      ClearMarkers();
      FuncState = kScenePlayEnd;
    }
    return;
  }
  if (named && t == 90) SeFlag[kSeNamedAttack] = 1;
  if (t > limit) {
    ClearItems();
    ClearMarkers();
    BossAttackStart();
  }
}

void BossAttackStart() {
  ClearAttackPools();
  BossShot.active = 1;
  Boss.transFrames = 0;
  Boss.state = 2;
  Boss.timeLeft = Boss.timeLimit = Row().attackTime[AttackIndex()];
}

void BossGlide(int n, double tx, double ty) {
  if (n == 0) n = 1;
  Boss.moving = 1;
  Boss.moveFrame = 0;
  Boss.moveFrames = n;
  const double dx = (Boss.x - tx) * 2, dy = (Boss.y - ty) * 2;
  const double nn = static_cast<double>(n) * n;
  Boss.velX = dx / n;
  Boss.accelX = dx / nn;
  Boss.velY = dy / n;
  Boss.accelY = dy / nn;
  Boss.startX = Boss.x;
  Boss.startY = Boss.y;
}

// The glide's last step uses t = n - 1, so it stops 1/n^2 of the way short. The
// entry glide is straight down and so counts as moving left (facing 0), as it
// always has.
void BossGlideStep() {
  const double t = Boss.moveFrame;
  ++Boss.moveFrame;
  const double oldX = Boss.x, oldY = Boss.y;
  Boss.x = Boss.startX - (Boss.velX * t - Boss.accelX * 0.5 * t * t);
  Boss.y = Boss.startY - (Boss.velY * t - Boss.accelY * 0.5 * t * t);
  if (std::fabs(Boss.x - oldX) < 0.1 && std::fabs(Boss.y - oldY) < 0.1)
    Boss.facing = 1;
  else
    Boss.facing = Boss.x > oldX ? 2 : 0;
  if (Boss.moveFrame >= Boss.moveFrames) Boss.moving = 0;
}

int BossWander(int n, double xmin, double ymin, double xmax, double ymax, double dist) {
  for (int i = 0; i < 1000; ++i) {
    const double a = PfRand(10000) * 2 * kPi / 10000 - kPi;
    const double px = Boss.x + std::cos(a) * dist, py = Boss.y + std::sin(a) * dist;
    if (xmin <= px && px <= xmax && ymin <= py && py <= ymax) {
      BossGlide(n, px, py);
      return 0;
    }
  }
  return -1;
}

void ClearBossPools() {
  ClearAttackPools();
  ClearItems();
  ClearMarkers();
}
