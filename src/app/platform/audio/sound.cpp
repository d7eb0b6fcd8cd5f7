// Sound handles and our own mixer. The game thread owns the handle table; the SDL
// audio callback reads it under the device lock, and everything slow (reading a
// file, decoding it whole, opening a stream decoder, freeing) happens outside that
// lock, so the game never waits on the mixer for longer than a pointer swap.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/platform/audio/ogg_decoder.h"
#include "app/platform/audio/sound_internal.h"
#include "app/platform/platform_internal.h"

namespace pfi {
namespace {

using audio::kDeviceRate;

constexpr int kMaxVoices = 32;
constexpr int kStreamChunk = 1024;  // source frames decoded at a time by a streamed voice

struct SoundData {  // shared by a sound and its duplicates, never changed once made
  bool streamed = false;
  std::vector<int16_t> pcm;  // decoded: interleaved stereo at the device rate
  int64_t frames = 0;        // decoded: device frames
  std::vector<uint8_t> ogg;  // streamed: the compressed file
  int srcRate = kDeviceRate;
  int64_t srcFrames = 0;
};

// A streamed voice's decoder, its look-ahead and the resampler between them.
struct StreamVoice {
  audio::OggDecoder dec;
  int16_t buf[kStreamChunk * 2];
  int bufN = 0;
  int bufPos = 0;
  audio::Resampler rs;

  // The next source frame; a looped stream runs on at loopStart after its end.
  bool Next(int16_t out[2], bool looped, int64_t loopStart) {
    if (bufPos >= bufN) {
      int n = dec.Read(buf, kStreamChunk);
      if (n == 0 && looped) {
        if (!dec.Seek(loopStart < dec.frames() ? loopStart : 0)) return false;
        n = dec.Read(buf, kStreamChunk);
      }
      if (n <= 0) return false;
      bufN = n;
      bufPos = 0;
    }
    out[0] = buf[2 * bufPos];
    out[1] = buf[2 * bufPos + 1];
    ++bufPos;
    return true;
  }
};

struct Voice {
  bool playing = false;
  bool looped = false;
  uint64_t serial = 0;  // order of starting, for choosing the voice a new play takes
  int64_t pos = 0;      // decoded: next device frame
  std::unique_ptr<StreamVoice> stream;
};

struct Sound {
  std::shared_ptr<const SoundData> data;
  std::vector<Voice> voices;
  int volume = 255;
  int32_t gain = 65536;   // Q16
  int64_t loopStart = 0;  // source frames
};

struct Mixer {
  SDL_AudioDeviceID device = 0;
  bool sdlAudio = false;
  int loadMode = kPfSoundDecoded;
  uint64_t serial = 0;
  // Slots are never reused, so a handle kept after its release (the music records
  // keep theirs) can never reach a sound loaded later.
  std::vector<std::unique_ptr<Sound>> slots;
  std::map<int, int> plays;
};

Mixer& M() {
  static Mixer mixer;
  return mixer;
}

class AudioLock {
 public:
  AudioLock() : dev_(M().device) {
    if (dev_) SDL_LockAudioDevice(dev_);
  }
  ~AudioLock() {
    if (dev_) SDL_UnlockAudioDevice(dev_);
  }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;

 private:
  SDL_AudioDeviceID dev_;
};

Sound* Find(int handle) {
  if (!HandleIs(handle, Kind::Sound)) return nullptr;
  int slot = HandleSlot(handle);
  auto& slots = M().slots;
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<size_t>(slot)].get();
}

// Volume 0..255 to gain: amplitude (v/255)^2, that is 40 log10(v/255) dB, so 255 is
// unity, 128 is -12 dB, 64 is -24 dB and 0 is silence; a linear fade of the level
// sounds even to the ear.
int32_t GainOf(int volume) {
  if (volume <= 0) return 0;
  if (volume >= 255) return 65536;
  double g = static_cast<double>(volume) / 255.0;
  return static_cast<int32_t>(std::lround(g * g * 65536.0));
}

int MakeSound(std::shared_ptr<const SoundData> data, int plays) {
  auto sound = std::make_unique<Sound>();
  sound->data = std::move(data);
  sound->voices.resize(static_cast<size_t>(std::clamp(plays, 1, kMaxVoices)));
  AudioLock lock;
  auto& slots = M().slots;
  if (slots.size() >= 0xFFFFFE) return kPfFail;
  slots.push_back(std::move(sound));
  return MakeHandle(Kind::Sound, static_cast<int>(slots.size()) - 1);
}

bool StartStream(const SoundData& data, bool looped, int64_t loopStart, StreamVoice* sv) {
  if (!sv->dec.Open(data.ogg.data(), data.ogg.size())) return false;
  sv->rs = audio::Resampler{};
  sv->rs.srcRate = sv->dec.rate();
  if (!sv->Next(sv->rs.a, looped, loopStart)) return false;
  sv->rs.bValid = sv->Next(sv->rs.b, looped, loopStart);
  if (!sv->rs.bValid) std::copy(sv->rs.a, sv->rs.a + 2, sv->rs.b);
  return true;
}

// ---------------------------------------------------------------- mixing

void MixDecoded(const Sound& s, Voice& v, int32_t* acc, int frames) {
  const SoundData& d = *s.data;
  int64_t loopAt = audio::DeviceFrameOf(s.loopStart, d.srcRate);
  if (loopAt >= d.frames) loopAt = 0;
  const int32_t gain = s.gain;
  int n = 0;
  while (n < frames) {
    if (v.pos >= d.frames) {
      if (!v.looped) {
        v.playing = false;
        return;
      }
      v.pos = loopAt;
    }
    int take = static_cast<int>(std::min<int64_t>(d.frames - v.pos, frames - n));
    const int16_t* src = d.pcm.data() + v.pos * 2;
    int32_t* dst = acc + n * 2;
    for (int i = 0; i < take * 2; ++i) dst[i] += (src[i] * gain) >> 16;
    v.pos += take;
    n += take;
  }
}

void MixStreamed(const Sound& s, Voice& v, int32_t* acc, int frames) {
  StreamVoice* sv = v.stream.get();
  if (!sv) {
    v.playing = false;
    return;
  }
  audio::Resampler& rs = sv->rs;
  const int32_t gain = s.gain;
  for (int i = 0; i < frames; ++i) {
    acc[2 * i] += (rs.Out(0) * gain) >> 16;
    acc[2 * i + 1] += (rs.Out(1) * gain) >> 16;
    rs.rem += rs.srcRate;
    while (rs.rem >= kDeviceRate) {
      rs.rem -= kDeviceRate;
      if (!rs.bValid) {
        v.playing = false;
        return;
      }
      std::copy(rs.b, rs.b + 2, rs.a);
      rs.bValid = sv->Next(rs.b, v.looped, s.loopStart);
      if (!rs.bValid) std::copy(rs.a, rs.a + 2, rs.b);
    }
  }
}

void MixInto(int16_t* out, int frames) {
  constexpr int kChunk = 512;
  static int32_t acc[kChunk * 2];
  while (frames > 0) {
    int n = std::min(frames, kChunk);
    std::fill(acc, acc + n * 2, 0);
    for (auto& slot : M().slots) {
      if (!slot) continue;
      for (Voice& v : slot->voices) {
        if (!v.playing) continue;
        if (slot->data->streamed) MixStreamed(*slot, v, acc, n);
        else MixDecoded(*slot, v, acc, n);
      }
    }
    for (int i = 0; i < n * 2; ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
    out += n * 2;
    frames -= n;
  }
}

void AudioCallback(void*, Uint8* stream, int len) {
  MixInto(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

// ---------------------------------------------------------------- platform hooks

void AudioInit() {
  Mixer& m = M();
  if (Headless() || m.device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("no sound: %s", SDL_GetError());
    return;
  }
  m.sdlAudio = true;
  SDL_AudioSpec want{};
  want.freq = kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!m.device) {
    SDL_Log("no sound device: %s", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(m.device, 0);
}

void AudioQuit() {
  Mixer& m = M();
  if (m.device) {
    SDL_CloseAudioDevice(m.device);
    m.device = 0;
  }
  if (m.sdlAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.sdlAudio = false;
  }
  for (auto& slot : m.slots) slot.reset();
}

int ReleaseSound(int handle) {
  std::unique_ptr<Sound> gone;
  {
    AudioLock lock;
    if (!Find(handle)) return -1;
    gone = std::move(M().slots[static_cast<size_t>(HandleSlot(handle))]);
  }
  return 0;  // freed here, outside the lock
}

size_t SoundMemoryBytes(int handle) {
  Sound* s = Find(handle);
  if (!s) return 0;
  const SoundData& d = *s->data;
  if (!d.streamed) return d.pcm.capacity() * sizeof(int16_t);
  size_t bytes = d.ogg.capacity();
  for (const Voice& v : s->voices)
    if (v.stream) bytes += sizeof(StreamVoice);
  return bytes;
}

int SoundVoicesPlaying(int handle) {
  Sound* s = Find(handle);
  if (!s) return 0;
  AudioLock lock;
  int n = 0;
  for (const Voice& v : s->voices) n += v.playing ? 1 : 0;
  return n;
}

bool AudioDeviceOpen() { return M().device != 0; }

}  // namespace pfi

using pfi::M;

// ---------------------------------------------------------------- the Pf* calls

void PfSetSoundLoadMode(int mode) {
  M().loadMode = mode == kPfSoundStreamed ? kPfSoundStreamed : kPfSoundDecoded;
}

int PfLoadSound(const char* path, int plays) {
  auto data = std::make_shared<pfi::SoundData>();
  std::vector<uint8_t> bytes;
  if (!pfi::audio::ReadFileBytes(path, &bytes)) return kPfFail;
  if (M().loadMode == kPfSoundStreamed) {
    pfi::audio::OggDecoder probe;
    if (!probe.Open(bytes.data(), bytes.size())) return kPfFail;
    int16_t first[2];
    if (probe.Read(first, 1) <= 0) return kPfFail;
    data->streamed = true;
    data->srcRate = probe.rate();
    data->srcFrames = probe.frames();
    data->ogg = std::move(bytes);
    data->ogg.shrink_to_fit();
  } else {
    if (!pfi::audio::DecodeWhole(bytes, &data->pcm, &data->srcRate, &data->srcFrames))
      return kPfFail;
    data->pcm.shrink_to_fit();
    data->frames = static_cast<int64_t>(data->pcm.size() / 2);
  }
  return pfi::MakeSound(std::move(data), plays);
}

int PfDuplicateSound(int handle, int plays) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return kPfFail;
  int volume = s->volume;
  int64_t loopStart = s->loopStart;
  int dup = pfi::MakeSound(s->data, plays);
  if (dup == kPfFail) return kPfFail;
  PfSetSoundVolume(volume, dup);
  PfSetLoopStart(static_cast<int>(loopStart), dup);
  return dup;
}

int PfPlaySound(int handle, int looped) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  std::unique_ptr<pfi::StreamVoice> stream;
  if (s->data->streamed) {
    stream = std::make_unique<pfi::StreamVoice>();
    if (!pfi::StartStream(*s->data, looped != 0, s->loopStart, stream.get())) return -1;
  }
  {
    pfi::AudioLock lock;
    // A free voice, else the one that started first.
    pfi::Voice* pick = nullptr;
    for (pfi::Voice& v : s->voices) {
      if (!v.playing) {
        pick = &v;
        break;
      }
      if (!pick || v.serial < pick->serial) pick = &v;
    }
    if (!pick) return -1;  // a sound always has a voice; kept for safety
    pick->playing = true;
    pick->looped = looped != 0;
    pick->serial = ++M().serial;
    pick->pos = 0;
    pick->stream.swap(stream);  // the voice's old decoder leaves with `stream`
  }
  ++M().plays[handle];
  return 0;
}

int PfStopSound(int handle) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  std::vector<std::unique_ptr<pfi::StreamVoice>> gone;
  pfi::AudioLock lock;
  for (pfi::Voice& v : s->voices) {
    v.playing = false;
    if (v.stream) gone.push_back(std::move(v.stream));
  }
  return 0;
}

int PfSetSoundVolume(int volume, int handle) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  volume = std::clamp(volume, 0, 255);
  pfi::AudioLock lock;
  s->volume = volume;
  s->gain = pfi::GainOf(volume);
  return 0;
}

int PfSetLoopStart(int samples, int handle) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  pfi::AudioLock lock;
  s->loopStart = samples > 0 ? samples : 0;
  return 0;
}

std::map<int, int> PfHeadlessSoundPlays() { return M().plays; }

void PfHeadlessMixAudio(int16_t* stereoOut, int frames) {
  if (!stereoOut || frames <= 0) return;
  pfi::AudioLock lock;
  pfi::MixInto(stereoOut, frames);
}
