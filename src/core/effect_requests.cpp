/*
 * Leaves requests in fixed global stores for a later step to read. Explosions and graze sparks
 * take the first record whose flag is 0, while the other requests write to one set record that
 * they add to, overwrite or leave alone. Apart from the full clear nothing here lowers a flag, so
 * a record is free again only once its reader has brought the flag down.
 */
#include "core/effect_requests.h"

#include <algorithm>
#include <iterator>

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

void RequestExplosionAt(int colour, double x, double y) {
  for (EffectRequest& e : Explosion) {
    if (e.flag == 0) {
      e.flag = 1;
      // The record is reused, so the count must restart or the new explosion would begin partway
      // through its puffs.
      e.frame = 0;
      e.colour = colour;
      e.x = x;
      e.y = y;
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
  // Adding keeps hits countable: two hits before any is taken leave 4.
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
  // A second request before the first is served replaces its place and sound.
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
  // Under constant hits the flag runs 3, 2, 1, 0 and only then returns to 3.
  if (BarrierFlash.flag < 1) BarrierFlash.flag = 3;
}

void RequestBarrierShatter(double x, double y) {
  BarrierShatter.flag = 1;
  BarrierShatter.x = x;
  BarrierShatter.y = y;
}

void RequestStageTitle() { StageTitle.flag = 1; }

void ClearEffectRequests() {
  std::fill(std::begin(Explosion), std::end(Explosion), EffectRequest{});
  std::fill(std::begin(GrazeSpark), std::end(GrazeSpark), EffectRequest{});
  std::fill(std::begin(SpellCircle), std::end(SpellCircle), EffectRequest{});
  for (EffectRequest* r : {&PlayerHit, &ItemCollected, &StageClear, &KikaFlash, &BarrierFlash,
                           &BarrierShatter, &StageTitle})
    *r = EffectRequest{};
}
