// What play asks of the effects: a request left in one of these stores, which the
// effect step turns into effects once per play frame. The stores sit below every
// subsystem so that the boss, the specials and the hits can ask for an effect
// without reaching up to the effects that serve them.
#pragma once

#include <cstdint>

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

// A destroyed enemy's explosion at (x, y) in its colour. Dropped when all emitters
// are busy. (RequestExplosion, effect/effect.h, takes the enemy.)
void RequestExplosionAt(int colour, double x, double y);
// A graze spark at (x, y) flying along angle. Dropped when all requests are pending.
void RequestGrazeSpark(double x, double y, double angle);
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
// Every store back to nothing pending.
void ClearEffectRequests();
