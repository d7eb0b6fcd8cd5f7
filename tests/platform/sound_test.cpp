#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/ogg_decoder.h"
#include "platform/audio/sound_internal.h"
#include "platform/platform_internal.h"
#include "platform/sound_fixture.h"

namespace {

// Heap bytes in use, the large blocks malloc maps on their own included.
size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

std::vector<int16_t> Mix(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
  PfHeadlessMixAudio(out.data(), frames);
  return out;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    PfUseHeadless({});
    PfSetSoundLoadMode(kPfSoundDecoded);
    dir_ = fixture::TempDir("sound");
  }
  void TearDown() override {
    for (int h : handles_) PfReleaseHandle(h);
    PfSetSoundLoadMode(kPfSoundDecoded);
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const char* name, int channels, int rate, const std::vector<float>& s) {
    std::string path = dir_ + "/" + name;
    EXPECT_TRUE(fixture::WriteOgg(path, channels, rate, s));
    return path;
  }
  int Load(const std::string& path, int mode = kPfSoundDecoded, int plays = 3) {
    PfSetSoundLoadMode(mode);
    int h = PfLoadSound(path.c_str(), plays);
    PfSetSoundLoadMode(kPfSoundDecoded);
    if (h != kPfFail) handles_.push_back(h);
    return h;
  }
  std::string dir_;
  std::vector<int> handles_;
};

// Frames [from, from + n) of a stereo buffer, with zeros past its end.
int16_t At(const std::vector<int16_t>& s, size_t frame, int ch) {
  size_t i = frame * 2 + static_cast<size_t>(ch);
  return i < s.size() ? s[i] : 0;
}

TEST_F(Sound, BadFilesGiveTheFailureValueAndDoNothingWhenUsed) {
  std::string good = Write("good.ogg", 1, 44100, fixture::Noise(4410, 1, 0.2f));
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty.ogg", ""},
      {"text.ogg", "this is not an ogg file\n"},
      {"header-only.ogg", bytes.substr(0, 60)},
      {"no-audio.ogg", bytes.substr(0, bytes.size() / 8)},
      {"flipped.ogg", [&] { std::string b = bytes; for (size_t i = 0; i < b.size(); i += 7) b[i] ^= 0x5A; return b; }()},
  };
  for (int mode : {kPfSoundDecoded, kPfSoundStreamed}) {
    EXPECT_EQ(Load(dir_ + "/missing.ogg", mode), kPfFail);
    for (const Case& c : cases) {
      std::ofstream(dir_ + "/" + c.name, std::ios::binary) << c.content;
      int h = Load(dir_ + "/" + c.name, mode);
      // A damaged file may still hold a decodable start; it must never crash.
      if (std::string(c.name) != "no-audio.ogg" && std::string(c.name) != "flipped.ogg") {
        EXPECT_EQ(h, kPfFail) << c.name << " mode " << mode;
      }
      if (h != kPfFail) {
        PfPlaySound(h, 1);
        Mix(20000);
      }
    }
  }
  int released = Load(good);
  ASSERT_NE(released, kPfFail);
  ASSERT_EQ(PfReleaseHandle(released), 0);
  auto before = PfHeadlessSoundPlays();
  for (int bad : {kPfFail, 0, released, 12345}) {
    EXPECT_EQ(PfPlaySound(bad, 0), -1);
    EXPECT_EQ(PfStopSound(bad), -1);
    EXPECT_EQ(PfSetSoundVolume(100, bad), -1);
    EXPECT_EQ(PfSetLoopStart(10, bad), -1);
    EXPECT_EQ(PfDuplicateSound(bad, 3), kPfFail);
    EXPECT_EQ(PfReleaseHandle(bad), -1);
  }
  EXPECT_EQ(PfHeadlessSoundPlays(), before);
  std::vector<int16_t> silence = Mix(1000);
  for (int16_t v : silence) ASSERT_EQ(v, 0);
}

// A chained file is its links one after the other. Going from a stereo link to a mono
// one, a read sized for stereo frames comes back with twice as many mono frames.
TEST_F(Sound, AChainedFileFromStereoToMonoIsReadInPiecesNoLargerThanAsked) {
  const std::string a = dir_ + "/stereo.ogg", b = dir_ + "/mono.ogg";
  ASSERT_TRUE(fixture::WriteOgg(a, 2, 44100, fixture::Noise(3000, 2, 0.3f), 0.4f, 1));
  ASSERT_TRUE(fixture::WriteOgg(b, 1, 44100, fixture::Noise(5000, 1, 0.3f, 7), 0.4f, 2));
  std::vector<uint8_t> bytes, tail;
  ASSERT_TRUE(pfi::audio::ReadFileBytes(a.c_str(), &bytes));
  ASSERT_TRUE(pfi::audio::ReadFileBytes(b.c_str(), &tail));
  bytes.insert(bytes.end(), tail.begin(), tail.end());

  // However small the pieces, the frames kept back for the next read all come out.
  size_t firstTotal = 0;
  for (int maxFrames : {4096, 1024, 7, 1}) {
    SCOPED_TRACE(maxFrames);
    pfi::audio::OggDecoder dec;
    ASSERT_TRUE(dec.Open(bytes.data(), bytes.size()));
    std::vector<int16_t> all;
    for (;;) {
      // Exactly the room asked for, so the sanitizer sees a read that runs past it.
      std::vector<int16_t> chunk(static_cast<size_t>(maxFrames) * 2);
      const int n = dec.Read(chunk.data(), maxFrames);
      ASSERT_GE(n, 0);
      ASSERT_LE(n, maxFrames);
      if (n == 0) break;
      all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * n);
    }
    if (firstTotal == 0) firstTotal = all.size();
    ASSERT_EQ(all.size(), firstTotal);
    ASSERT_GE(all.size(), size_t{5000} * 2);
    for (size_t i = all.size() / 2 - 5000; i < all.size() / 2; ++i)
      ASSERT_EQ(all[2 * i], all[2 * i + 1]) << i;
  }
}

TEST_F(Sound, FullVolumeIsTheFileItselfAndZeroIsSilent) {
  for (int channels : {1, 2}) {
    std::string path = Write("unity.ogg", channels, 44100, fixture::Noise(5000, channels, 0.3f));
    std::vector<int16_t> ref = fixture::Decode(path);
    ASSERT_EQ(ref.size(), 5000u * 2);
    int h = Load(path);
    ASSERT_NE(h, kPfFail);
    ASSERT_EQ(PfPlaySound(h, 0), 0);
    std::vector<int16_t> out = Mix(5200);
    for (size_t f = 0; f < 5200; ++f)
      for (int c = 0; c < 2; ++c) ASSERT_EQ(At(out, f, c), At(ref, f, c)) << "frame " << f;
    EXPECT_EQ(pfi::SoundVoicesPlaying(h), 0);

    PfSetSoundVolume(0, h);
    PfPlaySound(h, 0);
    for (int16_t v : Mix(5000)) ASSERT_EQ(v, 0);
  }
}

TEST_F(Sound, VolumeFollowsTheDecibelCurveOnEveryVoiceAtOnce) {
  std::string path = Write("vol.ogg", 2, 44100, fixture::Noise(20000, 2, 0.3f));
  std::vector<int16_t> ref = fixture::Decode(path);
  int h = Load(path);
  PfPlaySound(h, 0);
  Mix(1000);
  PfPlaySound(h, 0);  // second voice, 1000 frames behind
  struct Case {
    int volume;
    double db;
  } cases[] = {{255, 0.0}, {128, -11.98}, {64, -24.01}, {16, -48.1}, {300, 0.0}, {-5, -1000}};
  size_t at = 1000;
  for (const Case& c : cases) {
    PfSetSoundVolume(c.volume, h);
    std::vector<int16_t> out = Mix(2000);
    double g = c.db < -500 ? 0.0 : std::pow(10.0, c.db / 20.0);
    for (size_t f = 0; f < 2000; ++f) {
      for (int ch = 0; ch < 2; ++ch) {
        double want = g * At(ref, at + f, ch) + g * At(ref, at + f - 1000, ch);
        ASSERT_NEAR(At(out, f, ch), want, 2.0 + std::abs(want) * 0.002) << "volume " << c.volume;
      }
    }
    at += 2000;
  }
}

TEST_F(Sound, PlaysOverlapUpToThreeVoicesAndAFourthRestartsTheOldest) {
  std::string path = Write("voices.ogg", 2, 44100, fixture::Noise(3000, 2, 0.2f));
  std::vector<int16_t> ref = fixture::Decode(path);
  int h = Load(path);
  auto before = PfHeadlessSoundPlays()[h];
  // Played on consecutive "frames" of 100 samples.
  std::vector<int16_t> out;
  for (int k = 0; k < 3; ++k) {
    PfPlaySound(h, 0);
    std::vector<int16_t> part = Mix(100);
    out.insert(out.end(), part.begin(), part.end());
  }
  EXPECT_EQ(pfi::SoundVoicesPlaying(h), 3);
  for (size_t f = 0; f < 300; ++f) {
    int want = At(ref, f, 0) + (f >= 100 ? At(ref, f - 100, 0) : 0) + (f >= 200 ? At(ref, f - 200, 0) : 0);
    ASSERT_EQ(At(out, f, 0), want) << f;
  }
  // The voice started first (now 300 in) goes back to the start; the others run on.
  PfPlaySound(h, 0);
  std::vector<int16_t> after = Mix(100);
  for (size_t f = 0; f < 100; ++f) {
    int want = At(ref, f, 1) + At(ref, 200 + f, 1) + At(ref, 100 + f, 1);
    ASSERT_EQ(At(after, f, 1), want) << f;
  }
  EXPECT_EQ(pfi::SoundVoicesPlaying(h), 3);
  EXPECT_EQ(PfHeadlessSoundPlays()[h] - before, 4);
}

TEST_F(Sound, ADuplicatePlaysAlongsideItsOriginalAndOutlivesIt) {
  std::string path = Write("dup.ogg", 1, 44100, fixture::Noise(4000, 1, 0.1f));
  std::vector<int16_t> ref = fixture::Decode(path);
  int h = Load(path);
  PfSetSoundVolume(255, h);
  int d = PfDuplicateSound(h, 3);
  ASSERT_NE(d, kPfFail);
  ASSERT_NE(d, h);
  handles_.push_back(d);
  EXPECT_EQ(pfi::SoundMemoryBytes(d), pfi::SoundMemoryBytes(h));
  for (int k = 0; k < 3; ++k) PfPlaySound(h, 0);
  PfPlaySound(d, 0);  // a fourth copy at once: the duplicate's voices are its own
  std::vector<int16_t> out = Mix(4000);
  for (size_t f = 0; f < 4000; ++f) ASSERT_EQ(At(out, f, 0), 4 * At(ref, f, 0)) << f;
  auto plays = PfHeadlessSoundPlays();
  EXPECT_EQ(plays[d], 1);

  ASSERT_EQ(PfReleaseHandle(h), 0);
  PfPlaySound(d, 0);
  out = Mix(4000);
  for (size_t f = 0; f < 4000; ++f) ASSERT_EQ(At(out, f, 0), At(ref, f, 0)) << f;
}

struct LoopCase {
  int mode;
  int rate;
  int frames;
  int loopStart;  // source frames
};

class SoundLoop : public Sound, public ::testing::WithParamInterface<LoopCase> {};

// A looped play runs to the end of the file and on at the loop start, sample for
// sample, over and over; both ways of loading give the same samples.
TEST_P(SoundLoop, ContinuesAtTheLoopStartAfterTheEnd) {
  const LoopCase& c = GetParam();
  std::string path = Write("loop.ogg", 2, c.rate, fixture::Noise(c.frames, 2, 0.25f));
  int decoded = Load(path, kPfSoundDecoded);
  ASSERT_NE(decoded, kPfFail);
  PfPlaySound(decoded, 0);
  std::vector<int16_t> once = Mix(c.frames * 2 + 1000);
  int64_t length = 0;  // device frames of one play
  for (int64_t f = 0; f < c.frames * 2 + 1000; ++f)
    if (At(once, static_cast<size_t>(f), 0) != 0 || At(once, static_cast<size_t>(f), 1) != 0) length = f + 1;
  ASSERT_GT(length, 0);
  if (c.rate == 44100) {
    std::vector<int16_t> ref = fixture::Decode(path);
    ASSERT_EQ(length, static_cast<int64_t>(ref.size() / 2));
  }
  PfReleaseHandle(decoded);

  int h = Load(path, c.mode);
  ASSERT_NE(h, kPfFail);
  PfSetLoopStart(c.loopStart, h);
  PfPlaySound(h, 1);
  int64_t loopAt = c.loopStart * int64_t{44100} / c.rate;  // exact for the cases below
  if (loopAt >= length) loopAt = 0;
  const int64_t total = length + 2 * (length - loopAt) + 500;
  std::vector<int16_t> out = Mix(static_cast<int>(total));
  for (int64_t f = 0; f < total; ++f) {
    int64_t src = f < length ? f : loopAt + (f - length) % (length - loopAt);
    // Resampled, the frame before a wrap leans towards what follows it.
    bool beforeWrap = f + 1 >= length && (f + 1 - length) % (length - loopAt) == 0;
    if (c.rate != 44100 && beforeWrap) continue;
    for (int ch = 0; ch < 2; ++ch)
      ASSERT_NEAR(At(out, static_cast<size_t>(f), ch), At(once, static_cast<size_t>(src), ch), 2)
          << "frame " << f << " of a play of " << length;
  }
  EXPECT_EQ(pfi::SoundVoicesPlaying(h), 1);
  PfStopSound(h);
  for (int16_t v : Mix(200)) ASSERT_EQ(v, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLoop,
    ::testing::Values(LoopCase{kPfSoundDecoded, 44100, 6000, 0}, LoopCase{kPfSoundDecoded, 44100, 6000, 2345},
                      LoopCase{kPfSoundStreamed, 44100, 6000, 0}, LoopCase{kPfSoundStreamed, 44100, 6000, 2345},
                      LoopCase{kPfSoundStreamed, 44100, 9000, 8999},
                      LoopCase{kPfSoundDecoded, 44100, 6000, 99999},  // past the end: the whole file
                      LoopCase{kPfSoundStreamed, 22050, 5000, 1000}),
    [](const auto& info) {
      const LoopCase& c = info.param;
      return std::string(c.mode == kPfSoundStreamed ? "Streamed" : "Decoded") + std::to_string(c.rate) + "_" +
             std::to_string(c.frames) + "_" + std::to_string(c.loopStart);
    });

// Any source rate comes out at 44100 Hz: the length scales, the pitch stays, and a
// streamed play gives exactly the samples of the decoded one.
TEST_F(Sound, OtherRatesAreResampledAlikeDecodedOrStreamed) {
  struct Case {
    int rate;
    int channels;
  } cases[] = {{22050, 1}, {48000, 2}, {32000, 1}, {11025, 2}};
  for (const Case& c : cases) {
    const int frames = c.rate / 2;  // half a second of 441 Hz
    std::string path = Write("rate.ogg", c.channels, c.rate, fixture::Sine(frames, c.channels, c.rate, 441.0, 0.5f));
    std::vector<int16_t> out[2];
    for (int mode : {kPfSoundDecoded, kPfSoundStreamed}) {
      int h = Load(path, mode);
      ASSERT_NE(h, kPfFail) << c.rate;
      PfPlaySound(h, 0);
      out[mode] = Mix(30000);
      PfReleaseHandle(h);
    }
    EXPECT_EQ(out[0], out[1]) << c.rate;
    int crossings = 0;
    int last = 0;
    for (size_t f = 0; f < 22050; ++f) {
      EXPECT_EQ(At(out[0], f, 0), At(out[0], f, 1));
      int v = At(out[0], f, 0);
      if (std::abs(v) > 2000) {
        int sign = v > 0 ? 1 : -1;
        if (last && sign != last) ++crossings;
        last = sign;
      }
    }
    EXPECT_NEAR(crossings, 441, 2) << c.rate;  // 441 Hz over half a second: 441 sign changes
    for (size_t f = 22060; f < 30000; ++f) ASSERT_EQ(At(out[0], f, 0), 0) << c.rate << " frame " << f;
  }
}

TEST_F(Sound, ReleasingOrStoppingAPlayingSoundSilencesIt) {
  std::string path = Write("stop.ogg", 2, 44100, fixture::Noise(8000, 2, 0.2f));
  for (int mode : {kPfSoundDecoded, kPfSoundStreamed}) {
    int h = Load(path, mode);
    PfPlaySound(h, 1);
    PfPlaySound(h, 0);
    Mix(100);
    EXPECT_EQ(PfStopSound(h), 0);
    for (int16_t v : Mix(500)) ASSERT_EQ(v, 0);
    PfPlaySound(h, 1);
    Mix(100);
    EXPECT_EQ(PfReleaseHandle(h), 0);
    for (int16_t v : Mix(500)) ASSERT_EQ(v, 0);
    EXPECT_EQ(PfPlaySound(h, 0), -1);
  }
}

// Music stays compressed while it plays; sound effects are decoded whole.
TEST_F(Sound, AStreamedTrackTakesFarLessMemoryThanTheDecodedOne) {
  const int seconds = 30;
  std::vector<float> music = fixture::Sine(44100 * seconds, 2, 44100, 220.0, 0.2f);
  std::vector<float> overtone = fixture::Sine(44100 * seconds, 2, 44100, 331.0, 0.1f);
  std::vector<float> hiss = fixture::Noise(44100 * seconds, 2, 0.03f);
  for (size_t i = 0; i < music.size(); ++i) music[i] += overtone[i] + hiss[i];
  std::string path = Write("music.ogg", 2, 44100, music);
  size_t fileBytes = std::filesystem::file_size(path);

  size_t heap0 = HeapInUse();
  int decoded = Load(path, kPfSoundDecoded);
  PfPlaySound(decoded, 1);
  size_t heapDecoded = HeapInUse() - heap0;
  size_t bytesDecoded = pfi::SoundMemoryBytes(decoded);
  PfReleaseHandle(decoded);

  heap0 = HeapInUse();
  int streamed = Load(path, kPfSoundStreamed);
  PfPlaySound(streamed, 1);
  Mix(44100);
  size_t heapStreamed = HeapInUse() - heap0;
  size_t bytesStreamed = pfi::SoundMemoryBytes(streamed);

  std::printf("%d s stereo track, file %zu bytes: decoded %zu bytes (heap +%zu), streamed %zu bytes (heap +%zu)\n",
              seconds, fileBytes, bytesDecoded, heapDecoded, bytesStreamed, heapStreamed);
  EXPECT_EQ(bytesDecoded, 44100u * seconds * 4);
  EXPECT_LT(bytesStreamed * 8, bytesDecoded);
  // The heap figures are only meaningful under the plain allocator.
  if (heapDecoded > 0) {
    EXPECT_LT(heapStreamed * 4, heapDecoded);
  }
}

// With a real backend but no sound card the game goes on silently and plays still count.
TEST(SoundDevice, WithoutADevicePlaysAreSilentButCounted) {
  std::string dir = fixture::TempDir("sound-device");
  std::string path = dir + "/beep.ogg";
  ASSERT_TRUE(fixture::WriteOgg(path, 1, 44100, fixture::Sine(4410, 1, 44100, 880.0, 0.3f)));
  for (const char* driver : {"dummy", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    PfUseDevice();
    pfi::AudioInit();
    EXPECT_EQ(pfi::AudioDeviceOpen(), std::string(driver) == "dummy") << driver;
    int h = PfLoadSound(path.c_str(), 3);
    ASSERT_NE(h, kPfFail);
    EXPECT_EQ(PfSetSoundVolume(200, h), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(PfPlaySound(h, 0), 0);
    EXPECT_EQ(PfHeadlessSoundPlays()[h], 4);
    if (pfi::AudioDeviceOpen()) {
      // The dummy device still pulls samples, so the plays run out.
      for (int i = 0; i < 300 && pfi::SoundVoicesPlaying(h) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(pfi::SoundVoicesPlaying(h), 0);
    }
    EXPECT_EQ(PfReleaseHandle(h), 0);
    pfi::AudioQuit();
  }
  PfUseHeadless({});
  std::filesystem::remove_all(dir);
}

// The game thread plays, stops, duplicates and releases while the device's thread
// mixes; nothing is used after it is freed (the sanitizer build watches).
TEST(SoundDevice, HandlesComeAndGoWhileTheDeviceMixes) {
  std::string dir = fixture::TempDir("sound-busy");
  std::string se = dir + "/se.ogg", bgm = dir + "/bgm.ogg";
  ASSERT_TRUE(fixture::WriteOgg(se, 1, 22050, fixture::Noise(2000, 1, 0.2f)));
  ASSERT_TRUE(fixture::WriteOgg(bgm, 2, 44100, fixture::Noise(30000, 2, 0.1f)));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  PfUseDevice();
  pfi::AudioInit();
  ASSERT_TRUE(pfi::AudioDeviceOpen());
  int effect = PfLoadSound(se.c_str(), 3);
  ASSERT_NE(effect, kPfFail);
  for (int round = 0; round < 40; ++round) {
    PfSetSoundLoadMode(kPfSoundStreamed);
    int music = PfLoadSound(bgm.c_str(), 3);
    PfSetSoundLoadMode(kPfSoundDecoded);
    ASSERT_NE(music, kPfFail);
    PfSetLoopStart(1000, music);
    PfPlaySound(music, 1);
    int dup = PfDuplicateSound(effect, 3);
    for (int k = 0; k < 20; ++k) {
      PfPlaySound(effect, 0);
      PfPlaySound(dup, k & 1);
      PfSetSoundVolume(255 - k * 10, music);
      if (k % 7 == 0) PfStopSound(dup);
      if (k % 5 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    PfPlaySound(music, 1);  // a second voice of the music, with a decoder of its own
    EXPECT_EQ(PfReleaseHandle(dup), 0);
    EXPECT_EQ(PfReleaseHandle(music), 0);
    EXPECT_EQ(PfPlaySound(music, 0), -1);
  }
  EXPECT_EQ(PfReleaseHandle(effect), 0);
  pfi::AudioQuit();
  PfUseHeadless({});
  std::filesystem::remove_all(dir);
}

}  // namespace
