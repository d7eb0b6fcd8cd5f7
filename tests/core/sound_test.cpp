// Sound loading, effect requests and the music step, against the real mixer with
// the game's own content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "platform/audio/sound_internal.h"
#include "platform/headless.h"
#include "core/save.h"
#include "core/sound.h"

namespace {

std::vector<int16_t> Mix(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  PfHeadlessMixAudio(out.data(), frames);
  return out;
}

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

int Plays(int handle) {
  auto plays = PfHeadlessSoundPlays();
  auto it = plays.find(handle);
  return it == plays.end() ? 0 : it->second;
}

void StopAll() {
  for (int i = 0; i < 100; ++i) {
    if (SeHandle[i] > 0) PfStopSound(SeHandle[i]);
  }
}

// The game's working directory holds its dat/.
class SoundGame : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(ORVELLE_GAME_DIR);
    PfUseHeadless({});
    std::memset(SeFlag, 0, sizeof SeFlag);
    std::memset(SeHandle, 0, sizeof SeHandle);
    for (BgmRecord& b : Bgm) b = BgmRecord{};
    BgmNo = 0;
    BgmLevel = 0;
    SeVolume = 100;
    BgmVolume = 100;
  }
  void TearDown() override {
    for (int i = 0; i < 100; ++i) {
      if (SeHandle[i] > 0) PfReleaseHandle(SeHandle[i]);
      SeHandle[i] = 0;
    }
    for (BgmRecord& b : Bgm) {
      if (b.handle > 0) PfReleaseHandle(b.handle);
    }
    std::filesystem::current_path(home_);
  }
  // One frame's requests, played as the main loop does at its end.
  void Frame(std::initializer_list<int> requests) {
    std::memset(SeFlag, 0, sizeof SeFlag);
    for (int i : requests) SeFlag[i] = 1;
    PlayRequestedSounds();
  }
  std::filesystem::path home_;
};

TEST_F(SoundGame, LoadingFillsEveryEffectAndTheDuplicatesShareTheirSource) {
  LoadSounds();
  EXPECT_EQ(NumberDigitAdvance, 10);
  for (int i = 0; i < 100; ++i) {
    if (SeFactor(i) > 0) {
      EXPECT_GT(SeHandle[i], 0) << i;
    } else {
      EXPECT_EQ(SeHandle[i], 0) << i;
    }
  }
  // Each duplicate is a handle of its own that plays its source's samples.
  const int pairs[][2] = {{20, 17}, {21, 18}, {22, 19}, {23, 17}, {24, 18}, {25, 19}};
  for (const auto& p : pairs) {
    EXPECT_NE(SeHandle[p[0]], SeHandle[p[1]]);
    StopAll();
    Frame({p[1]});
    std::vector<int16_t> source = Mix(4096);
    StopAll();
    Frame({p[0]});
    std::vector<int16_t> dup = Mix(4096);
    EXPECT_EQ(source, dup) << p[0] << " from " << p[1];
    EXPECT_GT(Rms(dup), 100.0) << p[0];
  }
  StopAll();
  Frame({17});
  std::vector<int16_t> a = Mix(4096);
  StopAll();
  Frame({18});
  EXPECT_NE(a, Mix(4096));
}

// SeVolume x factor / 100: silence at 0, louder with the setting, and a setting
// out of its range acts as the nearest end.
TEST_F(SoundGame, EffectVolumesFollowTheSavedSetting) {
  LoadSounds();
  auto loudness = [&](int seVolume, int index) {
    SeVolume = seVolume;
    ApplySeVolumes();
    StopAll();
    Frame({index});
    return Rms(Mix(4096));
  };
  for (int index : {0, 8, 17, 21, 50}) {
    EXPECT_EQ(loudness(0, index), 0.0) << index;
    EXPECT_EQ(loudness(-7, index), 0.0) << index;
    double half = loudness(50, index), full = loudness(100, index);
    EXPECT_GT(half, 0.0) << index;
    EXPECT_GT(full, half) << index;
    // Equal but for the limiter, which holds the loudest effects' peaks down by a
    // hair more or less depending on what played before them.
    EXPECT_NEAR(loudness(400, index), full, full * 1e-3) << index;
  }
}

TEST_F(SoundGame, RequestsPlayOncePerFrameAndDuplicatesOverlap) {
  SeVolume = 20;  // keeps three copies clear of clipping
  LoadSounds();
  // One effect requested twice in a frame is heard once.
  int before = Plays(SeHandle[1]);
  std::memset(SeFlag, 0, sizeof SeFlag);
  SeFlag[1] = 1;
  SeFlag[1] = 1;
  PlayRequestedSounds();
  EXPECT_EQ(Plays(SeHandle[1]) - before, 1);
  EXPECT_EQ(pfi::SoundVoicesPlaying(SeHandle[1]), 1);
  StopAll();
  // 17, 20 and 23 in one frame: three copies of one sound, each on its own handle.
  Frame({17});
  double one = Rms(Mix(2048));
  StopAll();
  int plays17 = Plays(SeHandle[17]), plays20 = Plays(SeHandle[20]), plays23 = Plays(SeHandle[23]);
  Frame({17, 20, 23});
  for (int i : {17, 20, 23}) EXPECT_EQ(pfi::SoundVoicesPlaying(SeHandle[i]), 1) << i;
  EXPECT_EQ(Plays(SeHandle[17]) - plays17, 1);
  EXPECT_EQ(Plays(SeHandle[20]) - plays20, 1);
  EXPECT_EQ(Plays(SeHandle[23]) - plays23, 1);
  double three = Rms(Mix(2048));
  EXPECT_NEAR(three / one, 3.0, 0.1);
  StopAll();
  // The same effect on consecutive frames overlaps itself on its three voices.
  for (int f = 0; f < 3; ++f) Frame({0});
  EXPECT_EQ(pfi::SoundVoicesPlaying(SeHandle[0]), 3);
  // A flag on an index without a sound plays nothing.
  std::map<int, int> all = PfHeadlessSoundPlays();
  StopAll();
  Frame({9, 29, 99});
  EXPECT_EQ(PfHeadlessSoundPlays(), all);
}

TEST_F(SoundGame, AStartedTrackStreamsAndLoopsFromTheFirstStep) {
  FillMusicRecords();
  StartBgm(0);
  EXPECT_DOUBLE_EQ(BgmLevel, 255.0);
  EXPECT_EQ(Bgm[0].state, 0);
  MusicStep();
  EXPECT_EQ(Bgm[0].state, 2);
  ASSERT_GT(Bgm[0].handle, 0);
  EXPECT_EQ(pfi::SoundVoicesPlaying(Bgm[0].handle), 1);
  EXPECT_EQ(Plays(Bgm[0].handle), 1);
  // Kept compressed: far less than the decoded 40 s of stereo.
  EXPECT_LT(pfi::SoundMemoryBytes(Bgm[0].handle), 4u * 1024 * 1024);
  EXPECT_GT(Rms(Mix(44100)), 0.0);
  // The load mode is back to decoding whole: an effect loaded now is decoded.
  LoadSounds();
  EXPECT_GT(pfi::SoundMemoryBytes(SeHandle[3]), 44100u * 4);
  // Starting the same record again leaves one copy playing, not two.
  int old = Bgm[0].handle;
  StartBgm(0);
  MusicStep();
  EXPECT_EQ(pfi::SoundVoicesPlaying(old), 0);
  EXPECT_EQ(pfi::SoundVoicesPlaying(Bgm[0].handle), 1);
}

// A fade takes 40 music steps at any volume and ends at once with the music off;
// the track is released when it ends.
TEST_F(SoundGame, AFadeTakesFortyStepsAndReleasesTheTrack) {
  FillMusicRecords();
  struct Case {
    int bgmVolume;
    int steps;
  };
  const Case cases[] = {{100, 40}, {80, 40}, {7, 40}, {5, 40}, {1, 40}, {0, 1}};
  for (const Case& c : cases) {
    BgmVolume = c.bgmVolume;
    StartBgm(1);
    MusicStep();
    ASSERT_EQ(Bgm[1].state, 2);
    const int handle = Bgm[1].handle;
    FadeOutBgm();
    int steps = 0;
    while (Bgm[1].state == 3 && steps < 100) {
      MusicStep();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.bgmVolume;
    EXPECT_EQ(Bgm[1].state, 4);
    EXPECT_EQ(Bgm[1].handle, 0);
    EXPECT_EQ(pfi::SoundVoicesPlaying(handle), 0) << c.bgmVolume;
    MusicStep();  // state 4 again: nothing left to release
    EXPECT_EQ(Bgm[1].state, 4);
  }
}

TEST_F(SoundGame, TheMusicStepIgnoresARecordNumberOutOfRange) {
  FillMusicRecords();
  for (int no : {-1, kBgmCount, 100000}) {
    BgmNo = no;
    MusicStep();
    StartBgm(no);
    MusicStep();
    FadeOutBgm();
    StopBgm();
  }
  for (const BgmRecord& b : Bgm) EXPECT_EQ(b.handle, 0);
}

// The first title frame starts the title music.
TEST_F(SoundGame, TheTitleTrackStartsWithTheFirstTitleFrame) {
  std::vector<int> bgmState;
  char scratch[] = "/tmp/orvelle-sound-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  std::filesystem::create_directory_symlink(std::filesystem::path(ORVELLE_GAME_DIR) / "dat",
                                            std::filesystem::path(scratch) / "dat");
  std::filesystem::current_path(scratch);
  RunLog log = RunFrames(6, [&](int, Keys&, uint32_t&) { bgmState.push_back(Bgm[0].state); });
  size_t title = 0;
  while (title < log.stateAtPump.size() && log.stateAtPump[title] != 10) ++title;
  ASSERT_LT(title + 1, bgmState.size());
  EXPECT_EQ(bgmState[title], 0) << "queued by the table build";
  EXPECT_EQ(bgmState[title + 1], 2) << "playing after the first title frame";
  EXPECT_GT(Bgm[0].handle, 0);
  EXPECT_GT(Plays(Bgm[0].handle), 0);
  std::filesystem::current_path(home_);
  std::filesystem::remove_all(scratch);
}

// The runner reports the music state and the plays of each effect.
TEST_F(SoundGame, TheRunnerReportsMusicAndEffectPlays) {
  char scratch[] = "/tmp/orvelle-sound-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  std::filesystem::create_directory_symlink(std::filesystem::path(ORVELLE_GAME_DIR) / "dat",
                                            std::filesystem::path(scratch) / "dat");
  std::string cmd = std::string("cd ") + scratch + " && " + ORVELLE_SIM + " --frames 10";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  std::filesystem::remove_all(scratch);
  EXPECT_NE(out.find("\"BgmNo\":0"), std::string::npos) << out.substr(0, 400);
  EXPECT_NE(out.find("\"BgmLevel\":"), std::string::npos);
  EXPECT_NE(out.find("{\"record\":0,\"state\":2,"), std::string::npos);
  EXPECT_NE(out.find("{\"record\":65,\"state\":0,"), std::string::npos);
  EXPECT_NE(out.find("\"sounds\":{\"0\":0,\"1\":0,"), std::string::npos);
  EXPECT_NE(out.find("\"25\":0,\"26\":0"), std::string::npos);
}

// Requests are played at the end of the frame in index order, whatever order they
// were made in, each once.
TEST_F(SoundGame, RequestsPlayInIndexOrder) {
  LoadSounds();
  size_t before = PfHeadlessRecentPlays().size();
  std::memset(SeFlag, 0, sizeof SeFlag);
  for (int i : {30, 0, 17, 0, 5}) SeFlag[i] = 1;
  PlayRequestedSounds();
  std::vector<int> recent = PfHeadlessRecentPlays();
  ASSERT_EQ(recent.size(), before + 4);
  EXPECT_EQ(std::vector<int>(recent.begin() + before, recent.end()),
            (std::vector<int>{SeHandle[0], SeHandle[5], SeHandle[17], SeHandle[30]}));
  StopAll();
}

// The volley fired on the frame the quit key ends the play is still heard.
TEST_F(SoundGame, AFrameThatEndsThePlayStillPlaysItsRequests) {
  std::filesystem::current_path(home_);
  char scratch[] = "/tmp/orvelle-sound-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  std::filesystem::create_directory_symlink(std::filesystem::path(ORVELLE_GAME_DIR) / "dat",
                                            std::filesystem::path(scratch) / "dat");
  std::filesystem::current_path(scratch);
  constexpr int kZ = 44, kEsc = 1;
  int quitFrame = -1;
  size_t playsAtQuit = 0, playsAfter = 0;
  RequestDirectPlay(0, 1, 0, 9, 9);
  RunFrames(400, [&](int frame, Keys& keys, uint32_t&) {
    if (quitFrame < 0 && FuncState == 100 && GameTime > 20) quitFrame = frame;
    if (frame == quitFrame) {
      keys.k[kZ] = 1;  // the first held frame of the shot fires a volley
      keys.k[kEsc] = 1;
      playsAtQuit = PfHeadlessRecentPlays().size();
    }
    if (quitFrame >= 0 && frame == quitFrame + 1) playsAfter = PfHeadlessRecentPlays().size();
  });
  ASSERT_GE(quitFrame, 0);
  EXPECT_GT(playsAfter, playsAtQuit);
  EXPECT_GE(FuncState, 200);
  std::vector<int> recent = PfHeadlessRecentPlays();
  EXPECT_NE(std::find(recent.begin(), recent.end(), SeHandle[0]), recent.end());
  std::filesystem::current_path(home_);
  std::filesystem::remove_all(scratch);
}

// A busy play mixed as the sound card would take it, a 60th of a second per frame:
// stage 42 on Hard with the shot held, its boss and its music, at the default volumes.
// However many effects pile up on the music, no sample reaches full scale.
class BusyMix : public ScratchDir {};

TEST_F(BusyMix, ABusyPlayAtTheDefaultVolumesNeverClips) {
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
  RequestDirectPlay(42, 2, 1, 9, 9);
  long clipped = 0, loud = 0, samples = 0;
  int peak = 0, bossFrames = 0;
  std::vector<int16_t> block(735 * 2);
  RunFrames(
      3400, [](int, Keys& keys, uint32_t&) { keys.k[44] = 1; }, {}, false,
      [&](int) {
        PfHeadlessMixAudio(block.data(), 735);
        for (int16_t v : block) {
          const int a = std::abs(static_cast<int>(v));
          clipped += a >= 32767;
          loud += a >= 16384;
          peak = std::max(peak, a);
        }
        samples += static_cast<long>(block.size());
        bossFrames += Boss.present == 1 && Boss.state == 2;
      });
  std::printf("mixed %ld samples: peak %d, %ld at half scale or more, %ld clipped\n", samples, peak, loud,
              clipped);
  ASSERT_GT(bossFrames, 600) << "the play reached the boss's attacks";
  EXPECT_GT(loud, 1000) << "a busy mix, loud enough to have clipped before";
  EXPECT_EQ(clipped, 0);
}

}  // namespace
