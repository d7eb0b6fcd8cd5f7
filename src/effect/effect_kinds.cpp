// The effect kinds, one row each: picture, creator and rule.
#include "effect/effect_kinds.h"

#include <cmath>

#include "boss/boss.h"
#include "core/assets.h"
#include "core/random.h"
#include "platform/platform.h"
#include "stage/shot.h"
#include "stage/stage.h"

namespace {

constexpr double kDegree = kPi / 180;

double RandomAngle() { return PfRand(10000) * 2 * kPi / 10000 - kPi; }

// One frame of flight: angle is in radians and speed in pixels a frame. A rule that changes speed
// before the call moves by the new speed in the same frame.
void Move(EffectRecord& e) {
  e.x += std::cos(e.angle) * e.speed;
  e.y += std::sin(e.angle) * e.speed;
}

// The alpha of the boss's final flash, falling as the boss's last transition runs.
int FinalAlpha() { return static_cast<int>(std::trunc(1.2 * (300 - Boss.transFrames))); }

// ---------------------------------------------------------------- pictures

int EnemyPuffPicture(const EffectRequest& r, int) { return ColourCell(EnemyExplosionImage, r.colour); }
int KikaBurstPicture(const EffectRequest&, int) { return KikaImage; }
int GrazeSparkPicture(const EffectRequest&, int) { return ChCenterImage[1]; }
int HitSparkPicture(const EffectRequest& r, int) { return ColourCell(HitEffectImage[0], r.colour); }
int HitSprayPicture(const EffectRequest& r, int) { return ColourCell(HitEffectImage[1], r.colour); }
int BarrierFlashPicture(const EffectRequest& r, int) { return BarrierImage[ClampCell(r.colour, 13)]; }
int BarrierPiecePicture(const EffectRequest&, int i) { return BarrierBreakImage[i]; }
int PlayerDamagePicture(const EffectRequest& r, int) { return ColourCell(DamageImage, r.colour); }
int DamageSparkPicture(const EffectRequest&, int) { return ChCenterImage[2]; }
int ItemCollectedPicture(const EffectRequest& r, int) { return ColourCell(RecoveryImage, r.colour); }
int BossFlashPicture(const EffectRequest&, int) { return BossExplosion1Image; }
int BossSparkPicture(const EffectRequest&, int) { return BossExplosion2Image[12]; }
int StageTitlePicture(const EffectRequest&, int) { return StageTitleHandle; }
int SpellCirclePicture(const EffectRequest&, int) { return SignCircleImage; }
int KikaCirclePicture(const EffectRequest&, int) { return Kika2Image; }
int ThousandEyePicture(const EffectRequest&, int) { return ThousandEyeImage; }

// ---------------------------------------------------------------- creators

void MakeEnemyPuff(EffectRecord& e, EffectRequest& r, int) {
  // Scale stays 0 from the cleared slot. EffectStep updates a new effect in the step that made it,
  // so the first picture drawn already has scale 0.1.
  e.alpha = 192;
  e.colour = r.colour;
  e.x = r.x;
  e.y = r.y;
  e.angle = RandomAngle();
}

void MakeKikaBurst(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 150;
  e.x = r.x;
  e.y = r.y;
  e.angle = RandomAngle();
}

void MakeGrazeSpark(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 128 + PfRand(32);
  e.colour = 1;
  e.x = r.x;
  e.y = r.y;
  e.angle = r.angle;
  e.speed = 6.5 + RandSpread(1);
  e.scale = 0.85 + RandSpread(0.05);
}

void MakeHitSpark(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 160;
  e.colour = r.colour;
  e.x = r.x;
  e.y = r.y;
  // Straight up the screen, as y grows downwards; the spray goes the other way, around +pi/2.
  e.angle = -kPi / 2;
  e.speed = 4;
  e.scale = 0.8;
}

void MakeHitSpray(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 128;
  e.colour = r.colour;
  e.x = r.x;
  e.y = r.y;
  e.angle = kPi / 2 + RandSpread(kPi / 3);
  e.speed = (15 + PfRand(8)) * 0.3;
  e.scale = (24 + PfRand(12)) * 0.03;
}

// colour is the barrier's cell: the attacks remaining less one.
void MakeBarrierFlash(EffectRecord& e, EffectRequest& r, int) {
  const int remaining = r.colour + 1;
  e.alpha = 255;
  e.colour = r.colour;
  e.x = r.x;
  e.y = r.y;
  e.angle = RandomAngle();
  // One attack remaining gives 0.5 and six give 1.0, so the size meets the fixed 1 used above six
  // without a jump.
  e.scale = remaining <= 6 ? (remaining + 4) / 10.0 : 1;
}

// colour is the attacks remaining, (x, y) the point the barrier broke at, i the piece.
void MakeBarrierPiece(EffectRecord& e, EffectRequest& r, int i) {
  // Grows with the attacks remaining, 0.44 for one and 1.0 for eight, where it meets the fixed
  // size; it scales the offsets and the pictures alike.
  double s = r.colour <= 8 ? 0.36 + 0.08 * r.colour : 1;
  double bx = r.x, by = r.y;
  e.alpha = 255;
  e.colour = r.colour;
  e.x = bx + s * ShatterOffset[i][0] + s * PfRand(200) / 50.0;
  e.y = by + s * ShatterOffset[i][1] + s * PfRand(200) / 50.0;
  // Needs the final position: the piece flies away from the break point through its own place,
  // give or take the spread.
  e.angle = std::atan2(e.y - by, e.x - bx) + RandSpread(10 * kDegree);
  e.speed = 1.2 + PfRand(1800) / 1000.0;
  e.scale = s;
}

void MakePlayerDamage(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 192;
  e.colour = r.colour;
  e.x = r.x;
  e.y = r.y;
  e.angle = r.angle;
}

// The sparks fly back the way the bullet came.
void MakeDamageSpark(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 120 + PfRand(60);
  e.colour = 2;
  e.x = r.x;
  e.y = r.y;
  e.angle = r.angle + kPi + RandSpread(kPi / 6);
  e.speed = (10 + PfRand(15)) * 0.3;
  e.scale = (24 + PfRand(10)) * 0.03;
}

// angle is the last hit's, which only turns the picture.
void MakeItemCollected(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 120 + PfRand(60);
  e.colour = r.colour;
  e.x = r.x;
  e.y = r.y;
  e.angle = r.angle + kPi + RandSpread(kPi / 6);
  e.scale = (18 + PfRand(10)) * 0.03;
}

// Burst i of the boss explosion lands around the boss, turning 200 degrees a burst;
// the request moves there so that the burst's sparks start from it.
void MakeBurstFlash(EffectRecord& e, EffectRequest& r, int i) {
  // Burst 0 is at 270 degrees, burst 1 at 470, which is 110, and burst 2 at 310. Before the
  // spread, the nine bursts take nine different directions, 40 degrees apart as a set, yet
  // successive ones land on nearly opposite sides.
  double t = i * 200 * kDegree + 270 * kDegree + RandSpread(10 * kDegree);
  double rho = 10 + PfRand(40);
  r.x += rho * std::cos(t);
  r.y += rho * std::sin(t);
  e.alpha = 200;
  e.x = r.x;
  e.y = r.y;
  e.scale = 0.05;
}

void MakeBurstSpark(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 200;
  e.x = r.x;
  e.y = r.y;
  e.angle = RandomAngle();
  e.speed = 3 + PfRand(200) / 100.0;
  e.scale = 1;
}

void MakeFinalFlash(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 240;
  e.x = r.x;
  e.y = r.y;
  e.scale = 0.05;
}

// Spark i of ten, spaced evenly around the boss.
void MakeFinalSpark(EffectRecord& e, EffectRequest& r, int i) {
  e.alpha = 240;
  e.x = r.x;
  e.y = r.y;
  // 36 degrees apart, so i = 0..9 fill the circle once.
  e.angle = i * kPi / 5;
  e.speed = 3;
  e.scale = 1;
}

void MakeStageTitle(EffectRecord& e, EffectRequest&, int) {
  // Alpha stays 0 from the cleared slot, which is what hides the title until its rule raises it on
  // frame 91.
  e.x = 320;
  e.y = 200;
  e.scale = 1;
}

void MakeSpellCircle(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 240;
  e.x = r.x;
  e.y = r.y;
  e.scale = 0.05;
}

void MakeKikaCircle(EffectRecord& e, EffectRequest& r, int) {
  e.alpha = 100;
  e.x = r.x;
  e.y = r.y;
}

void MakeThousandEye(EffectRecord& e, EffectRequest&, int) {
  e.alpha = 100;
  e.x = 320;
  e.y = 240;
}

// ---------------------------------------------------------------- rules

bool UpdateEnemyPuff(EffectRecord& e, int d) {
  // Alpha holds through frame 10, then loses 18 a frame: 12 is left on frame 20, and frame 21 ends
  // the puff. An effect whose rule returns true is not drawn again.
  e.scale += 0.1;
  if (d > 10) e.alpha -= 18;
  return d > 20;
}

bool UpdateKikaBurst(EffectRecord& e, int d) {
  e.scale = 0.2 + 0.001 * d;
  e.alpha = 150 + PfRand(50);
  if (d % 3 == 0) e.angle = RandSpread(kPi);
  // Alpha was set afresh above, so this cut does not pile up: it is 4 on frame 121 and 120 on
  // frame 150.
  if (d > 120) e.alpha += 4 * (120 - d);
  return d > 150;
}

bool UpdateGrazeSpark(EffectRecord& e, int d) {
  e.alpha -= 12;
  Move(e);
  return d > 12;
}

bool UpdateHitSpark(EffectRecord& e, int d) {
  e.alpha -= 18;
  e.scale += 0.03;
  Move(e);
  return d > 7;
}

bool UpdateHitSpray(EffectRecord& e, int d) {
  e.alpha -= 8;
  Move(e);
  return d > 14;
}

bool UpdateBarrierFlash(EffectRecord& e, int d) {
  if (d > 1) e.alpha -= 96;
  return d > 3;
}

bool UpdateBarrierPiece(EffectRecord& e, int d) {
  Move(e);
  // A fall that quickens by a quarter pixel each frame: d serves as the fall speed, adding 0.25 on
  // frame 1 and 5 pixels on frame 20.
  e.y += 0.25 * d;
  // The slowest piece starts at 1.2 and would reach 0 only after 120 frames, so within its life no
  // speed turns negative and sends a piece backwards.
  e.speed -= 0.01;
  return d > 120 || e.y > 540;
}

bool UpdatePlayerDamage(EffectRecord& e, int d) {
  // Scale starts at 0 and reaches 3.2 on frame 16, the same frame on which 8 steps of 24 have used
  // up the 192 of alpha.
  e.scale += 0.2;
  if (d > 8) e.alpha -= 24;
  return d > 16;
}

bool UpdateDamageSpark(EffectRecord& e, int d) {
  // A spark made with alpha 120 is down to 0 by frame 20 yet keeps its slot to the end; one made
  // with 180 lasts to frame 30.
  e.alpha -= 6;
  e.speed *= 0.99;
  Move(e);
  return d > 30;
}

bool UpdateItemCollected(EffectRecord& e, int d) {
  e.alpha -= 6;
  e.scale += 0.06;
  return d > 30;
}

bool UpdateBurstFlash(EffectRecord& e, int d) {
  e.alpha -= 6;
  e.scale += 0.05;
  return d > 30;
}

bool UpdateBurstSpark(EffectRecord& e, int d) {
  e.alpha -= 6;
  e.speed *= 0.995;
  Move(e);
  return d > 30;
}

bool UpdateFinalFlash(EffectRecord& e, int d) {
  // Follows the boss's transition and not d: 240 at 100 transition frames, 0 at 300. If the
  // transition count stood still, the flash would keep its brightness until frame 201 removed it.
  e.alpha = FinalAlpha();
  e.scale += 0.03;
  return d > 200;
}

bool UpdateFinalSpark(EffectRecord& e, int d) {
  // Shown only on even transition frames, which makes the sparks flicker against the steady flash.
  e.alpha = Boss.transFrames % 2 == 0 ? FinalAlpha() : 0;
  e.speed *= 0.995;
  Move(e);
  return d > 180;
}

// Unseen for 90 frames, so the title rises once the white-out has mostly gone.
bool UpdateStageTitle(EffectRecord& e, int d) {
  // Multiplied before the integer division, since (d - 90) / 60 alone would be 0 until frame 150.
  // Frame 91 gives 4 and frame 150 gives 255, which holds through frame 180.
  if (d >= 91 && d <= 150) e.alpha = 255 * (d - 90) / 60;
  if (d > 180) e.alpha = 255 * (240 - d) / 60;
  return d > 240;
}

bool UpdateSpellCircle(EffectRecord& e, int d) {
  e.alpha = 4 * (60 - d);
  // Growth slows as the circle fades, from 0.0445 on frame 1 to 0.015 on frame 60.
  e.scale += 0.03 * (60 - d) / 60 + 0.015;
  return d > 60;
}

bool UpdateKikaCircle(EffectRecord& e, int d) {
  e.scale = 0.2 + 0.001 * d;
  e.alpha = 100 + PfRand(50);
  if (d > 120) e.alpha += 3 * (120 - d);
  return d > 150;
}

bool UpdateThousandEye(EffectRecord& e, int d) {
  // The factor on d grows with d, so the beat quickens; fabs folds each half wave upwards, keeping
  // s within 0..1.
  double s = std::fabs(std::sin(d * (0.1 + 0.0008 * d)));
  e.scale = 1.2 - 0.001 * d + 0.1 * s;
  e.alpha = 50 + static_cast<int>(std::trunc(20 * s));
  if (d > 120) e.alpha -= (d - 120) / 2;
  return d > 150;
}

}  // namespace

// Listed in the order of the kinds, which the check below holds them to.
constexpr EffectKindRecord EffectKind[kEffectKinds] = {
    {kEffectEnemyPuff, EnemyPuffPicture, kEffectAdditive, MakeEnemyPuff, UpdateEnemyPuff},
    {kEffectKikaBurst, KikaBurstPicture, kEffectAdditive, MakeKikaBurst, UpdateKikaBurst},
    {kEffectGrazeSpark, GrazeSparkPicture, kEffectAdditive, MakeGrazeSpark, UpdateGrazeSpark},
    {kEffectHitSpark, HitSparkPicture, kEffectAdditive, MakeHitSpark, UpdateHitSpark},
    {kEffectHitSpray, HitSprayPicture, kEffectAdditive, MakeHitSpray, UpdateHitSpray},
    {kEffectBarrierFlash, BarrierFlashPicture, kEffectAdditive, MakeBarrierFlash, UpdateBarrierFlash},
    {kEffectBarrierPiece, BarrierPiecePicture, kEffectTinted, MakeBarrierPiece, UpdateBarrierPiece},
    {kEffectPlayerDamage, PlayerDamagePicture, kEffectAdditive, MakePlayerDamage, UpdatePlayerDamage},
    {kEffectDamageSpark, DamageSparkPicture, kEffectAdditive, MakeDamageSpark, UpdateDamageSpark},
    {kEffectItemCollected, ItemCollectedPicture, kEffectAdditive, MakeItemCollected, UpdateItemCollected},
    {kEffectBurstFlash, BossFlashPicture, kEffectAdditive, MakeBurstFlash, UpdateBurstFlash},
    {kEffectBurstSpark, BossSparkPicture, kEffectAdditive, MakeBurstSpark, UpdateBurstSpark},
    {kEffectFinalFlash, BossFlashPicture, kEffectAdditive, MakeFinalFlash, UpdateFinalFlash},
    {kEffectFinalSpark, BossSparkPicture, kEffectAdditive, MakeFinalSpark, UpdateFinalSpark},
    {kEffectStageTitle, StageTitlePicture, kEffectAdditive, MakeStageTitle, UpdateStageTitle},
    {kEffectSpellCircle, SpellCirclePicture, kEffectAdditive, MakeSpellCircle, UpdateSpellCircle},
    {kEffectKikaCircle, KikaCirclePicture, kEffectAdditive, MakeKikaCircle, UpdateKikaCircle},
    {kEffectThousandEye, ThousandEyePicture, kEffectAdditive, MakeThousandEye, UpdateThousandEye},
};

namespace {

// A row left out or out of place would leave a kind with another's rule.
constexpr bool RowsInKindOrder() {
  // Runs at compile time. A row missing at the end is zero-filled, so its kind reads 0 and its
  // creator is null, and either test catches it.
  for (int k = 0; k < kEffectKinds; ++k)
    if (EffectKind[k].kind != k || EffectKind[k].make == nullptr) return false;
  return true;
}
static_assert(RowsInKindOrder(), "one row per effect kind, in the order of the kinds");

}  // namespace
