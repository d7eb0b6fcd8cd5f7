// The real game in a real window: the game as scripts/play builds it, started in a
// fresh working folder on a virtual X display, driven by keys sent through xdotool
// from the title through a play to the result screen and out by the quit entry. The
// game's own screenshots (its screenshot key) show each screen in turn: none black,
// each nearest to the runner's picture of that same screen.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/replay_file.h"
#include "platform/platform.h"
#include "pictures.h"
#include "sim_run.h"
#include "xserver.h"

namespace {

using namespace e2e;

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps brings them)";
    ASSERT_TRUE(x_.Start()) << "Xvfb did not start";
  }
  void TearDown() override {
    if (game_ > 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
  }
  bool Sh(const std::string& cmd) { return x_.Sh(cmd); }
  void Key(const char* key, int holdMs = 200, int afterMs = 400) { x_.Key(key, holdMs, afterMs); }
  std::vector<fs::path> Screenshots(const WorkDir& work) {
    std::vector<fs::path> out;
    if (!fs::exists(work / "ss")) return out;
    for (const auto& e : fs::directory_iterator(work / "ss")) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  XServer x_;
  pid_t game_ = -1;
};

enum Screen { kTitle, kStageSelect, kPlay, kResult, kScreens };
const char* const kScreenNames[kScreens] = {"title", "stage select", "play", "result"};

TEST_F(RealWindow, TitleToPlayToResultAndOutByTheQuitEntry) {
  // The runner's pictures of the four screens, from the same menu path.
  WorkDir ref;
  ref.LinkShippedData();
  const std::string refScript =
      "60 tap Z\n100 tap Z\n130 tap Z\n170 tap Z\n300 key down Z\n500 key up Z\n520 tap ESC\n";
  SimResult sim = RunSim(
      ref, "--frames 900 --shot 50:title.png --shot 95:stage.png --shot 480:play.png --shot 899:result.png",
      refScript);
  ASSERT_EQ(sim.status, 0) << sim.err;
  ASSERT_EQ(sim.states[899], 202) << "the reference run did not reach the result screen";
  const char* files[kScreens] = {"title.png", "stage.png", "play.png", "result.png"};
  std::vector<double> refs[kScreens];
  for (int i = 0; i < kScreens; ++i) {
    Picture p;
    ASSERT_TRUE(ReadPngPicture(ref / files[i], &p)) << files[i];
    refs[i] = Blocks(p);
  }

  // The game itself, in a fresh folder holding only the game and its data.
  WorkDir work;
  fs::copy_file(ORVELLE_GAME, work / "orvelle");
  fs::create_directory_symlink(GameDir() / "dat", work / "dat");
  game_ = fork();
  if (game_ == 0) {
    if (chdir(work.path().c_str()) != 0) _exit(126);
    setenv("DISPLAY", x_.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl("./orvelle", "orvelle", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(Sh("timeout 20 xdotool search --sync --name Orvelle >/dev/null"));
  Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");

  // Screenshots with the game's own key until one shows the screen: not black, nearest
  // to that screen's reference and close to it (a screen still fading may not take
  // the next key yet). A busy machine only makes this slower, never wrong.
  std::set<fs::path> seen;
  int shotsOf[kScreens] = {};
  int lastClosest = -1;  // the screen the newest screenshot looked most like
  auto waitFor = [&](Screen want, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string last = "nothing";
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(game_, nullptr, WNOHANG) == game_) {
        game_ = -1;
        return ::testing::AssertionFailure() << "the game ended while waiting for the " << kScreenNames[want];
      }
      Key("p", 200, 300);
      for (const fs::path& shot : Screenshots(work)) {
        if (!seen.insert(shot).second) continue;
        Picture pic;
        if (!ReadBmpPicture(shot, &pic) || pic.w != kPfScreenW || pic.h != kPfScreenH) continue;
        const std::vector<double> b = Blocks(pic);
        int closest = 0;
        for (int r = 1; r < kScreens; ++r)
          if (Distance(b, refs[r]) < Distance(b, refs[closest])) closest = r;
        lastClosest = closest;
        const double d = Distance(b, refs[want]);
        last = std::string(kScreenNames[closest]) + " (distance " + std::to_string(d) + ", brightness " +
               std::to_string(MeanLevel(pic)) + ")";
        if (closest == want && d < 12 && MeanLevel(pic) > 8) {
          ++shotsOf[want];
          return ::testing::AssertionSuccess();
        }
      }
    }
    return ::testing::AssertionFailure() << "no screenshot showed the " << kScreenNames[want]
                                         << "; the last looked like " << last;
  };

  ASSERT_TRUE(waitFor(kTitle, 40));
  Key("z");  // start
  ASSERT_TRUE(waitFor(kStageSelect, 20));
  Key("z");  // stage 0
  Key("z");  // Easy
  Key("z");  // start the play
  ASSERT_TRUE(waitFor(kPlay, 40));
  Sh("xdotool keydown z");  // fire for a while
  SleepMs(2000);
  Sh("xdotool keyup z");
  SleepMs(300);
  Key("Escape");  // end the play; the field darkens into the result screen
  ASSERT_TRUE(waitFor(kResult, 30));
  // The first entry: back to the stage select. The after-play menu takes keys only
  // once the field has brightened back, and a slow machine may still show the fade
  // when the result is first recognised: while it still shows the result, press again.
  auto pressed = ::testing::AssertionFailure();
  for (int tries = 0; tries < 4 && !pressed; ++tries) {
    Key("z");
    pressed = waitFor(kStageSelect, 5);
    if (!pressed && lastClosest != kResult) {
      pressed = waitFor(kStageSelect, 20);  // the key was taken: the rest is the fade
      break;
    }
  }
  ASSERT_TRUE(pressed);
  Key("x");  // back to the title
  ASSERT_TRUE(waitFor(kTitle, 20));
  Key("x", 200, 800);  // the cursor jumps to the quit entry
  Key("z", 200, 0);    // quit

  int status = 0;
  bool ended = false;
  for (int i = 0; i < 300 && !ended; ++i) {
    ended = waitpid(game_, &status, WNOHANG) == game_;
    if (!ended) SleepMs(100);
  }
  ASSERT_TRUE(ended) << "the game did not end by its quit entry";
  game_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(fs::exists(work / "save.dat"));
  for (int i = 0; i < kScreens; ++i) EXPECT_GT(shotsOf[i], 0) << kScreenNames[i];

  // The play left its replay; headless, it plays the same play: it verifies, and its
  // result is the real play's, as the game recorded it in save.dat.
  std::vector<fs::path> replays;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work / "replays", ec)) replays.push_back(e.path());
  ASSERT_EQ(replays.size(), 1u) << "the play left no replay";
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(replays[0].c_str(), &replay, &error)) << error;
  EXPECT_EQ(replay.trailer.how, ReplayEnd::kQuit);
  WorkDir headless;
  headless.LinkShippedData();
  SimResult watched = RunSim(headless, "--video none --replay '" + replays[0].string() + "' --verify");
  EXPECT_EQ(watched.status, 0) << watched.err;
  WorkDir records;
  records.LinkShippedData();
  fs::copy_file(work / "save.dat", records / "save.dat");
  SimResult real = RunSim(records, "--video none --frames 3");
  ASSERT_EQ(real.status, 0) << real.err;
  auto object = [](const std::string& json, const std::string& name) {
    const size_t at = json.find("\"" + name + "\":{");
    return at == std::string::npos ? std::string() : json.substr(at, json.find('}', at) - at);
  };
  for (const char* name : {"BestScore", "ClearMarks", "ParRecord", "HitTotal", "FiredTotal"}) {
    EXPECT_EQ(object(watched.report, name), object(real.report, name)) << name;
  }
  EXPECT_EQ(JsonInt(watched.report, "Score"), replay.trailer.state.score);

  // Watched in the window, with a key held for fast-forward: it plays to its result
  // screen and the game ends by itself, having written none of the player's files.
  WorkDir watch;
  fs::copy_file(ORVELLE_GAME, watch / "orvelle");
  fs::create_directory_symlink(GameDir() / "dat", watch / "dat");
  fs::copy_file(replays[0], watch / "play.orr");
  game_ = fork();
  if (game_ == 0) {
    if (chdir(watch.path().c_str()) != 0) _exit(126);
    setenv("DISPLAY", x_.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl("./orvelle", "orvelle", "--replay", "play.orr", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(Sh("timeout 20 xdotool search --sync --name Orvelle >/dev/null"));
  Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");
  Sh("xdotool keydown shift");
  ended = false;
  for (int i = 0; i < 600 && !ended; ++i) {
    ended = waitpid(game_, &status, WNOHANG) == game_;
    if (!ended) SleepMs(100);
  }
  Sh("xdotool keyup shift");
  ASSERT_TRUE(ended) << "the watched replay did not end by itself";
  game_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_FALSE(fs::exists(watch / "save.dat"));
  EXPECT_FALSE(fs::exists(watch / "replays"));
}

}  // namespace
