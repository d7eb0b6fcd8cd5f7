// Sound handles and our own mixer. The game thread owns the handle table and talks
// to the mixer only through a small command queue: the SDL audio callback takes the
// queue (a swap under a mutex), applies it to the voices, which it alone touches,
// mixes, and hands back what it no longer needs for the game thread to free. So the
// game never waits on the mixer for longer than that swap, and the callback never
// frees or waits on the game. Without a device (headless, or none could be opened)
// the commands apply at once on the game thread.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/ogg_decoder.h"
#include "platform/audio/sound_internal.h"
#include "platform/platform_internal.h"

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

struct Voice {  // touched by the mixer alone
  bool playing = false;
  bool looped = false;
  uint64_t serial = 0;            // order of starting, for choosing the voice a new play takes
  int64_t pos = 0;                // decoded: next device frame
  StreamVoice* stream = nullptr;  // streamed: the voice's own decoder
};

struct Sound {
  std::shared_ptr<const SoundData> data;
  // The mixer's side.
  std::vector<Voice> voices;
  int32_t gain = 65536;   // Q16
  int64_t loopStart = 0;  // source frames
  // The game's side.
  int volume = 255;
  int64_t loopStartSet = 0;
  std::atomic<int> playing{0};  // voices playing, as the mixer last saw them
};

enum class Op { Add, Remove, Play, Stop, Gain, LoopStart };
struct Command {
  Op op;
  Sound* sound;
  int64_t value = 0;              // Play: looped; Gain: the gain; LoopStart: the frame
  StreamVoice* stream = nullptr;  // Play of a streamed sound: its fresh decoder
};

// What the mixer has let go of, for the game thread to free.
struct Garbage {
  std::vector<Sound*> sounds;
  std::vector<StreamVoice*> streams;
};

struct Mixer {
  SDL_AudioDeviceID device = 0;
  bool sdlAudio = false;
  int loadMode = kPfSoundDecoded;
  // Slots are never reused, so a handle kept after its release (the music records
  // keep theirs) can never reach a sound loaded later.
  std::vector<std::unique_ptr<Sound>> slots;
  std::map<int, int> plays;
  // The most recent plays in order, for tests of the order sounds start in.
  static constexpr int kRecent = 1024;
  int recent[kRecent] = {};
  uint64_t recentCount = 0;

  std::mutex mu;  // guards queue and returned
  std::vector<Command> queue;
  Garbage returned;
  Garbage collected;  // the game thread's, being freed

  // The mixer's own: the callback's, or the game thread's when there is no device.
  std::vector<Command> work;
  std::vector<Sound*> active;
  Garbage dropped;
  uint64_t serial = 0;

  Mixer() {
    for (auto* v : {&queue, &work}) v->reserve(1024);
    active.reserve(256);
    for (Garbage* g : {&returned, &collected, &dropped}) {
      g->sounds.reserve(256);
      g->streams.reserve(256);
    }
  }
};

Mixer& M() {
  static Mixer mixer;
  return mixer;
}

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

// ---------------------------------------------------------------- commands

void Retire(StreamVoice*& stream) {
  if (stream) M().dropped.streams.push_back(stream);
  stream = nullptr;
}

void Apply(const Command& c) {
  Mixer& m = M();
  Sound* s = c.sound;
  switch (c.op) {
    case Op::Add:
      m.active.push_back(s);
      break;
    case Op::Remove:
      for (Voice& v : s->voices) {
        v.playing = false;
        Retire(v.stream);
      }
      m.active.erase(std::remove(m.active.begin(), m.active.end(), s), m.active.end());
      s->playing.store(0, std::memory_order_relaxed);
      m.dropped.sounds.push_back(s);
      break;
    case Op::Play: {
      // A free voice, else the one that started first.
      Voice* pick = nullptr;
      for (Voice& v : s->voices) {
        if (!v.playing) {
          pick = &v;
          break;
        }
        if (!pick || v.serial < pick->serial) pick = &v;
      }
      if (!pick) {  // a sound always has a voice; kept for safety
        if (c.stream) m.dropped.streams.push_back(c.stream);
        break;
      }
      Retire(pick->stream);
      pick->playing = true;
      pick->looped = c.value != 0;
      pick->serial = ++m.serial;
      pick->pos = 0;
      pick->stream = c.stream;
      break;
    }
    case Op::Stop:
      for (Voice& v : s->voices) {
        v.playing = false;
        Retire(v.stream);
      }
      break;
    case Op::Gain:
      s->gain = static_cast<int32_t>(c.value);
      break;
    case Op::LoopStart:
      s->loopStart = c.value;
      break;
  }
}

void Publish() {
  for (Sound* s : M().active) {
    int n = 0;
    for (const Voice& v : s->voices) n += v.playing ? 1 : 0;
    s->playing.store(n, std::memory_order_relaxed);
  }
}

void FreeGarbage(Garbage& g) {
  for (StreamVoice* sv : g.streams) delete sv;
  for (Sound* s : g.sounds) delete s;
  g.streams.clear();
  g.sounds.clear();
}

// Game thread: frees what the mixer has handed back.
void Collect() {
  Mixer& m = M();
  {
    std::lock_guard<std::mutex> lock(m.mu);
    std::swap(m.collected, m.returned);  // both keep their room: nothing is allocated
  }
  FreeGarbage(m.collected);
}

// Game thread: one command to the mixer.
void Send(const Command& c) {
  Mixer& m = M();
  if (!m.device) {
    Apply(c);
    Publish();
    FreeGarbage(m.dropped);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m.mu);
    m.queue.push_back(c);
  }
  Collect();
}

// Mixer: takes and applies the commands sent since its last block.
void TakeCommands() {
  Mixer& m = M();
  {
    std::lock_guard<std::mutex> lock(m.mu);
    std::swap(m.queue, m.work);
  }
  for (const Command& c : m.work) Apply(c);
  m.work.clear();
}

// Mixer: hands back what it let go of.
void HandBack() {
  Mixer& m = M();
  if (m.dropped.sounds.empty() && m.dropped.streams.empty()) return;
  std::lock_guard<std::mutex> lock(m.mu);
  m.returned.sounds.insert(m.returned.sounds.end(), m.dropped.sounds.begin(), m.dropped.sounds.end());
  m.returned.streams.insert(m.returned.streams.end(), m.dropped.streams.begin(), m.dropped.streams.end());
  m.dropped.sounds.clear();
  m.dropped.streams.clear();
}

int MakeSound(std::shared_ptr<const SoundData> data, int plays) {
  auto& slots = M().slots;
  if (slots.size() >= 0xFFFFFE) return kPfFail;
  auto sound = std::make_unique<Sound>();
  sound->data = std::move(data);
  sound->voices.resize(static_cast<size_t>(std::clamp(plays, 1, kMaxVoices)));
  Sound* s = sound.get();
  slots.push_back(std::move(sound));
  Send(Command{Op::Add, s});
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
  StreamVoice* sv = v.stream;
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

// The voices are summed in 32 bits, so the sum has all the headroom it needs; a busy
// play (many effects over the music) sums past full scale. Rather than clip, the
// limiter turns the sum down for a moment: below the knee it leaves every sample
// exactly as summed (a quiet mix is untouched, and the volume curve with it); above,
// the gain falls at once to what a soft curve towards the ceiling allows and comes
// back over about 50 ms, or at once when nothing plays. Both channels share the gain, so the
// stereo image holds. The output never reaches full scale.
struct Limiter {
  static constexpr double kKnee = 24576;     // -2.5 dBFS
  static constexpr double kCeiling = 32000;  // -0.2 dBFS
  double gain = 1;

  static double Allowed(double peak) {
    constexpr double room = kCeiling - kKnee;
    return peak <= kKnee ? peak : kKnee + room * std::tanh((peak - kKnee) / room);
  }
  void Apply(const int32_t* acc, int16_t* out, int frames) {
    const double release = 1 - std::exp(-1.0 / (0.05 * kDeviceRate));
    for (int i = 0; i < frames; ++i) {
      const int32_t l = acc[2 * i], r = acc[2 * i + 1];
      const double peak = std::max(std::abs(static_cast<double>(l)), std::abs(static_cast<double>(r)));
      const double target = peak > kKnee ? Allowed(peak) / peak : 1.0;
      if (target < gain) {
        gain = target;
      } else if (gain < 1) {
        gain += (target - gain) * release;
        if (gain > 1 - 1e-6) gain = 1;
      }
      if (gain == 1) {
        out[2 * i] = static_cast<int16_t>(l);
        out[2 * i + 1] = static_cast<int16_t>(r);
      } else {
        out[2 * i] = static_cast<int16_t>(std::lround(l * gain));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(r * gain));
      }
    }
  }
};

void MixInto(int16_t* out, int frames) {
  constexpr int kChunk = 512;
  static int32_t acc[kChunk * 2];
  static Limiter limiter;
  while (frames > 0) {
    int n = std::min(frames, kChunk);
    std::fill(acc, acc + n * 2, 0);
    bool sounding = false;
    for (Sound* s : M().active) {
      for (Voice& v : s->voices) {
        if (!v.playing) continue;
        sounding = true;
        if (s->data->streamed) MixStreamed(*s, v, acc, n);
        else MixDecoded(*s, v, acc, n);
      }
    }
    // Nothing playing: nothing left to hold down.
    if (!sounding) limiter.gain = 1;
    limiter.Apply(acc, out, n);
    out += n * 2;
    frames -= n;
  }
}

// Set on SDL's audio thread, which must never wait for itself to stop.
thread_local bool tOnAudioThread = false;

void AudioCallback(void*, Uint8* stream, int len) {
  tOnAudioThread = true;
  TakeCommands();
  MixInto(reinterpret_cast<int16_t*>(stream), len / 4);
  Publish();
  HandBack();
}

// The process is ending without PfEnd (exit() from a library, such as Xlib when
// the display goes away): the device is closed, so the callback has stopped, before
// the exit handlers destroy the mixer it reads, and the sounds are let go as PfEnd
// would. Registered after the mixer is made, so it runs before the mixer's
// destructor.
void CloseDeviceAtExit() {
  if (!M().device || tOnAudioThread) return;
  AudioQuit();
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
  static const bool closesAtExit = std::atexit(CloseDeviceAtExit) == 0;
  (void)closesAtExit;
  SDL_PauseAudioDevice(m.device, 0);
}

void AudioQuit() {
  Mixer& m = M();
  if (m.device) {
    SDL_CloseAudioDevice(m.device);  // the callback has run for the last time
    m.device = 0;
  }
  if (m.sdlAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.sdlAudio = false;
  }
  // Settle what is in flight, then free everything.
  TakeCommands();
  for (Sound* s : m.active)
    for (Voice& v : s->voices) Retire(v.stream);
  m.active.clear();
  HandBack();
  Collect();
  for (auto& slot : m.slots) slot.reset();
}

int ReleaseSound(int handle) {
  if (!Find(handle)) return -1;
  // The mixer lets go of it first and hands it back to be freed.
  Sound* s = M().slots[static_cast<size_t>(HandleSlot(handle))].release();
  Send(Command{Op::Remove, s});
  return 0;
}

size_t SoundMemoryBytes(int handle) {
  Sound* s = Find(handle);
  if (!s) return 0;
  const SoundData& d = *s->data;
  if (!d.streamed) return d.pcm.capacity() * sizeof(int16_t);
  return d.ogg.capacity() + static_cast<size_t>(s->playing.load()) * sizeof(StreamVoice);
}

int SoundVoicesPlaying(int handle) {
  Sound* s = Find(handle);
  return s ? s->playing.load() : 0;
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
  int64_t loopStart = s->loopStartSet;
  int dup = pfi::MakeSound(s->data, plays);
  if (dup == kPfFail) return kPfFail;
  PfSetSoundVolume(volume, dup);
  PfSetLoopStart(static_cast<int>(loopStart), dup);
  return dup;
}

int PfPlaySound(int handle, int looped) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  pfi::StreamVoice* stream = nullptr;
  if (s->data->streamed) {
    auto fresh = std::make_unique<pfi::StreamVoice>();
    if (!pfi::StartStream(*s->data, looped != 0, s->loopStartSet, fresh.get())) return -1;
    stream = fresh.release();  // the voice owns it from here
  }
  pfi::Send(pfi::Command{pfi::Op::Play, s, looped != 0 ? 1 : 0, stream});
  ++M().plays[handle];
  M().recent[M().recentCount++ % pfi::Mixer::kRecent] = handle;
  return 0;
}

int PfStopSound(int handle) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  pfi::Send(pfi::Command{pfi::Op::Stop, s});
  return 0;
}

int PfSetSoundVolume(int volume, int handle) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  s->volume = std::clamp(volume, 0, 255);
  pfi::Send(pfi::Command{pfi::Op::Gain, s, pfi::GainOf(s->volume)});
  return 0;
}

int PfSetLoopStart(int samples, int handle) {
  pfi::Sound* s = pfi::Find(handle);
  if (!s) return -1;
  s->loopStartSet = samples > 0 ? samples : 0;
  pfi::Send(pfi::Command{pfi::Op::LoopStart, s, s->loopStartSet});
  return 0;
}

std::map<int, int> PfHeadlessSoundPlays() { return M().plays; }

std::vector<int> PfHeadlessRecentPlays() {
  const pfi::Mixer& m = M();
  uint64_t n = m.recentCount < pfi::Mixer::kRecent ? m.recentCount : pfi::Mixer::kRecent;
  std::vector<int> out;
  for (uint64_t i = m.recentCount - n; i < m.recentCount; ++i) out.push_back(m.recent[i % pfi::Mixer::kRecent]);
  return out;
}

void PfHeadlessMixAudio(int16_t* stereoOut, int frames) {
  if (!stereoOut || frames <= 0) return;
  if (M().device) {
    // The device's callback does the mixing; a second mixer would race it.
    std::fill(stereoOut, stereoOut + static_cast<size_t>(frames) * 2, int16_t{0});
    return;
  }
  pfi::MixInto(stereoOut, frames);
  pfi::Publish();
  pfi::FreeGarbage(M().dropped);
}
