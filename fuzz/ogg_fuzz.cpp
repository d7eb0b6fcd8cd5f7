// Sounds and music: any bytes open as a stream or fail, and an opened stream reads,
// seeks and decodes whole without harm. The last byte picks the path: music streams
// through the decoder, sound effects are decoded whole.
#include <vector>

#include "platform/audio/ogg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (size > 0 && (data[size - 1] & 1)) {
    pfi::audio::OggDecoder decoder;
    if (decoder.Open(bytes.data(), bytes.size())) {
      int16_t buf[2 * 1024];
      for (int i = 0; i < 8 && decoder.Read(buf, 1024) > 0; ++i) {
      }
      if (decoder.frames() > 0) decoder.Seek(decoder.frames() / 2);
      (void)decoder.Read(buf, 1024);
    }
    return 0;
  }
  std::vector<int16_t> pcm;
  int rate = 0;
  int64_t frames = 0;
  if (pfi::audio::DecodeWhole(bytes, &pcm, &rate, &frames)) {
    if (rate <= 0 || pcm.size() % 2 != 0) std::abort();
  }
  return 0;
}
