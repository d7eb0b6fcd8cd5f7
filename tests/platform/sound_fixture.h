// Ogg Vorbis fixtures made on the spot, and a reference decode straight through
// vorbisfile to hold the mixer's output against.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fixture {

// Encodes interleaved float samples (-1..1) as an Ogg Vorbis file at `path`. Files
// meant to be chained one after the other need serials of their own.
inline bool WriteOgg(const std::string& path, int channels, int rate,
                     const std::vector<float>& samples, float quality = 0.4f,
                     int serial = 1234) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet h0, h1, h2;
  // A decoder needs these three packets, in this order, before any audio.
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  // Flushing forces the headers out even though they don't fill a page, so the audio begins on a
  // fresh page as Vorbis in Ogg requires.
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, f);
    std::fwrite(og.body, 1, og.body_len, f);
  }
  const long frames = static_cast<long>(samples.size() / channels);
  long done = 0;
  bool eos = false;
  while (!eos) {
    // 10000 frames go in as 4096, 4096 and 1808; the next round finds 0 left and takes the other
    // branch. Empty input goes there at once.
    long n = std::min<long>(4096, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = samples[(done + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      // Zero frames tells the encoder that the input is over. It then marks its last packet as the
      // end of the stream, and the page carrying that mark is what ends the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    }
    // Blocks don't line up with the pieces fed in: one piece may yield none or several, so
    // everything ready is drained before more is added.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, og.header_len, f);
          std::fwrite(og.body, 1, og.body_len, f);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // Torn down in reverse: the block and the analysis state refer to vi, so it is cleared last.
  // Pages and packets point into memory the library owns and need no freeing.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(f);
  return true;
}

// Deterministic noise-like signal, so a sample taken from the wrong place shows.
inline std::vector<float> Noise(int frames, int channels, float amplitude, uint32_t seed = 1) {
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  uint32_t x = seed;
  for (float& v : s) {
    // The unsigned product wraps, which keeps the sequence the same on every run. The top 24 bits
    // divided by 2^23 give 0 up to just under 2, so v lies from -amplitude to just below
    // +amplitude; 4194304 gives half of -amplitude.
    x = x * 1664525u + 1013904223u;
    v = amplitude * (static_cast<float>(x >> 8) / 8388608.0f - 1.0f);
  }
  return s;
}

// All channels carry the same value, and the phase is 0 at frame 0.
inline std::vector<float> Sine(int frames, int channels, int rate, double hz, float amplitude) {
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i) * channels + c] =
          amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / rate));
  return s;
}

// The file decoded by vorbisfile as stereo 16-bit frames (mono doubled).
inline std::vector<int16_t> Decode(const std::string& path) {
  // Stays empty when the file can't be opened as Ogg Vorbis, so callers should check the size.
  std::vector<int16_t> out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  // Read once, before the loop, so the file must keep the same channel count throughout.
  int channels = ov_info(&vf, -1)->channels;
  char buf[8192];
  int link;
  long n;
  // Asks for little-endian signed 16-bit samples. The result is in bytes: 4096 of them are 1024
  // stereo or 2048 mono frames. The end of the file and an error both stop the loop, keeping what
  // was decoded so far.
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link)) > 0) {
    const auto* s = reinterpret_cast<const int16_t*>(buf);
    long count = n / 2 / channels;
    for (long i = 0; i < count; ++i) {
      out.push_back(s[i * channels]);
      out.push_back(s[i * channels + (channels > 1 ? 1 : 0)]);
    }
  }
  ov_clear(&vf);
  return out;
}

// The process id keeps test programs running at once apart. A directory that already exists is
// used as it is, contents included, and removing it is up to the caller.
inline std::string TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("orvelle-") + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace fixture
