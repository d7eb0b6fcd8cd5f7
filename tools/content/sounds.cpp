#include <cstdio>
#include <thread>
#include <vector>

#include "audio/effects.h"
#include "audio/ogg_writer.h"
#include "content.h"

// Effects are stereo at the mixer's rate, so they play without conversion. Two
// workers take alternate effects; each file depends only on its own index.
bool WriteSounds(const std::string& outDir) {
  const std::vector<audio::EffectDef>& list = audio::EffectList();
  std::vector<char> ok(list.size(), 0);
  auto work = [&](size_t first) {
    for (size_t i = first; i < list.size(); i += 2) {
      std::vector<double> mono = audio::RenderEffect(list[i].index);
      std::vector<float> pcm(mono.size() * 2);
      for (size_t k = 0; k < mono.size(); ++k) pcm[2 * k] = pcm[2 * k + 1] = static_cast<float>(mono[k]);
      ok[i] = audio::WriteOgg(outDir + "/" + list[i].file, pcm, 2, 44100, 0.5f) ? 1 : 0;
    }
  };
  std::thread other(work, 1);
  work(0);
  other.join();
  bool all = true;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!ok[i]) {
      std::fprintf(stderr, "orvelle-content: cannot write %s\n", list[i].file.c_str());
      all = false;
    }
  }
  return all;
}
