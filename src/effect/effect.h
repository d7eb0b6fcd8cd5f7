// Short-lived visual effects. Play never creates an effect directly: it leaves a
// request in one of the stores below, and once per play frame EffectStep turns the
// pending requests into effects and then advances every live one.
#pragma once

#include <cstdint>

struct EffectRecord {
  int32_t flag;    // > 0 while the slot is in use
  int32_t frame;   // frames lived; 1 during the first update
  int32_t colour;  // tint row (blend 2) and the cell number of sheet images
  int32_t kind;    // 0..17
  int32_t image;
  int32_t blend;   // 1 additive; 2 additive, tinted by EffectColour[colour], unrotated
  int32_t alpha;   // may leave 0..255; the platform clamps it
  double x, y;
  double speed;
  double scale;
  double angle;
};
constexpr int kEffectCount = 600;
constexpr int kEffectKinds = 18;
extern EffectRecord Effect[kEffectCount];

// Tint rows of blend 2 (r, g, b) and the pieces of a shattered barrier (x, y at
// scale 1), filled at start-up by FillEffectTables.
constexpr int kEffectColourRows = 12;
extern int EffectColour[kEffectColourRows][3];
constexpr int kShatterPieces = 12;
extern double ShatterOffset[kShatterPieces][2];

// ---------------------------------------------------------------- request stores

// An enemy's explosion: four puffs, on the emitter's frames 0, 2, 4 and 6.
struct ExplosionRecord {
  int32_t flag;
  int32_t frame;
  int32_t colour;
  double x, y;
};
constexpr int kExplosionCount = 30;
extern ExplosionRecord Explosion[kExplosionCount];

struct GrazeSparkRecord {
  int32_t flag;
  double x, y;
  double angle;
};
constexpr int kGrazeSparkCount = 300;
extern GrazeSparkRecord GrazeSpark[kGrazeSparkCount];

struct SpellCircleRecord {
  int32_t flag;
  int32_t sound;  // SeFlag index requested with the circle, -1 none
  double x, y;
};
constexpr int kSpellCircleCount = 2;
extern SpellCircleRecord SpellCircle[kSpellCircleCount];

// Each hit adds 2 to counter: the damage flash takes one, its sparks the other.
// colour and angle are those of the last bullet that hit.
struct PlayerHitRecord {
  int32_t counter;
  int32_t colour;
  double angle;
};
extern PlayerHitRecord PlayerHit;

// The first recovery item picked up since the last pick-up effect.
struct ItemCollectedRecord {
  int32_t flag;
  int32_t colour;
  double x, y;
};
extern ItemCollectedRecord ItemCollected;

// The boss's explosion after its last attack; its end adds the stage-clear bonus.
struct StageClearRecord {
  int32_t flag;
  int32_t counter;  // frames since the explosion began
};
extern StageClearRecord StageClear;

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
void StartStageClear();

// ---------------------------------------------------------------- the pool

// First free slot in pool order, cleared to zeros, or -1 when all are in use.
int EffectSlot();
// Empties the pool and every request store (stage start, and leaving a play).
void ClearEffects();
// The tint rows and the shatter offsets (start-up table builder).
void FillEffectTables();

// Once per play frame: requests into effects, then every live effect's own rule.
void EffectStep();
// Draws the live effects onto the play field (called by the frame drawing).
void DrawEffects();
