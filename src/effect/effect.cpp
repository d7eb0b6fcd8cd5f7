// The effect pool, its request stores and the calls that fill them.
#include "effect/effect.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "effect/effect_kinds.h"
#include "platform/platform.h"
#include "stage/enemy.h"

EffectRecord Effect[kEffectCount];
int EffectColour[kEffectColourRows][3];
double ShatterOffset[kShatterPieces][2];

EffectRequest Explosion[kExplosionCount];
EffectRequest GrazeSpark[kGrazeSparkCount];
EffectRequest SpellCircle[kSpellCircleCount];
EffectRequest PlayerHit;
EffectRequest ItemCollected;
EffectRequest StageClear;
EffectRequest KikaFlash;
EffectRequest BarrierFlash;
EffectRequest BarrierShatter;
EffectRequest StageTitle;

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

EffectRecord* NewEffect(EffectKindId kind, EffectRequest& r, int i) {
  const int slot = EffectSlot();
  if (slot < 0) return nullptr;
  const EffectKindRecord& k = EffectKind[kind];
  EffectRecord& e = Effect[slot];
  e.flag = 1;
  e.kind = kind;
  e.image = k.picture(r, i);
  e.blend = k.blend;
  k.make(e, r, i);
  return &e;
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
  std::fill(std::begin(Explosion), std::end(Explosion), EffectRequest{});
  std::fill(std::begin(GrazeSpark), std::end(GrazeSpark), EffectRequest{});
  std::fill(std::begin(SpellCircle), std::end(SpellCircle), EffectRequest{});
  for (EffectRequest* r : {&PlayerHit, &ItemCollected, &StageClear, &KikaFlash, &BarrierFlash,
                           &BarrierShatter, &StageTitle})
    *r = EffectRequest{};
}

void FillEffectTables() {
  std::memcpy(EffectColour, kColourRows, sizeof EffectColour);
  std::memcpy(ShatterOffset, kShatter, sizeof ShatterOffset);
}

void RequestExplosion(int enemy) {
  if (enemy < 0 || enemy >= kEnCount) return;
  for (EffectRequest& e : Explosion) {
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
  for (EffectRequest& g : GrazeSpark) {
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
  PlayerHit.flag += 2;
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
  EffectRequest& s = SpellCircle[0];
  s.flag = 1;
  s.sound = sound;
  s.x = x;
  s.y = y;
}

void RequestStageClear() {
  StageClear.flag = 1;
  StageClear.frame = 0;
}

void RequestKikaFlash() { KikaFlash.flag = 1; }

void RequestBarrierFlash() {
  if (BarrierFlash.flag < 1) BarrierFlash.flag = 3;
}

void RequestBarrierShatter(double x, double y) {
  BarrierShatter.flag = 1;
  BarrierShatter.x = x;
  BarrierShatter.y = y;
}

void RequestStageTitle() { StageTitle.flag = 1; }

void SpawnHitSpark(double x, double y, int colour) {
  EffectRequest at{.colour = colour, .x = x, .y = y};
  NewEffect(kEffectHitSpark, at);
}

void SpawnHitSpray(int colour, double x, double y) {
  EffectRequest at{.colour = colour, .x = x, .y = y};
  NewEffect(kEffectHitSpray, at);
}
