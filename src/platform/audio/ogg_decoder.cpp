/*
 * Turns Ogg Vorbis bytes held in memory into stereo 16-bit frames through vorbisfile, whose
 * callbacks read straight from the caller's buffer. An OggDecoder needs a successful Open first;
 * Read then decodes into a scratch buffer, converts to stereo and keeps any surplus frames for the
 * next call. DecodeWhole drives such a decoder to the end of a file's bytes, usually fetched by
 * ReadFileBytes, and interpolates the result to the device rate. DeviceFrames and DeviceFrameOf do
 * the matching conversion of lengths and positions.
 */
#include "platform/audio/ogg_decoder.h"
#include "platform/platform_internal.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace pfi::audio {

namespace {

// A borrowed view with a read cursor. pos must stay within 0..size, because MemRead computes size
// - pos unsigned and would wrap otherwise.
struct MemSource {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemSource*>(source);
  if (size == 0) return 0;
  size_t want = size * count;
  size_t left = s->size - s->pos;
  // Hands out whole items only, as fread does: with 10 bytes left and items of 4, it copies 8 and
  // returns 2.
  if (want > left) want = left - left % size;
  std::memcpy(ptr, s->data + s->pos, want);
  s->pos += want;
  return want / size;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<MemSource*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s->pos);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s->size);
  ogg_int64_t to = base + offset;
  // Landing exactly on the end is allowed, since vorbisfile seeks there to learn the length. A
  // rejected seek leaves pos as it was.
  if (to < 0 || to > static_cast<ogg_int64_t>(s->size)) return -1;
  s->pos = static_cast<size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemSource*>(source)->pos); }

// Most frames one ov_read call is asked for; the scratch holds them for any channel count.
constexpr int kScratchSamples = 8192;

}  // namespace

struct OggDecoder::Impl {
  OggVorbis_File vf{};
  MemSource src;
  bool open = false;
  int16_t scratch[kScratchSamples];
  // Frames decoded but not yet handed out: a link of a chained stream with fewer
  // channels than the one before it can return more frames than were asked for.
  int pendingPos = 0;
  // While this is above 0, the scratch still holds frames that Read must deliver before it decodes
  // over them.
  int pendingFrames = 0;
  int pendingChannels = 1;
};

namespace {

void ToStereo(const int16_t* s, int channels, int n, int16_t* stereo) {
  for (int i = 0; i < n; ++i) {
    if (channels == 1) {
      stereo[2 * i] = stereo[2 * i + 1] = s[i];
    } else if (channels == 2) {
      stereo[2 * i] = s[2 * i];
      stereo[2 * i + 1] = s[2 * i + 1];
    } else {
      // Summed in 32 bits because several 16-bit samples can exceed 16 bits: 30000, 30000 and
      // 15000 add up to 75000 and average to 25000.
      int32_t sum = 0;
      for (int c = 0; c < channels; ++c) sum += s[i * channels + c];
      stereo[2 * i] = stereo[2 * i + 1] = static_cast<int16_t>(sum / channels);
    }
  }
}

}  // namespace

OggDecoder::OggDecoder() : impl_(std::make_unique<Impl>()) {}

OggDecoder::~OggDecoder() {
  if (impl_->open) ov_clear(&impl_->vf);
}

bool OggDecoder::Open(const uint8_t* data, size_t size) {
  if (impl_->open) {
    ov_clear(&impl_->vf);
    impl_->open = false;
  }
  if (!data || size == 0) return false;
  impl_->pendingFrames = 0;
  // vorbisfile keeps a pointer to src and reads the headers during the open call, so src is filled
  // first and lives in the heap-held Impl, whose address stays put.
  impl_->src = MemSource{data, size, 0};
  // There is no close callback, as the bytes belong to the caller.
  ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&impl_->src, &impl_->vf, nullptr, 0, cb) != 0) return false;
  impl_->open = true;
  vorbis_info* info = ov_info(&impl_->vf, -1);
  ogg_int64_t total = ov_pcm_total(&impl_->vf, -1);
  if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000 || total < 0) {
    ov_clear(&impl_->vf);
    impl_->open = false;
    return false;
  }
  // Set only on success: after a failed Open, rate() and frames() still give the earlier values.
  rate_ = static_cast<int>(info->rate);
  frames_ = total;
  return true;
}

int OggDecoder::Read(int16_t* stereo, int maxFrames) {
  if (!impl_->open || maxFrames <= 0) return -1;
  // Leftovers go out alone, even when fewer than maxFrames, so a short count does not mean the end
  // of the stream; only 0 does.
  if (impl_->pendingFrames > 0) {
    const int n = std::min(impl_->pendingFrames, maxFrames);
    ToStereo(impl_->scratch + impl_->pendingPos * impl_->pendingChannels,
             impl_->pendingChannels, n, stereo);
    impl_->pendingPos += n;
    impl_->pendingFrames -= n;
    return n;
  }
  // The bound keeps a stream full of gaps from holding the caller here forever; after 64 fruitless
  // attempts the read counts as failed.
  for (int attempt = 0; attempt < 64; ++attempt) {
    vorbis_info* info = ov_info(&impl_->vf, -1);
    int channels = info && info->channels > 0 ? info->channels : 1;
    int frames = maxFrames;
    // Rounds down to whole frames: 6 channels give 1365 frames, or 8190 of the 8192 samples.
    if (frames * channels > kScratchSamples) frames = kScratchSamples / channels;
    if (frames < 1) return -1;
    int link = 0;
    long got = ov_read(&impl_->vf, reinterpret_cast<char*>(impl_->scratch),
                       frames * channels * 2, std::endian::native == std::endian::big ? 1 : 0,
                       2, 1, &link);
    if (got == OV_HOLE) continue;  // a gap in the data: carry on after it
    if (got < 0) return -1;
    if (got == 0) return 0;
    // A chained stream may change its channel count between links.
    vorbis_info* linkInfo = ov_info(&impl_->vf, link);
    // The request was sized with the old count. Asking for 4096 stereo frames allows 16384 bytes,
    // which in a mono link can be up to 8192 frames; 4096 go out now and the rest stay pending.
    if (linkInfo && linkInfo->channels > 0) channels = linkInfo->channels;
    const int gotFrames = static_cast<int>(got / (2 * channels));
    const int n = std::min(gotFrames, maxFrames);
    ToStereo(impl_->scratch, channels, n, stereo);
    impl_->pendingPos = n;
    impl_->pendingFrames = gotFrames - n;
    impl_->pendingChannels = channels;
    if (n > 0) return n;
  }
  return -1;
}

bool OggDecoder::Seek(int64_t frame) {
  if (!impl_->open) return false;
  // Leftover frames belong to the old position and would otherwise be played before the new one.
  impl_->pendingFrames = 0;
  return ov_pcm_seek(&impl_->vf, frame) == 0;
}

int64_t DeviceFrames(int64_t frames, int rate) {
  if (frames <= 0 || rate <= 0) return 0;
  if (rate == kDeviceRate) return frames;
  // Every output frame i whose source position i * rate / 44100 falls inside the
  // source, so a looped sound's period in device frames is exact when it can be.
  return (frames * kDeviceRate + rate - 1) / rate;
}

// Rounds up to the first device frame at or after the source frame: source frame 100 at 48000 Hz
// gives 92, whose source position is about 100.1, while 91 would fall just short.
int64_t DeviceFrameOf(int64_t frame, int rate) {
  if (frame <= 0 || rate <= 0) return 0;
  if (rate == kDeviceRate) return frame;
  return (frame * kDeviceRate + rate - 1) / rate;
}

bool ReadFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  if (!path || !bytes) return false;
  std::string joined;
  std::FILE* f = std::fopen(ContentPath(path, &joined), "rb");
  if (!f) return false;
  bytes->clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
  // fread returns 0 both at the end and on an error, and only ferror tells them apart. After an
  // error the vector keeps what was read so far.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// The outputs are written only once some audio has decoded, so a false return leaves all three
// untouched.
bool DecodeWhole(const std::vector<uint8_t>& bytes, std::vector<int16_t>* pcm, int* srcRate,
                 int64_t* srcFrames) {
  OggDecoder dec;
  if (!dec.Open(bytes.data(), bytes.size())) return false;
  std::vector<int16_t> src;
  // The stream's own length is only a hint for the reservation; a damaged file may
  // claim far more than it holds, so never trust it beyond a sane bound.
  if (dec.frames() > 0 && dec.frames() < (int64_t{1} << 26)) src.reserve(static_cast<size_t>(dec.frames()) * 2);
  int16_t chunk[4096 * 2];
  for (;;) {
    int n = dec.Read(chunk, 4096);
    if (n < 0) {
      if (src.empty()) return false;
      break;  // keep what decoded before the damage
    }
    if (n == 0) break;
    src.insert(src.end(), chunk, chunk + 2 * n);
  }
  int64_t frames = static_cast<int64_t>(src.size() / 2);
  if (frames == 0) return false;
  *srcRate = dec.rate();
  *srcFrames = frames;
  if (dec.rate() == kDeviceRate) {
    *pcm = std::move(src);
    return true;
  }
  int64_t out = DeviceFrames(frames, dec.rate());
  pcm->assign(static_cast<size_t>(out) * 2, 0);
  const int64_t rate = dec.rate();
  for (int64_t i = 0; i < out; ++i) {
    // Position in 1/44100 of a source frame. At 22050 Hz, i = 3 gives p = 66150, so idx = 1 and
    // rem = 22050, halfway between source frames 1 and 2. DeviceFrames' count keeps idx below
    // frames.
    int64_t p = i * rate;
    int64_t idx = p / kDeviceRate;
    int32_t rem = static_cast<int32_t>(p % kDeviceRate);
    // The last source frame has no successor, so it is paired with itself and held.
    int64_t next = idx + 1 < frames ? idx + 1 : idx;
    for (int c = 0; c < 2; ++c) {
      int32_t a = src[static_cast<size_t>(idx * 2 + c)];
      int32_t b = src[static_cast<size_t>(next * 2 + c)];
      (*pcm)[static_cast<size_t>(i * 2 + c)] = static_cast<int16_t>(a + ((b - a) * rem) / kDeviceRate);
    }
  }
  return true;
}

}  // namespace pfi::audio
