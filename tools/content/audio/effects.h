// The sound effects, synthesised from oscillators, noise, envelopes and filters.
#pragma once

#include <string>
#include <vector>

namespace audio {

struct EffectDef {
  int index;          // sound-effect index; the file name starts with it
  std::string file;   // under dat/se/
};

const std::vector<EffectDef>& EffectList();

// Mono samples of effect `index`, -1..1, starting at once and ending silent.
std::vector<double> RenderEffect(int index);

}  // namespace audio
