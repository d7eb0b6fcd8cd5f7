#include <cstdio>
#include <thread>
#include <vector>

#include "audio/ogg_writer.h"
#include "audio/tracks.h"
#include "content.h"

// Each track renders on its own thread; a track's samples depend only on its note
// data, so the files are the same however the threads are scheduled.
bool WriteMusic(const std::string& outDir) {
  const std::vector<audio::Track> tracks = audio::AllTracks();
  std::vector<char> ok(tracks.size(), 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < tracks.size(); ++i) {
    workers.emplace_back([&, i] {
      std::vector<float> pcm = audio::RenderTrack(tracks[i]);
      ok[i] = audio::WriteOgg(outDir + "/" + tracks[i].file, pcm, 2, audio::kRate, 0.45f) ? 1 : 0;
    });
  }
  for (std::thread& w : workers) w.join();
  bool all = true;
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (!ok[i]) {
      std::fprintf(stderr, "orvelle-content: cannot write %s\n", tracks[i].file.c_str());
      all = false;
    }
  }
  return all;
}
