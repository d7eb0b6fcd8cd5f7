// The effect pool and the calls that create effects at once.
#include "effect/effect.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/assets.h"
#include "core/random.h"
#include "effect/effect_kinds.h"
#include "platform/platform.h"
#include "stage/enemy.h"

EffectRecord Effect[kEffectCount];
int EffectColour[kEffectColourRows][3];
double ShatterOffset[kShatterPieces][2];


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

// Flag 0 alone marks a slot as free, so the caller must raise the flag before asking again, or the
// same slot is handed out twice.
int EffectSlot() {
  for (int i = 0; i < kEffectCount; ++i) {
    if (Effect[i].flag == 0) {
      Effect[i] = EffectRecord{};
      return i;
    }
  }
  return -1;
}

// Creators set only the fields they need: the slot arrives zeroed, so an unset scale, angle or
// speed starts at 0. The picture is chosen before the creator runs, from the request as it stood,
// and kind is kept so that EffectStep can find the rule.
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

// Valid colours are 0..12. Unlike ClampCell, this does not move an outside colour to the nearest
// cell: 13 gives kPfFail, which DrawEffects skips.
int ColourCell(const int* sheet, int colour) {
  return colour >= 0 && colour < kColourCells ? sheet[colour] : kPfFail;
}

void ClearEffects() {
  std::fill(std::begin(Effect), std::end(Effect), EffectRecord{});
  ClearEffectRequests();
}

void FillEffectTables() {
  std::memcpy(EffectColour, kColourRows, sizeof EffectColour);
  std::memcpy(ShatterOffset, kShatter, sizeof ShatterOffset);
}

void RequestExplosion(int enemy) {
  if (enemy < 0 || enemy >= kEnCount) return;
  RequestExplosionAt(En[enemy].colour, En[enemy].x, En[enemy].y);
}

void SpawnHitSpark(double x, double y, int colour) {
  EffectRequest at{.colour = colour, .x = x, .y = y};
  NewEffect(kEffectHitSpark, at);
}

// The colour comes first here but last in SpawnHitSpark; swapped arguments would still compile, as
// int and double convert into each other.
void SpawnHitSpray(int colour, double x, double y) {
  EffectRequest at{.colour = colour, .x = x, .y = y};
  NewEffect(kEffectHitSpray, at);
}
