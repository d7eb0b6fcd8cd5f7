// Short-lived visual effects. Play never creates an effect directly, but for the two
// sparks of a shot's hit: it leaves a request in one of the stores below, and once
// per play frame EffectStep turns the pending requests into effects and then
// advances every live one.
#pragma once

#include <cstdint>

#include "core/effect_requests.h"

// The effect kinds. The numbers are the kinds' own for good: the reports count the
// live effects by them (effects.0 .. effects.17).
enum EffectKindId : int32_t {
  kEffectEnemyPuff = 0,       // a destroyed enemy's explosion, four puffs
  kEffectKikaBurst = 1,       // the kika's burst at the player
  kEffectGrazeSpark = 2,
  kEffectHitSpark = 3,        // a player shot's hit
  kEffectHitSpray = 4,
  kEffectBarrierFlash = 5,    // the boss's barrier lights up when hit
  kEffectBarrierPiece = 6,    // the shattered barrier, one piece each
  kEffectPlayerDamage = 7,
  kEffectDamageSpark = 8,
  kEffectItemCollected = 9,
  kEffectBurstFlash = 10,     // a burst of the boss explosion
  kEffectBurstSpark = 11,
  kEffectFinalFlash = 12,     // the end of the boss explosion
  kEffectFinalSpark = 13,
  kEffectStageTitle = 14,
  kEffectSpellCircle = 15,    // a boss attack begins
  kEffectKikaCircle = 16,     // the kika's circle at the player
  kEffectThousandEye = 17,    // the kika's eyes over the whole field
  kEffectKinds
};

struct EffectRecord {
  int32_t flag;    // > 0 while the slot is in use
  int32_t frame;   // frames lived; 1 during the first update
  int32_t colour;  // tint row (blend 2) and the cell number of sheet images
  int32_t kind;    // an EffectKindId
  int32_t image;
  int32_t blend;   // an EffectBlend
  int32_t alpha;   // may leave 0..255; the platform clamps it
  double x, y;
  double speed;
  double scale;
  double angle;
};
enum EffectBlend : int32_t {
  kEffectAdditive = 1,
  kEffectTinted = 2,  // additive, tinted by EffectColour[colour], drawn unrotated
};
constexpr int kEffectCount = 600;
extern EffectRecord Effect[kEffectCount];

// Tint rows of blend 2 (r, g, b) and the pieces of a shattered barrier (x, y at
// scale 1), filled at start-up by FillEffectTables.
constexpr int kEffectColourRows = 12;
extern int EffectColour[kEffectColourRows][3];
constexpr int kShatterPieces = 12;
extern double ShatterOffset[kShatterPieces][2];

// ---------------------------------------------------------------- requests

// The request stores and most requests are in core/effect_requests.h. These two need
// the enemies or create effects at once.
// Enemy `enemy` (an index of En) was destroyed. Dropped when all emitters are busy.
void RequestExplosion(int enemy);
// The two effects of a player shot's hit, created at once (not requests).
void SpawnHitSpark(double x, double y, int colour);
void SpawnHitSpray(int colour, double x, double y);

// ---------------------------------------------------------------- the pool

// First free slot in pool order, cleared to zeros, or -1 when all are in use.
int EffectSlot();
// Empties the pool and every request store (stage start, and leaving a play).
void ClearEffects();
// The tint rows and the shatter offsets (start-up table builder).
void FillEffectTables();

// Once per play frame: requests into effects, then every live effect's own rule.
// True in the step in which the boss explosion ends: the play frame pays the
// stage-clear bonus then.
bool EffectStep();
// Draws the live effects onto the play field (called by the frame drawing).
void DrawEffects();
