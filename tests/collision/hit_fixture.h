// A play world with nothing in it but what a test places: the player at its start,
// empty pools and counters, the kind tables filled.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "collision/hits.h"
#include "core/angles.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

class HitWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(En, 0, sizeof En);
    std::memset(Shot, 0, sizeof Shot);
    std::memset(&BossShot, 0, sizeof BossShot);
    ClearLasers();
    ClearItems();
    ClearEffects();
    Boss = BossRecord{};
    ClearPlayCounters();
    std::memset(SeFlag, 0, sizeof SeFlag);
    FillBulletKinds();
    FillLaserKinds();
    BulletSpeedLevel = FireSpeedLevel = 9;
    PracticeMode = 0;
    FuncState = kScenePlay;
    ChStageStart();  // the player at (320, 364) with 100 health
    BarEnemy = 0;
    BarHidden = 1;
    PfSeedRand(7);
  }

  static EnRecord& PlaceEnemy(int k, double x, double y, double hp) {
    EnRecord& e = En[k];
    e = EnRecord{};
    e.flag = 1;
    e.x = x;
    e.y = y;
    e.hp = e.hpMax = hp;
    e.colour = 3;
    return e;
  }

  // A centre shot that has flown for a frame, flying up at 20.
  static ChShotRecord& PlaceShot(int j, double x, double y) {
    ChShotRecord& s = ChShot[j];
    s = ChShotRecord{};
    s.flag = 1;
    s.age = 1;
    s.kind = 2;
    s.power = 0.9;
    s.x = x;
    s.y = y;
    s.angle = -kPi / 2;
    s.speed = 20;
    return s;
  }

  // A moving bullet of an open group, still in the air.
  static Bullet& PlaceBullet(Bullet* pool, int i, int kind, double x, double y) {
    Bullet& b = pool[i];
    b = Bullet{};
    b.flag = 2;
    b.kind = kind;
    b.colour = 5;
    b.x = x;
    b.y = y;
    b.moveAge = 1;
    b.age = 1;
    b.speed = 1;
    b.angle = kPi / 2;
    return b;
  }
  static Bullet& GroupBullet(int g, int i, int kind, double x, double y) {
    Shot[g].flag = 1;
    return PlaceBullet(Shot[g].bullets, i, kind, x, y);
  }

  // A live straight laser of kind 0 from (x1, y1) to (x2, y2).
  static LaserRecord& PlaceLaser(int s, double x1, double y1, double x2, double y2, double width) {
    LaserRecord& l = Laser[s];
    l = LaserRecord{};
    l.state = 2;
    l.age = 1;
    l.x = x1;
    l.y = y1;
    l.tipX = x2;
    l.tipY = y2;
    l.width = width;
    l.colour = 6;
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
  }

  // A live curved laser whose trail runs along y through x0 + 2 (i - 31).
  static CurvedLaserRecord& PlaceCurved(int c, double x0, double y, double halfWidth) {
    CurvedLaserRecord& l = CurvedLaser[c];
    l = CurvedLaserRecord{};
    l.state = 2;
    l.age = 1;
    l.halfWidth = halfWidth;
    for (int i = 0; i < kTrailPoints; ++i) {
      l.trailX[i] = x0 + 2 * (i - 31);
      l.trailY[i] = y;
    }
    l.x = l.trailX[0];
    l.y = y;
    l.angle = kPi;
    l.speed = 2;
    return l;
  }

  static int EffectsOfKind(int kind, int* colour = nullptr) {
    int n = 0;
    for (const EffectRecord& e : Effect) {
      if (e.flag > 0 && e.kind == kind) {
        ++n;
        if (colour) *colour = e.colour;
      }
    }
    return n;
  }
};
