// Decoding the game's Ogg Vorbis files for the content tests.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <string>
#include <vector>

// Reads a whole Ogg Vorbis file into memory as one mono track, with helpers to locate a game file
// and measure its loudest sample. Callers must check ok before using the samples, since a decoding
// error can leave part of them behind.
struct DecodedAudio {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<float> mono;  // average of the channels, -1..1
};

inline DecodedAudio DecodeOgg(const std::string& path) {
  DecodedAudio out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  vorbis_info* vi = ov_info(&vf, -1);
  out.channels = vi->channels;
  out.rate = vi->rate;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return out;
    }
    // Zero means the end of the stream, the only way to reach ok.
    if (n == 0) break;
    for (long i = 0; i < n; ++i) {
      float s = 0;
      for (int c = 0; c < out.channels; ++c) s += pcm[c][i];
      out.mono.push_back(s / out.channels);
    }
  }
  ov_clear(&vf);
  out.ok = true;
  return out;
}

inline std::string GameFile(const std::string& rel) { return std::string(ORVELLE_GAME_DIR) + "/" + rel; }

// The default end clamps to the sample count, and an empty range gives 0.
inline double Peak(const std::vector<float>& s, size_t from = 0, size_t to = ~size_t{0}) {
  double m = 0;
  for (size_t i = from; i < s.size() && i < to; ++i) m = std::fmax(m, std::fabs(s[i]));
  return m;
}
