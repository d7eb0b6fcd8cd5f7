// The effect pool, its request stores and the calls that fill them.
#include "effect/effect.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/assets.h"
#include "core/random.h"
#include "effect/effect_kinds.h"
#include "platform/platform.h"
#include "stage/enemy.h"
#include "stage/shot.h"

EffectRecord Effect[kEffectCount];
int EffectColour[kEffectColourRows][3];
double ShatterOffset[kShatterPieces][2];

ExplosionRecord Explosion[kExplosionCount];
GrazeSparkRecord GrazeSpark[kGrazeSparkCount];
SpellCircleRecord SpellCircle[kSpellCircleCount];
PlayerHitRecord PlayerHit;
ItemCollectedRecord ItemCollected;
StageClearRecord StageClear;

namespace {

constexpr int kColourCells = 13;  // of the sheets coloured by enemies and bullets

constexpr int kColourRows[kEffectColourRows][3] = {
    {255, 128, 128}, {255, 192, 128}, {255, 255, 128}, {192, 255, 128},
    {128, 255, 128}, {128, 255, 192}, {128, 255, 255}, {128, 192, 255},
    {128, 128, 255}, {192, 128, 255}, {255, 128, 255}, {255, 128, 192}};

constexpr double kShatter[kShatterPieces][2] = {
    {-76, -54}, {-74, -19}, {-79, 42}, {-25, 75}, {61, 67},  {82, -3},
    {53, -38},  {49, -85},  {-31, -73}, {-2, -12}, {-31, 22}, {26, 29}};

}  // namespace

int EffectSlot() {
  for (int i = 0; i < kEffectCount; ++i) {
    if (Effect[i].flag == 0) {
      Effect[i] = EffectRecord{};
      return i;
    }
  }
  return -1;
}

int ClampCell(int cell, int cells) {
  if (cell < 0) return 0;
  if (cell >= cells) return cells - 1;
  return cell;
}

int ColourCell(const int* sheet, int colour) {
  return colour >= 0 && colour < kColourCells ? sheet[colour] : kPfFail;
}

void ClearEffects() {
  std::fill(std::begin(Effect), std::end(Effect), EffectRecord{});
  std::fill(std::begin(Explosion), std::end(Explosion), ExplosionRecord{});
  std::fill(std::begin(GrazeSpark), std::end(GrazeSpark), GrazeSparkRecord{});
  std::fill(std::begin(SpellCircle), std::end(SpellCircle), SpellCircleRecord{});
  PlayerHit = PlayerHitRecord{};
  ItemCollected = ItemCollectedRecord{};
  StageClear = StageClearRecord{};
}

void FillEffectTables() {
  std::memcpy(EffectColour, kColourRows, sizeof EffectColour);
  std::memcpy(ShatterOffset, kShatter, sizeof ShatterOffset);
}

void RequestExplosion(int enemy) {
  if (enemy < 0 || enemy >= kEnCount) return;
  for (ExplosionRecord& e : Explosion) {
    if (e.flag == 0) {
      e.flag = 1;
      e.frame = 0;
      e.colour = En[enemy].colour;
      e.x = En[enemy].x;
      e.y = En[enemy].y;
      return;
    }
  }
}

void RequestGrazeSpark(double x, double y, double angle) {
  for (GrazeSparkRecord& g : GrazeSpark) {
    if (g.flag == 0) {
      g.flag = 1;
      g.x = x;
      g.y = y;
      g.angle = angle;
      return;
    }
  }
}

void RequestPlayerHit(int colour, double angle) {
  PlayerHit.counter += 2;
  PlayerHit.colour = colour;
  PlayerHit.angle = angle;
}

void RequestItemCollected(int colour, double x, double y) {
  if (ItemCollected.flag != 0) return;
  ItemCollected.flag = 1;
  ItemCollected.colour = colour;
  ItemCollected.x = x;
  ItemCollected.y = y;
}

void RequestSpellCircle(double x, double y, int sound) {
  SpellCircleRecord& s = SpellCircle[0];
  s.flag = 1;
  s.sound = sound;
  s.x = x;
  s.y = y;
}

void StartStageClear() {
  StageClear.flag = 1;
  StageClear.counter = 0;
}

void SpawnHitSpark(double x, double y, int colour) {
  int i = EffectSlot();
  if (i < 0) return;
  EffectRecord& e = Effect[i];
  e.flag = 1;
  e.kind = 3;
  e.image = ColourCell(HitEffectImage[0], colour);
  e.blend = 1;
  e.alpha = 160;
  e.colour = colour;
  e.x = x;
  e.y = y;
  e.angle = -kEffectPi / 2;
  e.speed = 4;
  e.scale = 0.8;
}

void SpawnHitSpray(int colour, double x, double y) {
  int i = EffectSlot();
  if (i < 0) return;
  EffectRecord& e = Effect[i];
  e.flag = 1;
  e.kind = 4;
  e.image = ColourCell(HitEffectImage[1], colour);
  e.blend = 1;
  e.alpha = 128;
  e.colour = colour;
  e.x = x;
  e.y = y;
  e.angle = kEffectPi / 2 + RandSpread(kEffectPi / 3);
  e.speed = (15 + PfRand(8)) * 0.3;
  e.scale = (24 + PfRand(12)) * 0.03;
}
