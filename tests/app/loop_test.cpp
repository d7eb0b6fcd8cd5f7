#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/assets.h"
#include "core/game_state.h"
#include "core/input.h"
#include "app/pacing.h"
#include "core/save.h"
#include "app/screenshot.h"
#include "core/sound.h"
#include "harness.h"
#include "background/stage_back.h"
#include "meters/meters.h"

// While set, every fsync of this test program fails as a failing disk's would, so
// a write of the game's goes wrong at its last step, after all its bytes went out.
static std::atomic<bool> gDiskFails{false};
extern "C" int fsync(int fd) {
  if (gDiskFails) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

constexpr int kEsc = 1;
constexpr int kP = 25;
constexpr int kStart = 10000;  // the headless clock at start-up

using Loop = ScratchDir;

struct HoldCase {
  int extraLoadMs;  // how much longer than nothing the loading takes
  int titleAtMs;    // clock when the first title frame starts
};

TEST_F(Loop, LoadingPictureIsHeldTwoSecondsAndASlowLoadAddsNoWait) {
  const HoldCase cases[] = {{0, kStart + 2000}, {1500, kStart + 2000}, {2000, kStart + 2000},
                            {3000, kStart + 3000}};
  for (const HoldCase& c : cases) {
    RunLog log = RunFrames(3, [&](int frame, Keys&, uint32_t&) {
      if (frame == 1) PfSleep(c.extraLoadMs);
    });
    ASSERT_EQ(log.stateAtPump.size(), 4u);
    EXPECT_EQ(log.stateAtPump[0], 0);
    EXPECT_EQ(log.stateAtPresent[0], 1) << "the loading picture's frame is presented";
    EXPECT_EQ(log.stateAtPump[1], 1);
    EXPECT_EQ(log.stateAtPump[2], 10);
    EXPECT_EQ(log.nowAtPump[2], c.titleAtMs) << c.extraLoadMs;
  }
  // The title fades in from black.
  EXPECT_EQ(ScreenFade.active, 1);
  EXPECT_EQ(ScreenFade.x2, 640);
  EXPECT_EQ(ScreenFade.y2, 480);
  EXPECT_EQ(ScreenFade.r | ScreenFade.g | ScreenFade.b, 0);
  EXPECT_EQ(ScreenFade.param, 255 - 5) << "set to 255, then lowered by the title's first drawn frame";
  EXPECT_EQ(ScreenFade.mode, 1);
}

TEST_F(Loop, PacingRunsSixtyFrameCyclesOfAtLeastOneSecond) {
  std::vector<double> meanAtPump;
  RunLog log = RunFrames(302, [&](int frame, Keys&, uint32_t&) {
    meanAtPump.push_back(MeanFrameMs);
    if (frame == 71) PfSleep(100);  // late inside cycle 1, caught up within it
    if (frame == 171) PfSleep(500);  // so late that cycle 2 overruns
  });
  const std::vector<int>& t = log.nowAtPump;
  // The first frame does not wait.
  EXPECT_EQ(t[1], kStart);
  // The loading frame holds its picture for 2000 ms; the pacing starts afresh after
  // it, so the pump of frame 60k + 2 follows the start of cycle k.
  EXPECT_EQ(t[2], kStart + 2000);
  std::vector<int> cycleStart;
  for (int f = 2; f < 302; f += 60) cycleStart.push_back(t[f]);
  for (size_t k = 1; k < cycleStart.size(); ++k)
    EXPECT_GE(cycleStart[k] - cycleStart[k - 1], 1000) << "cycle " << k - 1;
  // Cycle 0 is the title's first second; cycle 1 keeps its second despite the late
  // frame; cycle 2 overran by the late frame and cycle 3 does not make it up.
  EXPECT_EQ(cycleStart[1] - cycleStart[0], 1000);
  EXPECT_EQ(cycleStart[2] - cycleStart[1], 1000);
  EXPECT_EQ(cycleStart[3] - cycleStart[2], 1316);
  EXPECT_EQ(cycleStart[4] - cycleStart[3], 1000);
  // Within a cycle frame n is let go at base + n * 1000 / 60.
  for (int f = 2; f <= 61; ++f) EXPECT_EQ(t[f], cycleStart[0] + (f - 2) * 1000 / 60) << f;
  for (int f = 62; f <= 71; ++f) EXPECT_EQ(t[f], cycleStart[1] + (f - 62) * 1000 / 60) << f;
  // After the late frame the next ones do not wait until they are back on target.
  EXPECT_EQ(t[72], t[71] + 100);
  EXPECT_EQ(t[73], t[72]);
  EXPECT_EQ(t[77], cycleStart[1] + 15 * 1000 / 60);
  EXPECT_EQ(t[78], cycleStart[1] + 16 * 1000 / 60);
  // The mean is 0 until the first cycle completes, then the mean of the last 60
  // frame durations: 983 ms in the first cycle (its first frame, the loading frame,
  // counts as none) and in the one after an overrun, whose first frame had no wait;
  // 1000 ms in a cycle that kept its second, late frame or not.
  EXPECT_EQ(meanAtPump[60], 0.0);
  EXPECT_DOUBLE_EQ(meanAtPump[61], 983 / 60.0);
  EXPECT_DOUBLE_EQ(meanAtPump[122], 1000 / 60.0);
  EXPECT_DOUBLE_EQ(meanAtPump[242], 983 / 60.0);
  EXPECT_DOUBLE_EQ(meanAtPump[301], 1000 / 60.0);
}

TEST_F(Loop, TitleFadesInAtSixtyFramesASecondAfterTheLoadingHold) {
  // However long the loading took, the title's 51-frame fade-in lasts 850 ms.
  for (int extraLoadMs : {0, 1500, 3000}) {
    SCOPED_TRACE(extraLoadMs);
    int fadeEndAt = -1, fadeStartAt = -1;
    RunLog log = RunFrames(80, [&](int frame, Keys&, uint32_t&) {
      if (frame == 1) PfSleep(extraLoadMs);
      if (FuncState == 10 && fadeStartAt < 0) fadeStartAt = PfNowMs();
      if (FuncState == 10 && fadeEndAt < 0 && ScreenFade.active == 0) fadeEndAt = PfNowMs();
    });
    const std::vector<int>& t = log.nowAtPump;
    ASSERT_EQ(log.stateAtPump[2], 10);
    EXPECT_EQ(t[2], kStart + std::max(2000, extraLoadMs));
    // Each title frame is let go a 60th of a second after the one before it.
    for (int f = 3; f < 62; ++f) {
      EXPECT_GE(t[f] - t[f - 1], 16) << f;
      EXPECT_LE(t[f] - t[f - 1], 17) << f;
    }
    EXPECT_EQ(fadeEndAt - fadeStartAt, 51 * 1000 / 60);
  }
}

struct QuitCase {
  int state;          // FuncState poked before the frame with the key
  bool key;           // quit key pressed in that frame
  bool quits;         // the program ends in that frame
  int stateAfter;     // otherwise FuncState when the frame is presented
};

TEST_F(Loop, QuitKeyInEveryKindOfState) {
  const QuitCase cases[] = {
      {10, true, true, 0},    {20, true, true, 0},    {22, true, true, 0},
      {30, true, true, 0},    {50, true, true, 0},    {53, true, true, 0},
      {60, true, true, 0},    {70, true, true, 0},    {203, true, true, 0},
      {5, true, true, 0},     {999, false, true, 0},  {999, true, true, 0},
      {100, true, false, 200}, {97, true, false, 97}, {98, true, false, 99},
      {99, true, false, 99},  {200, true, false, 201}, {201, true, false, 201},
      {202, true, false, 203}, {10, false, false, 10},
  };
  constexpr int kAt = 70;
  for (const QuitCase& c : cases) {
    bool savePresent = true;
    RunLog log = RunFrames(kAt + 3, [&](int frame, Keys& keys, uint32_t&) {
      if (frame != kAt) return;
      std::filesystem::remove("save.dat");  // must be written anew by the quit
      FuncState = static_cast<Scene>(c.state);
      ScreenFade.counter = 0;     // 201 stays until the darkening is done
      PlayStartMs = PfNowMs();    // 99 holds a while
      BackNo = 3;
      keys.k[kEsc] = c.key;
    });
    if (c.quits) {
      EXPECT_EQ(log.result, 0) << c.state;
      EXPECT_EQ(log.stateAtPump.size(), static_cast<size_t>(kAt + 1)) << c.state;
      EXPECT_EQ(log.stateAtPresent[kAt], -1) << c.state << ": the last frame is not presented";
    } else {
      ASSERT_EQ(log.stateAtPump.size(), static_cast<size_t>(kAt + 4)) << c.state;
      EXPECT_EQ(log.stateAtPresent[kAt], c.stateAfter) << c.state;
    }
    savePresent = std::filesystem::exists("save.dat");
    EXPECT_TRUE(savePresent) << c.state << ": the save file is written on the way out";
    if (c.state == 202) {
      EXPECT_EQ(BackPrev, 3);
      EXPECT_EQ(BackNo, 1);
      // Set to 255, then stepped by the two frames drawn after the quit (203, 20).
      EXPECT_EQ(BackFade, 255 - 2 * 5);
      EXPECT_EQ(BackFadeStep, -5);
    }
  }
}

TEST_F(Loop, QuitDuringStartUpEndsAtOnce) {
  // The bindings are read in frame 1, so Esc counts from there; held since frame 0
  // it is no longer on its first frame then.
  for (int pressAt : {1, 2}) {
    RunLog log = RunFrames(10, [&](int frame, Keys& keys, uint32_t&) {
      keys.k[kEsc] = frame == pressAt;
    });
    EXPECT_EQ(log.result, 0);
    EXPECT_EQ(log.stateAtPump.size(), static_cast<size_t>(pressAt + 1));
    EXPECT_TRUE(std::filesystem::exists("save.dat"));
  }
}

// The quit key counts only on its first held frame: held from play into the result
// screen it ends the play and nothing more.
TEST_F(Loop, HeldQuitKeyDoesNotAlsoLeaveTheResultScreen) {
  RunLog log = RunFrames(30, [&](int frame, Keys& keys, uint32_t&) {
    if (frame == 10) {
      FuncState = kScenePlay;
      ScreenFade.counter = 0;
    }
    if (frame == 13) FuncState = kSceneResult;  // the result screen, reached with the key still down
    keys.k[kEsc] = (frame >= 10 && frame <= 16) || frame == 20;
  });
  EXPECT_EQ(log.stateAtPresent[10], 200);
  EXPECT_EQ(log.stateAtPresent[11], 201);  // 200 runs on into 201 in its frame
  EXPECT_EQ(log.stateAtPresent[12], 201);
  EXPECT_EQ(log.stateAtPresent[13], 202);
  EXPECT_EQ(log.stateAtPresent[16], 202);
  EXPECT_EQ(log.stateAtPresent[20], 203);
  EXPECT_EQ(log.stateAtPresent[21], 20);
}

TEST_F(Loop, ClosingTheWindowWritesTheSaveFile) {
  RunLog log = RunFrames(50, [](int frame, Keys&, uint32_t&) {
    if (frame == 49) std::filesystem::remove("save.dat");
  });
  EXPECT_EQ(log.result, 0);
  EXPECT_EQ(log.stateAtPump.size(), 51u);
  EXPECT_EQ(ReadFile("save.dat").size(), kSaveBytes);
}

TEST_F(Loop, UnknownStatePrintsEveryFrameAndStillQuits) {
  const std::string message = "不明なFuncState";
  auto count = [&] {
    auto it = PfHeadlessDebugCounts().find(message);
    return it == PfHeadlessDebugCounts().end() ? 0 : it->second;
  };
  int before = count();
  RunLog log = RunFrames(100, [](int frame, Keys& keys, uint32_t&) {
    if (frame == 3) FuncState = static_cast<Scene>(77);
    keys.k[kEsc] = frame == 10;
  });
  EXPECT_EQ(log.result, 0);
  EXPECT_EQ(log.stateAtPump.size(), 11u);
  for (int f = 3; f < 10; ++f) EXPECT_EQ(log.stateAtPresent[f], 77);
  EXPECT_EQ(count() - before, 7);  // frames 3..9 were presented with it
}

// The runner's direct play takes the place of the first title frame and then goes
// through the white-out, the stage start and the hold like a play chosen in the menus.
TEST_F(Loop, DirectPlayRunsTheWhiteOutStageStartAndHold) {
  BuildSaveMask();
  SetSaveDefaults();
  BestScore[42 * 3 + 2] = 4000000000u;
  ASSERT_EQ(WriteSave(), 0);
  SetSaveDefaults();

  RequestDirectPlay(42, 2, 1, 3, 17);
  int whiteOutEndMs = -1, playFrame = -1, playStartMs = -1;
  int playWallAtStart = 0, titleWallLater = -1, playWallLater = 0;
  std::vector<int> fadeCounter, fadeActive;
  std::vector<double> gameTime;
  RunLog log = RunFrames(400, [&](int frame, Keys&, uint32_t&) {
    if (frame == 2) {
      EXPECT_EQ(Stage, 42);
      EXPECT_EQ(Difficulty, 2);
      EXPECT_EQ(PracticeMode, 1);
      EXPECT_EQ(BulletSpeedLevel, 3);
      EXPECT_EQ(FireSpeedLevel, 17);
      EXPECT_EQ(ScreenFade.active, 1);
      EXPECT_EQ(ScreenFade.r + ScreenFade.g + ScreenFade.b, 3 * 255);
      EXPECT_EQ(ScreenFade.mode, 2);
      EXPECT_EQ(Bgm[BgmNo].state, 3);
      EXPECT_EQ(StateFrames, 0);
    }
    if (FuncState == 98 && whiteOutEndMs < 0) whiteOutEndMs = PlayStartMs;
    if (FuncState == 100 && playFrame < 0) {
      playFrame = frame;
      playStartMs = PlayStartMs;
      playWallAtStart = WallpaperImage[Wallpaper[2]];
    }
    if (playFrame >= 0 && frame == playFrame + kIdlePictureFrames + 10) {
      titleWallLater = WallpaperImage[Wallpaper[0]];
      playWallLater = WallpaperImage[Wallpaper[2]];
    }
    GameSpeed = 0.5;
    fadeCounter.push_back(ScreenFade.counter);
    fadeActive.push_back(ScreenFade.active);
    gameTime.push_back(GameTime);
  });
  EXPECT_EQ(log.stateAtPump[1], 1);
  EXPECT_EQ(log.stateAtPump[2], 97);
  // 40 frames of white-out (3 per frame up to 120), then 98 and the hold.
  for (int f = 2; f <= 41; ++f) EXPECT_EQ(log.stateAtPump[f], 97) << f;
  EXPECT_EQ(fadeCounter[41], 117);
  EXPECT_EQ(log.stateAtPump[42], 98);
  EXPECT_EQ(log.stateAtPump[43], 99);
  ASSERT_GT(playFrame, 43);
  EXPECT_EQ(log.stateAtPump[playFrame - 1], 99);
  // Play begins more than a second after the white-out ended, and its clock is
  // taken when it begins.
  EXPECT_GT(playStartMs, whiteOutEndMs + 1000);
  EXPECT_EQ(playStartMs, log.nowAtPump[playFrame - 1]);
  EXPECT_EQ(static_cast<uint32_t>(HiScore), 4000000000u);
  EXPECT_EQ(BackNo, 2);
  // The play's wallpaper was loaded at the stage's start, not by a play frame; the
  // title's is gone once play has not drawn it for a while.
  EXPECT_NE(playWallAtStart, 0);  // kPfFail here: the scratch folder has no dat/
  EXPECT_EQ(titleWallLater, 0);
  EXPECT_EQ(playWallLater, playWallAtStart);
  // The white fades out from the first play frame on, over 120 frames.
  EXPECT_EQ(fadeCounter[playFrame], 119);
  EXPECT_EQ(fadeActive[playFrame + 117], 1);
  EXPECT_EQ(fadeActive[playFrame + 119], 0);
  EXPECT_EQ(fadeCounter[playFrame + 150], 119 - 150);
  // GameTime moves by GameSpeed in every play frame.
  EXPECT_DOUBLE_EQ(gameTime[playFrame + 11] - gameTime[playFrame + 1], 5.0);
  SetSaveDefaults();
}

// Once the darkening after a play is done the result screen opens with the title
// music queued and the stage backgrounds released; a saved music volume out of
// range gives the nearest valid level.
TEST_F(Loop, DarkeningHandsOverToTheResultScreen) {
  struct Case {
    int counter;
    int32_t bgmVolume;
    int stateAfter;
    double level;
  };
  // The darkening of the frame adds 1 to the counter before the loop looks at it;
  // 58 stays below 61 through the last frame of the run too.
  const Case cases[] = {{58, 80, 201, -1}, {60, 80, 202, 204.0}, {60, 120, 202, 255.0},
                        {60, -40, 202, 0.0}};
  for (const Case& c : cases) {
    RunLog log = RunFrames(12, [&](int frame, Keys&, uint32_t&) {
      if (frame != 10) return;
      FuncState = kSceneDarkening;
      ScreenFade.counter = c.counter;
      BgmVolume = c.bgmVolume;
      BgmNo = 42;
      BgmLevel = -1;
      Bgm[0].state = 2;
      StateFrames = 33;
      StageBackHandle[0] = 0;
      StageBackHandle[7] = 12345;  // not a live handle: releasing it does nothing
    });
    EXPECT_EQ(log.stateAtPresent[10], c.stateAfter) << c.counter;
    if (c.stateAfter == 202) {
      EXPECT_EQ(BgmNo, 0);
      EXPECT_EQ(Bgm[0].state, 2);  // queued, then loaded and playing by the next frame's music step
      EXPECT_EQ(StateFrames, 1) << "0 at the change, then the result screen's first drawn frame";
      EXPECT_EQ(StageBackHandle[7], 0);
      EXPECT_DOUBLE_EQ(BgmLevel, c.level) << c.bgmVolume;
    } else {
      EXPECT_EQ(BgmNo, 42);
      EXPECT_EQ(StageBackHandle[7], 12345);
    }
  }
  StageBackHandle[7] = 0;
  BgmVolume = 80;
}

TEST_F(Loop, ScreenshotsAreNamedByTheSecondAndShowThePresentedFrame) {
  PfHeadlessOptions options;
  options.date = PfDate{2009, 3, 7, 5, 4, 1};  // the title frames run two seconds later
  std::vector<uint8_t> shownAt3;
  RunLog log = RunFrames(
      10,
      [](int frame, Keys& keys, uint32_t&) {
        keys.k[kP] = frame == 3 || frame == 5;
        if (frame == 4) {
          EXPECT_EQ(CaptureNotice, kCaptureNoticeFrames);
        }
      },
      options, true, [&](int frame) {
        if (frame == 3) PfHeadlessReadScreen(&shownAt3);
      });
  EXPECT_EQ(log.nowAtPump[3], kStart + 2000 + 1000 / 60);
  EXPECT_LT(log.nowAtPump[5], kStart + 3000) << "both shots fall in the same second";
  ASSERT_TRUE(std::filesystem::is_directory("ss"));
  const char* first = "ss/2009y03m07d05h04m03s_1.bmp";
  const char* second = "ss/2009y03m07d05h04m03s_2.bmp";
  ASSERT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_FALSE(std::filesystem::exists("ss/2009y03m07d05h04m03s_3.bmp"));

  // A 24-bit BMP of the whole screen holding what frame 3 presented.
  std::string bmp = ReadFile(first);
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  auto le32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, bmp.data() + at, 4);
    return v;
  };
  int32_t offset = le32(10), w = le32(18), h = le32(22);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h < 0 ? -h : h, 480);
  ASSERT_EQ(shownAt3.size(), 640u * 480 * 4);
  const size_t stride = 640 * 3;
  ASSERT_GE(bmp.size(), offset + stride * 480);
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    int row = h > 0 ? 479 - y : y;
    for (int x = 0; x < 640; ++x) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(bmp.data()) + offset + row * stride + x * 3;
      const uint8_t* s = &shownAt3[(static_cast<size_t>(y) * 640 + x) * 4];
      differing += p[0] != s[2] || p[1] != s[1] || p[2] != s[0];
    }
  }
  EXPECT_EQ(differing, 0);
}

// A shot the disk could not take leaves nothing behind (a part file would only use
// up the room the next save needs) and shows no notice: the player was not given a
// picture.
TEST_F(Loop, AFailedScreenshotLeavesNoFileAndNoNotice) {
  int noticeAfter = -1;
  RunLog log = RunFrames(8, [&](int frame, Keys& keys, uint32_t&) {
    keys.k[kP] = frame == 3;
    gDiskFails = frame == 3;
    if (frame == 4) noticeAfter = CaptureNotice;
  });
  gDiskFails = false;
  EXPECT_EQ(log.result, 0);
  EXPECT_EQ(noticeAfter, 0);
  ASSERT_TRUE(std::filesystem::is_directory("ss"));
  EXPECT_TRUE(std::filesystem::is_empty("ss"));
}

TEST_F(Loop, ScreenshotPathTakesTheFirstFreeSuffixUpTo99) {
  char folder[256];
  PfJoinPath(folder, sizeof folder, PfUserDataDir(), "ss");
  const std::string ss = folder;
  char path[128];
  ScreenshotPath(2009, 3, 7, 5, 4, 3, path, sizeof path);
  EXPECT_EQ(path, ss) << "without the folder the name stays the folder's";
  std::filesystem::create_directory("ss");
  ScreenshotPath(2009, 3, 7, 5, 4, 3, path, sizeof path);
  EXPECT_EQ(path, ss + "/2009y03m07d05h04m03s_1.bmp");
  WriteFile(path, "x");
  ScreenshotPath(2009, 3, 7, 5, 4, 3, path, sizeof path);
  EXPECT_EQ(path, ss + "/2009y03m07d05h04m03s_2.bmp");
  // A link that points nowhere takes its name all the same: nothing is written
  // through it.
  std::filesystem::create_symlink("/nonexistent/elsewhere.bmp", path);
  ScreenshotPath(2009, 3, 7, 5, 4, 3, path, sizeof path);
  EXPECT_EQ(path, ss + "/2009y03m07d05h04m03s_3.bmp");
  ScreenshotPath(2009, 3, 7, 5, 4, 4, path, sizeof path);
  EXPECT_EQ(path, ss + "/2009y03m07d05h04m04s_1.bmp");
  for (int i = 2; i <= 99; ++i) WriteFile("ss/2009y03m07d05h04m03s_" + std::to_string(i) + ".bmp", "x");
  ScreenshotPath(2009, 3, 7, 5, 4, 3, path, sizeof path);
  EXPECT_EQ(path, ss + "/2009y03m07d05h04m03s_99.bmp") << "all taken: the last is reused";
  ScreenshotPath(12345, 12, 31, 23, 59, 59, path, 12);
  EXPECT_EQ(std::strlen(path), 11u) << "a short buffer is never overrun";
}

}  // namespace
