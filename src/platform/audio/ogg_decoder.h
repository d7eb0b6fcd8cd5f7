// Ogg Vorbis decoding for the mixer: a decoder over compressed bytes held in memory,
// the linear resampler that brings any source rate to the device rate, and the
// whole-file decode that sound effects use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pfi::audio {

constexpr int kDeviceRate = 44100;

// Decodes one Ogg Vorbis stream from memory into interleaved stereo 16-bit frames at
// the stream's own rate. Mono is doubled; more than two channels are averaged.
class OggDecoder {
 public:
  OggDecoder();
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // False when the bytes are not a playable Vorbis stream. The bytes must outlive
  // the decoder.
  bool Open(const uint8_t* data, size_t size);
  int rate() const { return rate_; }
  int64_t frames() const { return frames_; }  // total source frames
  // Up to maxFrames frames into stereo; 0 at the end of the stream, -1 on an error
  // the stream cannot recover from.
  int Read(int16_t* stereo, int maxFrames);
  bool Seek(int64_t frame);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int rate_ = 0;
  int64_t frames_ = 0;
};

// Steps through source frames at srcRate producing device-rate frames by linear
// interpolation, in exact integer arithmetic, so a decoded and a streamed play of
// the same file give the same samples. At 44100 Hz it passes frames through as they are.
struct Resampler {
  int srcRate = kDeviceRate;
  int32_t rem = 0;      // position between a and b, in 1/kDeviceRate of a source frame
  int16_t a[2] = {0, 0};
  int16_t b[2] = {0, 0};
  bool bValid = false;  // false once a is the last source frame

  int16_t Out(int ch) const {
    return static_cast<int16_t>(a[ch] + (static_cast<int32_t>(b[ch] - a[ch]) * rem) / kDeviceRate);
  }
};

// Device-rate length of a source of `frames` frames at `rate`.
int64_t DeviceFrames(int64_t frames, int rate);
// Device frame of source frame `frame` at `rate`.
int64_t DeviceFrameOf(int64_t frame, int rate);

// Reads the whole of a file into memory; false when it cannot be read.
bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes);
// Decodes a whole stream to device-rate stereo; false when it is not a Vorbis stream
// or holds no audio. srcRate and srcFrames receive the source's own figures.
bool DecodeWhole(const std::vector<uint8_t>& bytes, std::vector<int16_t>* pcm, int* srcRate,
                 int64_t* srcFrames);

}  // namespace pfi::audio
