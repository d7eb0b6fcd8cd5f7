/*
 * Counts the live effects in total and per kind, and adds the stage-clear flag and counter.
 */
#include <string>
#include <vector>

#include "effect/effect.h"
#include "report.h"

// Flat scalars, so that the per-frame trace follows the effects too.
void ReportEffect(JsonObject& out) {
  int alive = 0;
  int byKind[kEffectKinds] = {};
  for (const EffectRecord& e : Effect) {
    if (e.flag <= 0) continue;
    ++alive;
    // An effect with a kind outside the table still counts in effectsAlive, so the per-kind counts
    // may add up to less.
    if (e.kind >= 0 && e.kind < kEffectKinds) ++byKind[e.kind];
  }
  out.Set("effectsAlive", alive);
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kEffectKinds; ++i) k.push_back("effects." + std::to_string(i));
    return k;
  }();
  for (int k = 0; k < kEffectKinds; ++k) out.Set(keys[static_cast<size_t>(k)], byKind[k]);
  out.Set("stageClear.flag", StageClear.flag);
  out.Set("stageClear.counter", StageClear.frame);
}
