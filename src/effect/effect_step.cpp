// The effect step: pending requests into effects, then every live effect's rule.
//
// Every random value of an effect comes from the game's one generator, so the order
// of the draws is part of every later random event of a play and must not change.
// A creator draws in the order of the effect's fields as listed with its kind:
// alpha, colour, position, angle, speed, scale; the update then draws in the order of
// its rule. The barrier pieces draw x, y, angle, speed; a burst of the boss explosion
// draws its angle's spread before its distance. A creator that gets no slot draws
// nothing.
#include <cmath>

#include "boss/boss.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "effect/effect_kinds.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

constexpr double kDegree = kEffectPi / 180;

double RandomAngle() { return PfRand(10000) * 2 * kEffectPi / 10000 - kEffectPi; }

// A cleared slot with the fields every effect sets, or nullptr when the pool is full.
EffectRecord* NewEffect(int kind, int image, int blend) {
  int i = EffectSlot();
  if (i < 0) return nullptr;
  EffectRecord& e = Effect[i];
  e.flag = 1;
  e.kind = kind;
  e.image = image;
  e.blend = blend;
  return &e;
}

void MakeExplosionPuff(const ExplosionRecord& em) {
  EffectRecord* e = NewEffect(0, ColourCell(EnemyExplosionImage, em.colour), 1);
  if (!e) return;
  e->alpha = 192;
  e->colour = em.colour;
  e->x = em.x;
  e->y = em.y;
  e->angle = RandomAngle();
}

void MakeKika() {
  if (EffectRecord* e = NewEffect(1, KikaImage, 1)) {
    e->alpha = 150;
    e->x = Ch.x;
    e->y = Ch.y;
    e->angle = RandomAngle();
  }
  if (EffectRecord* e = NewEffect(16, Kika2Image, 1)) {
    e->alpha = 100;
    e->x = Ch.x;
    e->y = Ch.y;
  }
  if (EffectRecord* e = NewEffect(17, ThousandEyeImage, 1)) {
    e->alpha = 100;
    e->x = 320;
    e->y = 240;
  }
}

void MakeGrazeSpark(const GrazeSparkRecord& g) {
  EffectRecord* e = NewEffect(2, ChCenterImage[1], 1);
  if (!e) return;
  e->alpha = 128 + PfRand(32);
  e->colour = 1;
  e->x = g.x;
  e->y = g.y;
  e->angle = g.angle;
  e->speed = 6.5 + RandSpread(1);
  e->scale = 0.85 + RandSpread(0.05);
}

void MakeBarrierFlash(int r) {
  EffectRecord* e = NewEffect(5, BarrierImage[ClampCell(r - 1, 13)], 1);
  if (!e) return;
  e->alpha = 255;
  e->colour = r - 1;
  e->x = Boss.x;
  e->y = Boss.y;
  e->angle = RandomAngle();
  e->scale = r <= 6 ? (r + 4) / 10.0 : 1;
}

void MakeBarrierPiece(int piece, int r) {
  EffectRecord* e = NewEffect(6, BarrierBreakImage[piece], 2);
  if (!e) return;
  double s = r <= 8 ? 0.36 + 0.08 * r : 1;
  double bx = Boss.breakX, by = Boss.breakY;
  e->alpha = 255;
  e->colour = r;
  e->x = bx + s * ShatterOffset[piece][0] + s * PfRand(200) / 50.0;
  e->y = by + s * ShatterOffset[piece][1] + s * PfRand(200) / 50.0;
  e->angle = std::atan2(e->y - by, e->x - bx) + RandSpread(10 * kDegree);
  e->speed = 1.2 + PfRand(1800) / 1000.0;
  e->scale = s;
}

void MakePlayerDamage() {
  EffectRecord* e = NewEffect(7, ColourCell(DamageImage, PlayerHit.colour), 1);
  if (!e) return;
  e->alpha = 192;
  e->colour = PlayerHit.colour;
  e->x = Ch.x;
  e->y = Ch.y;
  e->angle = PlayerHit.angle;
}

void MakeDamageSpark() {
  EffectRecord* e = NewEffect(8, ChCenterImage[2], 1);
  if (!e) return;
  e->alpha = 120 + PfRand(60);
  e->colour = 2;
  e->x = Ch.x;
  e->y = Ch.y;
  e->angle = PlayerHit.angle + kEffectPi + RandSpread(kEffectPi / 6);
  e->speed = (10 + PfRand(15)) * 0.3;
  e->scale = (24 + PfRand(10)) * 0.03;
}

void MakeItemCollected() {
  EffectRecord* e = NewEffect(9, ColourCell(RecoveryImage, ItemCollected.colour), 1);
  if (!e) return;
  e->alpha = 120 + PfRand(60);
  e->colour = ItemCollected.colour;
  e->x = ItemCollected.x;
  e->y = ItemCollected.y;
  e->angle = PlayerHit.angle + kEffectPi + RandSpread(kEffectPi / 6);
  e->scale = (18 + PfRand(10)) * 0.03;
}

void MakeBurstSpark(double x, double y) {
  EffectRecord* e = NewEffect(11, BossExplosion2Image[12], 1);
  if (!e) return;
  e->alpha = 200;
  e->x = x;
  e->y = y;
  e->angle = RandomAngle();
  e->speed = 3 + PfRand(200) / 100.0;
  e->scale = 1;
}

// One burst of the boss explosion: the flash, its sound and three sparks.
void MakeBurst(int n) {
  double x = Boss.x, y = Boss.y;
  if (EffectRecord* e = NewEffect(10, BossExplosion1Image, 1)) {
    int burst = n / 10;  // n is a multiple of 10 here
    double t = burst * 200 * kDegree + 270 * kDegree + RandSpread(10 * kDegree);
    double rho = 10 + PfRand(40);
    x += rho * std::cos(t);
    y += rho * std::sin(t);
    e->alpha = 200;
    e->x = x;
    e->y = y;
    e->scale = 0.05;
  }
  SeFlag[17 + n / 10] = 1;
  for (int k = 0; k < 3; ++k) MakeBurstSpark(x, y);
}

// The end of the boss explosion: the big flash, ten sparks and the stage-clear bonus.
void MakeFinalExplosion() {
  if (EffectRecord* e = NewEffect(12, BossExplosion1Image, 1)) {
    e->alpha = 240;
    e->x = Boss.x;
    e->y = Boss.y;
    e->scale = 0.05;
  }
  SeFlag[26] = 1;
  for (int i = 0; i < 10; ++i) {
    EffectRecord* e = NewEffect(13, BossExplosion2Image[12], 1);
    if (!e) continue;
    e->alpha = 240;
    e->x = Boss.x;
    e->y = Boss.y;
    e->angle = i * kEffectPi / 5;
    e->speed = 3;
    e->scale = 1;
  }
  Score += static_cast<int>(std::trunc(10 * Ch.slowGauge)) +
           static_cast<int>(std::trunc(10 * Ch.kikaGauge)) +
           static_cast<int>(std::trunc(100 * Ch.hp));
}

void StepStageClear() {
  int n = StageClear.counter;
  if (n % 10 == 0 && n <= 80) MakeBurst(n);
  if (n >= 90) {
    MakeFinalExplosion();
    StageClear.flag = 0;
  }
  StageClear.counter += 1;
}

void MakeSpellCircle(SpellCircleRecord& s) {
  if (EffectRecord* e = NewEffect(15, SignCircleImage, 1)) {
    e->alpha = 240;
    e->x = s.x;
    e->y = s.y;
    e->scale = 0.05;
  }
  if (s.sound >= 0 && s.sound < 100) SeFlag[s.sound] = 1;
  s = SpellCircleRecord{};
}

void MakeStageTitle() {
  EffectRecord* e = NewEffect(14, StageTitleHandle, 1);
  if (!e) return;
  e->x = 320;
  e->y = 200;
  e->scale = 1;
}

void Move(EffectRecord& e) {
  e.x += std::cos(e.angle) * e.speed;
  e.y += std::sin(e.angle) * e.speed;
}

// The rule of each kind, with d the new frame; true when the effect is over.
bool UpdateKind(EffectRecord& e, int d) {
  switch (e.kind) {
    case 0:
      e.scale += 0.1;
      if (d > 10) e.alpha -= 18;
      return d > 20;
    case 1:
      e.scale = 0.2 + 0.001 * d;
      e.alpha = 150 + PfRand(50);
      if (d % 3 == 0) e.angle = RandSpread(kEffectPi);
      if (d > 120) e.alpha += 4 * (120 - d);
      return d > 150;
    case 2:
      e.alpha -= 12;
      Move(e);
      return d > 12;
    case 3:
      e.alpha -= 18;
      e.scale += 0.03;
      Move(e);
      return d > 7;
    case 4:
      e.alpha -= 8;
      Move(e);
      return d > 14;
    case 5:
      if (d > 1) e.alpha -= 96;
      return d > 3;
    case 6:
      Move(e);
      e.y += 0.25 * d;
      e.speed -= 0.01;
      return d > 120 || e.y > 540;
    case 7:
      e.scale += 0.2;
      if (d > 8) e.alpha -= 24;
      return d > 16;
    case 8:
      e.alpha -= 6;
      e.speed *= 0.99;
      Move(e);
      return d > 30;
    case 9:
      e.alpha -= 6;
      e.scale += 0.06;
      return d > 30;
    case 10:
      e.alpha -= 6;
      e.scale += 0.05;
      return d > 30;
    case 11:
      e.alpha -= 6;
      e.speed *= 0.995;
      Move(e);
      return d > 30;
    case 12:
      e.alpha = static_cast<int>(std::trunc(1.2 * (300 - Boss.transFrames)));
      e.scale += 0.03;
      return d > 200;
    case 13:
      e.alpha = Boss.transFrames % 2 == 0
                    ? static_cast<int>(std::trunc(1.2 * (300 - Boss.transFrames)))
                    : 0;
      e.speed *= 0.995;
      Move(e);
      return d > 180;
    case 14:
      // Unseen for 90 frames, so the title rises once the white-out has mostly gone.
      if (d >= 91 && d <= 150) e.alpha = 255 * (d - 90) / 60;
      if (d > 180) e.alpha = 255 * (240 - d) / 60;
      return d > 240;
    case 15:
      e.alpha = 4 * (60 - d);
      e.scale += 0.03 * (60 - d) / 60 + 0.015;
      return d > 60;
    case 16:
      e.scale = 0.2 + 0.001 * d;
      e.alpha = 100 + PfRand(50);
      if (d > 120) e.alpha += 3 * (120 - d);
      return d > 150;
    case 17: {
      double s = std::fabs(std::sin(d * (0.1 + 0.0008 * d)));
      e.scale = 1.2 - 0.001 * d + 0.1 * s;
      e.alpha = 50 + static_cast<int>(std::trunc(20 * s));
      if (d > 120) e.alpha -= (d - 120) / 2;
      return d > 150;
    }
    default:
      return false;
  }
}

}  // namespace

void EffectStep() {
  for (ExplosionRecord& em : Explosion) {
    if (em.flag <= 0) continue;
    if (em.frame % 2 == 0) MakeExplosionPuff(em);
    if (em.frame > 6) em.flag = 0;
    em.frame += 1;
  }

  if (Ch.kikaEffect > 0) {
    MakeKika();
    Ch.kikaEffect = 0;
  }

  for (GrazeSparkRecord& g : GrazeSpark) {
    if (g.flag <= 0) continue;
    MakeGrazeSpark(g);
    g = GrazeSparkRecord{};
  }

  if (Boss.hitFlash == 3 && Boss.remaining > 0) MakeBarrierFlash(Boss.remaining);
  Boss.hitFlash -= 1;

  if (Boss.barrierBreak == 1) {
    for (int i = 0; i < kShatterPieces; ++i) MakeBarrierPiece(i, Boss.remaining);
    Boss.barrierBreak = 0;
  }

  if (PlayerHit.counter > 0) {
    MakePlayerDamage();
    PlayerHit.counter -= 1;
  }
  if (PlayerHit.counter >= 1) {
    for (int k = 0; k < 18; ++k) MakeDamageSpark();
    PlayerHit.counter -= 1;
  }

  if (ItemCollected.flag > 0) {
    MakeItemCollected();
    ItemCollected.flag = 0;
  }

  if (StageClear.flag > 0) StepStageClear();

  for (SpellCircleRecord& s : SpellCircle)
    if (s.flag > 0) MakeSpellCircle(s);

  if (GameTime == 2.0) MakeStageTitle();

  bool badKind = false;
  for (EffectRecord& e : Effect) {
    if (e.flag <= 0) continue;
    e.frame += 1;
    if (e.kind < 0 || e.kind >= kEffectKinds) {
      badKind = true;
      continue;
    }
    if (UpdateKind(e, e.frame)) e.flag = 0;
  }
  // One line a frame however many effects are broken, so the overlay stays readable.
  if (badKind) PfDebugPrint("Effect設定エラー\n");
}
