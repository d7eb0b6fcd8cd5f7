// The pause of a play, run through the whole game headless: what pauses and resumes
// it, that nothing of the play moves meanwhile, how held keys come through it, the
// quiet music and the paused picture.
#include <cmath>
#include <cstring>

#include "app/pause.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/sound.h"
#include "harness.h"
#include "menu/result.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsc = 1, kZ = 44, kSpace = 57, kPauseKey = 197, kLeft = 203, kRight = 205;
constexpr int kQuitPadBit = 14;  // pad.txt's default for the quit action
constexpr int kActionRight = 2, kActionLeft = 4, kActionOk = 5, kActionShot = 8;

// The game's own data, so that the play has its enemies and its music.
class Pause : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    fs::create_directory_symlink(fs::path(ORVELLE_GAME_DIR) / "dat", dir_ / "dat");
  }
};

// The state each iteration of a play left behind, by iteration of the play (0: the
// first play frame).
struct After {
  int state;
  double gameTime;
  int frameCount;
  bool paused;
  uint32_t action[kActionCount];
};

using Input = std::function<void(int k, Keys& keys, uint32_t& pad)>;

// A play of stage 0 on Easy, started as the play-settings screen starts it. input(k)
// gives the keys of play iteration k; the run stops after `playFrames` of them.
// `presented` sees every presented play iteration.
std::vector<After> RunPlay(int playFrames, const Input& input, bool video = false,
                           const std::function<void(int k)>& presented = nullptr) {
  PfHeadlessOptions options;
  options.video = video;
  PfUseHeadless(options);
  RequestDirectPlay(0, 0, 0, 9, 9);
  std::vector<After> after;
  int play0 = -1;
  PfHeadlessSetHooks({[&](int frame) {
                        if (play0 < 0 && FuncState == 100) play0 = frame;
                        if (play0 < 0) return false;
                        const int k = frame - play0;
                        if (k > 0) {
                          After a{FuncState, GameTime, FrameCount, PauseIsOn(), {}};
                          for (int i = 0; i < kActionCount; ++i) a.action[i] = Action(i);
                          after.push_back(a);
                        }
                        if (k >= playFrames) return true;
                        Keys keys;
                        uint32_t pad = 0;
                        if (input) input(k, keys, pad);
                        PfHeadlessSetInput(keys.k, pad);
                        return false;
                      },
                      [&](int frame) {
                        if (presented && play0 >= 0 && frame >= play0) presented(frame - play0);
                      }});
  EXPECT_EQ(RunGame(), 0);
  PfHeadlessSetHooks({});
  EXPECT_GT(play0, 0) << "the play never began";
  return after;
}

struct Press {
  const char* name;
  int key;       // -1: none
  uint32_t pad;  // the mask of the controller's controls
};

void Apply(const Press& p, Keys& keys, uint32_t& pad) {
  if (p.key >= 0) keys.k[p.key] = 1;
  pad |= p.pad;
}

const Press kPauseKeyPress{"the Pause key", kPauseKey, 0};
const Press kSpacePress{"Space", kSpace, 0};
const Press kOkPress{"OK", kZ, 0};
Press StartPress() { return {"the pad's Start", -1, 1u << kPfPadStartBit}; }

TEST_F(Pause, EachKeyPausesAndTheSameOrOkResumes_NothingOfThePlayMoves) {
  struct Case {
    Press pause, resume;
  };
  const Case cases[] = {{kPauseKeyPress, kPauseKeyPress}, {kSpacePress, kSpacePress}, {StartPress(), StartPress()},
                        {kPauseKeyPress, kOkPress},       {StartPress(), kSpacePress}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pause.name) + " then " + c.resume.name);
    std::vector<After> a = RunPlay(60, [&](int k, Keys& keys, uint32_t& pad) {
      if (k == 10) Apply(c.pause, keys, pad);
      if (k == 40) Apply(c.resume, keys, pad);
    });
    ASSERT_EQ(a.size(), 60u);
    EXPECT_FALSE(a[9].paused);
    // The press at 40 resumes: that iteration still shows the picture (unveiled),
    // the next is the next play frame.
    for (int k = 10; k <= 40; ++k) {
      EXPECT_TRUE(a[k].paused) << k;
      EXPECT_EQ(a[k].state, 100) << k;
      EXPECT_EQ(a[k].gameTime, a[9].gameTime) << k;
      EXPECT_EQ(a[k].frameCount, a[9].frameCount) << k;
    }
    EXPECT_FALSE(a[41].paused);
    EXPECT_EQ(a[41].gameTime, a[9].gameTime + 1);
    EXPECT_EQ(a[41].frameCount, a[9].frameCount + 1);
    EXPECT_EQ(PausedFrameCount(), 31);
  }
}

TEST_F(Pause, SpaceAndStartDoNotPauseWhileAnActionIsBoundToThem) {
  WriteFile("key.txt", "1,200,205,208,203,44,45,42,57,45,30,25");  // Space shoots
  WriteFile("pad.txt", "14,3,2,0,1,4,5,10,15,11,7,13");            // so does bit 15
  const Press start = StartPress();
  std::vector<After> a = RunPlay(40, [&](int k, Keys& keys, uint32_t& pad) {
    if (k == 10) Apply(kSpacePress, keys, pad);
    if (k == 20) Apply(start, keys, pad);
    if (k == 30) Apply(kPauseKeyPress, keys, pad);
  });
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(a[10].action[kActionShot], 1u) << "Space is the shot";
  EXPECT_EQ(a[20].action[kActionShot], 1u) << "Start is the shot";
  for (int k = 0; k < 30; ++k) EXPECT_FALSE(a[k].paused) << k;
  EXPECT_TRUE(a[30].paused) << "the Pause key always pauses";
}

// What play frames see of held keys: counting on through the pause when held all
// along, let go when let go during it, and not the press that resumed.
TEST_F(Pause, HeldKeysComeThroughThePauseAsIfItHadNotBeen) {
  std::vector<After> a = RunPlay(60, [&](int k, Keys& keys, uint32_t&) {
    keys.k[kLeft] = 1;                      // held all along
    if (k <= 25) keys.k[kRight] = 1;        // let go while paused (10..39)
    if (k == 10) keys.k[kPauseKey] = 1;
    if ((k >= 40 && k <= 50) || k >= 55) keys.k[kZ] = 1;  // OK resumes at 40
  });
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a[9].action[kActionLeft], 10u);
  EXPECT_TRUE(a[40].paused);
  EXPECT_FALSE(a[41].paused);
  EXPECT_EQ(a[41].action[kActionLeft], 11u);
  EXPECT_EQ(a[42].action[kActionLeft], 12u);
  EXPECT_EQ(a[41].action[kActionRight], 0u);
  for (int k = 41; k <= 54; ++k) {
    EXPECT_EQ(a[k].action[kActionShot], 0u) << k;
    EXPECT_EQ(a[k].action[kActionOk], 0u) << k;
  }
  EXPECT_EQ(a[55].action[kActionShot], 1u) << "pressed anew, Z shoots";
  EXPECT_EQ(a[56].action[kActionShot], 2u);
}

// The quit key while paused ends the play in the same way and on the same play frame
// as it would unpaused, and the result's play time leaves the pause out.
TEST_F(Pause, EscWhilePausedEndsThePlayAsUnpaused_PlayTimeLeavesThePauseOut) {
  struct End {
    int state;
    double gameTime;
    int score, grazes;
    uint32_t playTimeMs;
  };
  auto run = [&](int pauseAt, int escAt) {
    std::vector<After> a = RunPlay(escAt + 90, [&](int k, Keys& keys, uint32_t&) {
      if (k == pauseAt) keys.k[kPauseKey] = 1;
      if (k == escAt) keys.k[kEsc] = 1;
    });
    EXPECT_EQ(a[escAt].state, 200);
    EXPECT_FALSE(a[escAt].paused);
    return End{FuncState, GameTime, Score, GrazeCount, PlayTimeMs};
  };
  const End plain = run(-1, 250);
  const End paused = run(250, 450);  // 200 frames paused, over three seconds
  EXPECT_EQ(paused.state, 202);
  EXPECT_EQ(paused.state, plain.state);
  EXPECT_EQ(paused.gameTime, plain.gameTime);
  EXPECT_EQ(paused.score, plain.score);
  EXPECT_EQ(paused.grazes, plain.grazes);
  EXPECT_NEAR(static_cast<double>(paused.playTimeMs), static_cast<double>(plain.playTimeMs), 50.0);
}

TEST_F(Pause, ThePadsQuitButtonStillQuitsThePlay) {
  const uint32_t back = 1u << kQuitPadBit;
  std::vector<After> a = RunPlay(20, [&](int k, Keys&, uint32_t& pad) {
    if (k == 10) pad = back;
  });
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a[9].state, 100);
  EXPECT_EQ(a[10].state, 200);
  EXPECT_FALSE(a[10].paused);
}

// Losing the focus pauses a play, never a menu or a later play, and coming back does
// not resume.
TEST_F(Pause, FocusLossPausesOnlyInPlayAndOnlyTheKeysResume) {
  std::vector<After> a = RunPlay(200, [&](int k, Keys& keys, uint32_t&) {
    if (k == 10) PfHeadlessLoseFocus();
    if (k == 150) keys.k[kPauseKey] = 1;
  });
  ASSERT_EQ(a.size(), 200u);
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(a[k].paused) << k;
  for (int k = 10; k <= 150; ++k) EXPECT_TRUE(a[k].paused) << k;
  EXPECT_FALSE(a[151].paused);

  // A loss while the white-out runs is forgotten by the time play begins.
  PfHeadlessOptions options;
  PfUseHeadless(options);
  RequestDirectPlay(0, 0, 0, 9, 9);
  RunLog log = RunFrames(200, [&](int frame, Keys&, uint32_t&) {
    if (frame == 20) PfHeadlessLoseFocus();
    if (FuncState == 100) {
      EXPECT_FALSE(PauseIsOn()) << frame;
    }
  });
  EXPECT_EQ(log.stateAtPump.back(), 100);
}

std::vector<int16_t> MusicAlone(int frames) {
  // The effects would drown the comparison; the music is all that is left playing.
  for (int handle : SeHandle)
    if (handle > 0) PfStopSound(handle);
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
  PfHeadlessMixAudio(out.data(), frames);
  return out;
}

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Headless, the music moves only when the test mixes it, so both runs hear the same
// stretch of the track at each listening.
TEST_F(Pause, TheMusicGoesQuietWhilePausedAndComesBackWhole) {
  std::vector<int16_t> heard[2][3];
  for (int run = 0; run < 2; ++run) {
    RunPlay(60, [&](int k, Keys& keys, uint32_t&) {
      if (k == 5) heard[run][0] = MusicAlone(8192);
      if (run == 1 && k == 10) keys.k[kPauseKey] = 1;
      if (k == 40) heard[run][1] = MusicAlone(8192);
      if (run == 1 && k == 45) keys.k[kPauseKey] = 1;
      if (k == 50) heard[run][2] = MusicAlone(8192);
    });
  }
  ASSERT_GT(Rms(heard[0][1]), 100.0) << "no music to listen to";
  EXPECT_EQ(heard[1][0], heard[0][0]);
  EXPECT_LT(Rms(heard[1][1]), 0.5 * Rms(heard[0][1]));
  EXPECT_GT(Rms(heard[1][1]), 0.0) << "quiet, not silent";
  EXPECT_EQ(heard[1][2], heard[0][2]);
}

// The paused picture is the last play frame darkened, the same on every paused frame,
// with the words on it; the frame that resumes shows the last play frame as it was.
TEST_F(Pause, ThePausedPictureIsTheLastPlayFrameDarkenedWithTheWords) {
  std::vector<uint8_t> last, early, late, resuming;
  RunPlay(
      62,
      [&](int k, Keys& keys, uint32_t&) {
        keys.k[kZ] = 1;  // shots, bullets and sparks on the picture
        if (k == 30 || k == 60) keys.k[kPauseKey] = 1;
      },
      true, [&](int k) {
        if (k == 29) PfHeadlessReadScreen(&last);
        if (k == 31) PfHeadlessReadScreen(&early);
        if (k == 59) PfHeadlessReadScreen(&late);
        if (k == 60) PfHeadlessReadScreen(&resuming);
      });
  ASSERT_EQ(last.size(), static_cast<size_t>(kPfScreenW) * kPfScreenH * 4);
  ASSERT_EQ(early.size(), last.size());
  EXPECT_TRUE(early == late) << "every paused frame shows the same picture";
  EXPECT_TRUE(resuming == last) << "the resuming frame is not the last play frame";
  const int words[4] = {160, 196, 480, 284};  // the two lines of words
  int off = 0, lit = 0, lastBright = 0;
  for (int y = 0; y < kPfScreenH; ++y) {
    for (int x = 0; x < kPfScreenW; ++x) {
      const size_t i = (static_cast<size_t>(y) * kPfScreenW + x) * 4;
      const bool inWords = x >= words[0] && x < words[2] && y >= words[1] && y < words[3];
      for (int ch = 0; ch < 3; ++ch) {
        if (last[i + ch] > 200) ++lastBright;
        if (inWords) {
          if (early[i + ch] > 200) ++lit;
        } else if (std::abs(early[i + ch] - last[i + ch] * 105 / 255) > 2) {
          ++off;
        }
      }
    }
  }
  EXPECT_GT(lastBright, 1000) << "the last play frame has bright parts to darken";
  EXPECT_EQ(off, 0) << "outside the words the picture is the last frame at 105/255";
  EXPECT_GT(lit, 200) << "the words are drawn bright";
}

}  // namespace
