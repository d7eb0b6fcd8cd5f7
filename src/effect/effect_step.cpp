// The effect step: pending requests into effects, then every live effect's rule.
//
// The stores are served in a fixed order, and that order is the order in which the
// effects take their slots and draw their random numbers: it is part of every later
// random event of a play and of every picture, and must not change.
#include "boss/boss.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "effect/effect_kinds.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

constexpr int kDamageSparks = 18;
constexpr int kBurstSparks = 3;
constexpr int kFinalSparks = 10;
constexpr int kBursts = 9;             // on the explosion's frames 0, 10, ..., 80
constexpr int kExplosionFrames = 90;   // the final flash

void ServeExplosion(EffectRequest& em) {
  if (em.flag <= 0) return;
  if (em.frame % 2 == 0) NewEffect(kEffectEnemyPuff, em);
  if (em.frame > 6) em.flag = 0;
  em.frame += 1;
}

void ServeKikaFlash(EffectRequest& k) {
  if (k.flag <= 0) return;
  EffectRequest at{.x = Ch.x, .y = Ch.y};
  NewEffect(kEffectKikaBurst, at);
  NewEffect(kEffectKikaCircle, at);
  NewEffect(kEffectThousandEye, at);
  k.flag = 0;
}

void ServeGrazeSpark(EffectRequest& g) {
  if (g.flag <= 0) return;
  NewEffect(kEffectGrazeSpark, g);
  g = EffectRequest{};
}

void ServeBarrierFlash(EffectRequest& f) {
  if (f.flag == 3 && Boss.remaining > 0) {
    EffectRequest at{.colour = Boss.remaining - 1, .x = Boss.x, .y = Boss.y};
    NewEffect(kEffectBarrierFlash, at);
  }
  f.flag -= 1;
}

void ServeBarrierShatter(EffectRequest& s) {
  if (s.flag != 1) return;
  EffectRequest at{.colour = Boss.remaining, .x = s.x, .y = s.y};
  for (int i = 0; i < kShatterPieces; ++i) NewEffect(kEffectBarrierPiece, at, i);
  s.flag = 0;
}

void ServePlayerHit(EffectRequest& h) {
  EffectRequest at{.colour = h.colour, .x = Ch.x, .y = Ch.y, .angle = h.angle};
  if (h.flag > 0) {
    NewEffect(kEffectPlayerDamage, at);
    h.flag -= 1;
  }
  if (h.flag >= 1) {
    for (int k = 0; k < kDamageSparks; ++k) NewEffect(kEffectDamageSpark, at);
    h.flag -= 1;
  }
}

void ServeItemCollected(EffectRequest& item) {
  if (item.flag <= 0) return;
  EffectRequest at = item;
  at.angle = PlayerHit.angle;
  NewEffect(kEffectItemCollected, at);
  item.flag = 0;
}

// A burst every ten frames, each with its own sound, then the final flash.
void ServeStageClear(EffectRequest& c) {
  if (c.flag <= 0) return;
  const int n = c.frame;
  if (n % 10 == 0 && n / 10 < kBursts) {
    EffectRequest at{.x = Boss.x, .y = Boss.y};
    NewEffect(kEffectBurstFlash, at, n / 10);
    SeFlag[kSeBossBurst + n / 10] = 1;
    for (int k = 0; k < kBurstSparks; ++k) NewEffect(kEffectBurstSpark, at);
  }
  if (n >= kExplosionFrames) {
    EffectRequest at{.x = Boss.x, .y = Boss.y};
    NewEffect(kEffectFinalFlash, at);
    SeFlag[kSeBossExplosion] = 1;
    for (int i = 0; i < kFinalSparks; ++i) NewEffect(kEffectFinalSpark, at, i);
    c.flag = 0;
  }
  c.frame += 1;
}

void ServeSpellCircle(EffectRequest& s) {
  if (s.flag <= 0) return;
  NewEffect(kEffectSpellCircle, s);
  if (s.sound >= 0 && s.sound < 100) SeFlag[s.sound] = 1;
  s = EffectRequest{};
}

void ServeStageTitle(EffectRequest& t) {
  if (t.flag <= 0) return;
  NewEffect(kEffectStageTitle, t);
  t.flag = 0;
}

struct RequestStore {
  EffectRequest* requests;
  int count;
  void (*serve)(EffectRequest& r);
};

const RequestStore kStores[] = {
    {Explosion, kExplosionCount, ServeExplosion},
    {&KikaFlash, 1, ServeKikaFlash},
    {GrazeSpark, kGrazeSparkCount, ServeGrazeSpark},
    {&BarrierFlash, 1, ServeBarrierFlash},
    {&BarrierShatter, 1, ServeBarrierShatter},
    {&PlayerHit, 1, ServePlayerHit},
    {&ItemCollected, 1, ServeItemCollected},
    {&StageClear, 1, ServeStageClear},
    {SpellCircle, kSpellCircleCount, ServeSpellCircle},
    {&StageTitle, 1, ServeStageTitle},
};

}  // namespace

bool EffectStep() {
  const bool exploding = StageClear.flag > 0;
  for (const RequestStore& s : kStores)
    for (int i = 0; i < s.count; ++i) s.serve(s.requests[i]);

  bool badKind = false;
  for (EffectRecord& e : Effect) {
    if (e.flag <= 0) continue;
    e.frame += 1;
    if (e.kind < 0 || e.kind >= kEffectKinds) {
      badKind = true;
      continue;
    }
    if (EffectKind[e.kind].update(e, e.frame)) e.flag = 0;
  }
  // One line a frame however many effects are broken, so the overlay stays readable.
  if (badKind) PfDebugPrint("Effect設定エラー\n");
  // Only the final flash clears the explosion's flag.
  return exploding && StageClear.flag == 0;
}
