// Player shots against the enemies and the boss, bullets and lasers against the
// player, and the pick-up of recovery items. The loops run in pool order: hit points
// add up in that order, the first bullet to reach the core ends the test, and every
// random draw belongs to the replay.
#include "collision/hits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/bullet_hits.h"
#include "core/geometry.h"
#include "collision/player_contact.h"
#include "core/angles.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

int BarEnemy;
int BarHidden;

namespace {

constexpr double kCoreRadius = 2;
constexpr double kItemRadius = 3;
constexpr int kLaserGrazeEvery = 7;
constexpr int kInvincibleFrames = 60;

// Hit-spark colour of an enemy: the opposite tint on the 12-step wheel. The enemy's
// colour may be any script value, so the sum is taken wide; a result outside the
// cells is the effect's to show or not.
int OppositeTint(int colour) {
  return static_cast<int>((static_cast<int64_t>(colour) + 6) % 12);
}

// The boss's tints by the attacks it has left: its own colour 12 for the last attack
// and beyond the wheel, otherwise a step of the wheel per attack.
int BossTint(int offset) {
  const int n = Boss.remaining < 0 ? 0 : Boss.remaining;
  if (n == 0 || n > 12) return 12;
  return (n + offset) % 12;
}

void ShotHitsOnEnemy(int j, int k) {
  ChShotRecord& s = ChShot[j];
  EnRecord& e = En[k];
  BarHidden = 0;
  BarEnemy = k;
  s.flag = 0;
  SeFlag[kSeEnemyHit] = 1;
  SpawnHitSpark(s.x, s.y, OppositeTint(e.colour));
  SpawnHitSpray(e.colour, s.x, s.y);
  e.hp -= s.power;
  AddScore(1);
  ++ShotHits;
  EnemyKillCheck(k);
}

bool BossTakesShots() { return Boss.present == 1 && Boss.hidden == 0 && Boss.state >= 1; }

void ShotHitsOnBoss(int j) {
  ChShotRecord& s = ChShot[j];
  s.flag = 0;
  SeFlag[kSeEnemyHit] = 1;
  SpawnHitSpark(s.x, s.y, BossTint(5));
  SpawnHitSpray(BossTint(11), s.x, s.y);
  // Between attacks the damage goes to the next attack's health, at a third.
  BossDamage(Boss.state == 2 ? s.power : s.power / 3);
}

}  // namespace

bool BulletMeetsPlayer(Bullet& b, double px, double py) {
  if (BulletHit(b, px, py, kGrazeRadius) == 0) return false;
  if (b.flag == 2) {
    b.flag = 3;  // a bullet grazes once
    GrazeGain();
    GrazeSparkFrom(b.x, b.y);
    ++GrazeCount;
    SeFlag[kSeGraze] = 1;
  }
  if (BulletHit(b, px, py, kCoreRadius) == 0) return false;
  PlayerHitBy(b.colour, b.angle, BulletKind[b.kind].damage, b.keep, &b.flag);
  return true;
}

namespace {

// One pool of bullets against the player; true when one reached the core, which
// ends the test for this frame.
bool BulletsOfPool(Bullet* bullets, int count, double px, double py, const BulletReach& reach) {
  for (int i = 0; i < count; ++i)
    if (PlayerMayMeet(bullets[i], reach, px, py) && BulletMeetsPlayer(bullets[i], px, py))
      return true;
  return false;
}

// A laser in contact grazes on the first frame and then every 7 frames.
void LaserGraze(int32_t& grazeWait, GeoPoint nearest) {
  if (--grazeWait > 0) return;
  GrazeGain();
  GrazeSparkFrom(nearest.x, nearest.y);
  ++GrazeCount;
  grazeWait = kLaserGrazeEvery;
  SeFlag[kSeGraze] = 1;
}

void StraightLasersVsPlayer(double px, double py) {
  for (LaserRecord& l : Laser) {
    if (l.state <= 1 || !(l.age > 0)) continue;
    if (l.kind < 0 || l.kind >= kLaserKindCount) continue;
    const LaserKindRecord& k = LaserKind[l.kind];
    const BodyShape shape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
    if (ShapedSegmentHit(shape, l.x, l.y, l.tipX, l.tipY, l.width, px, py, kGrazeRadius) == 0)
      continue;
    LaserGraze(l.grazeWait, SegmentNearest(l.x, l.y, l.tipX, l.tipY, px, py));
    // Every laser reaching the core costs health, however many in one frame.
    if (ShapedSegmentHit(shape, l.x, l.y, l.tipX, l.tipY, l.width, px, py, kCoreRadius) != 0) {
      PlayerHitBy(l.colour, l.angle, k.damage, l.keep, &l.state);
      if (l.state == 0) LaserRemove(l);
    }
  }
}

void CurvedLasersVsPlayer(double px, double py, const CurvedPieces* known) {
  for (int c = 0; c < kCurvedLaserCount; ++c) {
    CurvedLaserRecord& l = CurvedLaser[c];
    if (l.state <= 1 || !(l.age > 0)) continue;
    if (l.kind < 0 || l.kind >= kLaserKindCount) continue;
    const CurvedPiece p = known && known->known[c] ? known->piece[c] : CurvedSegment(c, px, py);
    const double x1 = l.trailX[p.k], y1 = l.trailY[p.k];
    const double x2 = l.trailX[p.k + 1], y2 = l.trailY[p.k + 1];
    if (PointSegmentHit(x1, y1, x2, y2, p.h, px, py, kGrazeRadius) == 0) continue;
    LaserGraze(l.grazeWait, SegmentNearest(x1, y1, x2, y2, px, py));
    if (PointSegmentHit(x1, y1, x2, y2, p.h, px, py, kCoreRadius) != 0) {
      PlayerHitBy(l.colour, l.angle, CurvedLaserKind[l.kind].damage, l.keep, &l.state);
      if (l.state == 0) CurvedLaserRemove(l);
    }
  }
}

}  // namespace

void LasersVsPlayer(const CurvedPieces* known) {
  StraightLasersVsPlayer(Ch.x, Ch.y);
  CurvedLasersVsPlayer(Ch.x, Ch.y, known);
}

void AddScore(int64_t points) {
  const int64_t sum = static_cast<int64_t>(Score) + points;
  Score = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void ShotsVsTargets() {
  for (int j = 0; j < kChShotCount; ++j) {
    // Only the flag before its turn counts: a shot that hits one enemy goes on
    // through the others and the boss in the same frame.
    if (ChShot[j].flag <= 0) continue;
    for (int k = 0; k < kEnCount; ++k)
      if (En[k].flag > 0 && ShotHitsEnemy(j, k) != 0) ShotHitsOnEnemy(j, k);
    if (BossTakesShots() && ShotHitsBoss(j) != 0) ShotHitsOnBoss(j);
  }
}

void EnemyKillCheck(int enemy) {
  if (enemy < 0 || enemy >= kEnCount) return;
  EnRecord& e = En[enemy];
  if (!(e.hp < 0)) return;
  ++DefeatCount;
  e.flag = 0;
  BarHidden = 1;
  SeFlag[kSeEnemyDeath] = 1;
  // Scripts may give any hit points: the value is held to what the score can take.
  const double value = std::trunc(2 * e.hpMax / 0.9);
  AddScore(value > 0 ? static_cast<int64_t>(std::min(value, 2147483647.0)) : 0);
  RequestExplosion(enemy);
  // Only the group the enemy fires now: a group left over from an earlier enemy of
  // the same slot is already winding down.
  for (ShotRecord& g : Shot) {
    if (g.flag == 1 && g.enemy == enemy) {
      g.flag = 2;
      break;
    }
  }
}

void BossDamage(double damage) {
  Boss.hp -= damage;
  BossHitRemainder += damage < 0.45 ? 1 : 3;
  ++ShotHits;
  if (BossHitRemainder > 2) {
    AddScore(BossHitRemainder / 3);
    BossHitRemainder %= 3;
  }
  RequestBarrierFlash();
}

void GrazeGain() {
  AddScore(1);
  const double f = (Ch.grazeSum + 100) / 100;
  const double c = 3 / (f * f);
  Ch.kikaGauge += c;
  if (Ch.kikaGauge > 100) {
    AddScore(2);
    Ch.grazeSum += c - (Ch.kikaGauge - 100);
    Ch.kikaGauge = 100;
  } else {
    Ch.grazeSum += c;
  }
}

void GrazeSparkFrom(double bx, double by) {
  const double px = Ch.x, py = Ch.y;
  const double c = std::atan2(by - py, bx - px);
  const double u = std::min(std::hypot(bx - px, by - py) / 2, 12.0);
  // Both numbers are drawn even when the spark store is full: the random sequence of
  // a play must not depend on how many sparks are still showing.
  const int v = PfRand(10000);
  const int w = PfRand(10000);
  const double d = v * 2 * kPi / 10000 - kPi;
  RequestGrazeSpark(px + u * std::cos(c), py + u * std::sin(c), w * 2 * d / 10000 - d + c);
}

void PlayerHitBy(int colour, double angle, double damage, int keep, int32_t* gone) {
  RequestPlayerHit(colour, angle);
  if (keep == 0) *gone = 0;
  ++TimesHit;
  Ch.invincible = kInvincibleFrames;
  Ch.hp -= damage;
  DamageTaken += damage;
  TimeSlowEnd();
  if (Ch.hp > 0) {
    SeFlag[kSeDamage] = 1;
    return;
  }
  SeFlag[kSeDeath] = 1;
  if (PracticeMode == 0)
    FuncState = kScenePlayEnd;
  else
    Ch.hp = 100;
}

void BulletsVsPlayer() {
  if (Ch.invincible != 0) return;
  const double px = Ch.x, py = Ch.y;
  const BulletReach reach = BulletReachOfKinds();
  for (ShotRecord& g : Shot)
    if (g.flag > 0 && BulletsOfPool(g.bullets, kShotBullets, px, py, reach)) return;
  if (BossShot.active != 0 && BulletsOfPool(BossShot.bullets, kBossBullets, px, py, reach))
    return;
  LasersVsPlayer();
}

void CollectItems() {
  const double px = Ch.x, py = Ch.y;
  for (RecoveryItemRecord& item : RecoveryItem) {
    if (item.flag <= 0) continue;
    if (SweptCircleHit(item.x, item.y, px, py, kItemRadius, kGrazeRadius, item.speed, item.dir) == 0)
      continue;
    ++ItemCount;
    Ch.hp += Ch.itemWeight;
    AddScore(1);
    SeFlag[kSeRecovery] = 1;
    if (Ch.hp > 100) {
      Ch.hp = 100;
      AddScore(2);
    }
    RequestItemCollected(item.colour, item.x, item.y);
    item.flag = 0;
  }
}
