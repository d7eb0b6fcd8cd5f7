// Short-lived visual effects. Play never creates an effect directly, but for the two
// sparks of a shot's hit: it leaves a request in one of the stores below, and once
// per play frame EffectStep turns the pending requests into effects and then
// advances every live one.
#pragma once

#include <cstdint>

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

// ---------------------------------------------------------------- request stores

// Every request has this one shape; each store says which fields it uses. A request
// is pending while its flag is > 0.
struct EffectRequest {
  int32_t flag = 0;
  int32_t frame = 0;   // frames it has been served (an explosion, the boss explosion)
  int32_t colour = 0;  // the colour of the enemy, bullet or item; for the barrier the
                       // step puts its cell (flash) or the attacks remaining (pieces)
  int32_t sound = 0;   // SeFlag index to request with the effect, -1 none
  double x = 0, y = 0;
  double angle = 0;
};

// An enemy's explosion: four puffs, on the emitter's frames 0, 2, 4 and 6 (flag, frame,
// colour, x, y).
constexpr int kExplosionCount = 30;
extern EffectRequest Explosion[kExplosionCount];
// Graze sparks flying along angle from x, y.
constexpr int kGrazeSparkCount = 300;
extern EffectRequest GrazeSpark[kGrazeSparkCount];
// Spell circles at x, y with their sound.
constexpr int kSpellCircleCount = 2;
extern EffectRequest SpellCircle[kSpellCircleCount];
// Each hit adds 2 to flag: the damage flash takes one, its sparks the other. colour
// and angle are those of the last bullet that hit.
extern EffectRequest PlayerHit;
// The first recovery item picked up since the last pick-up effect (colour, x, y).
extern EffectRequest ItemCollected;
// The boss's explosion after its last attack; frame counts from its start.
extern EffectRequest StageClear;
// The kika started: its three effects, where the player is when they are made.
extern EffectRequest KikaFlash;
// The barrier flash of a hit on the boss: flag is 3 in the frame of the hit and runs
// down by one every frame, and a hit asks for a new flash only once it is below 1.
extern EffectRequest BarrierFlash;
// An attack ended with attacks remaining: the barrier shatters at x, y (kept after it
// is served).
extern EffectRequest BarrierShatter;
// A stage starts: its title, on the first frame of play.
extern EffectRequest StageTitle;

// ---------------------------------------------------------------- requests

// Enemy `enemy` (an index of En) was destroyed. Dropped when all emitters are busy.
void RequestExplosion(int enemy);
// A graze spark at (x, y) flying along angle. Dropped when all requests are pending.
void RequestGrazeSpark(double x, double y, double angle);
// The two effects of a player shot's hit, created at once (not requests).
void SpawnHitSpark(double x, double y, int colour);
void SpawnHitSpray(int colour, double x, double y);
// A bullet of `colour` flying along `angle` hit the player.
void RequestPlayerHit(int colour, double angle);
// A recovery item was picked up; only the first one until EffectStep consumes it counts.
void RequestItemCollected(int colour, double x, double y);
// A spell circle at (x, y) with sound `sound` (-1 none): fills the first request.
void RequestSpellCircle(double x, double y, int sound);
// The last attack is over: the boss explosion starts from its first frame.
void RequestStageClear();
// The kika was triggered.
void RequestKikaFlash();
// A player shot hit the boss.
void RequestBarrierFlash();
// An attack ended with attacks remaining, the boss at (x, y).
void RequestBarrierShatter(double x, double y);
// The stage was started (after ClearEffects).
void RequestStageTitle();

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
