// How the game's picture reaches a real screen: the game as scripts/play builds it, on
// a virtual X display of a given size without a window manager, its window read back
// from the X server with xwd and compared with the game's own screenshot (its
// screenshot key) enlarged as the chosen filter should enlarge it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "pictures.h"
#include "platform/platform.h"
#include "sim_run.h"
#include "xserver.h"

namespace {

using namespace e2e;

void Stop(pid_t* pid, int sig) {
  if (*pid <= 0) return;
  kill(*pid, sig);
  waitpid(*pid, nullptr, 0);
  *pid = -1;
}

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

class ShownGame : public ::testing::Test {
 protected:
  void TearDown() override {
    Stop(&game_, SIGKILL);
    Stop(&weston_, SIGTERM);
  }
  // Xvfb of this size and the game on it, in a fresh folder with this orvelle.ini.
  void Start(int screenW, int screenH, const std::vector<std::string>& args, const std::string& ini = "") {
    StartX(screenW, screenH);
    if (IsSkipped() || HasFatalFailure()) return;
    LaunchGame(args, ini, {});
    if (HasFatalFailure()) return;
    window_ = Output("timeout 30 xdotool search --sync --name Orvelle | head -n 1");
    ASSERT_FALSE(window_.empty()) << "no game window";
    Sh("xdotool windowfocus " + window_ + " >/dev/null 2>&1");
  }
  void StartX(int screenW, int screenH) {
    if (!HaveTool("Xvfb") || !HaveTool("xdotool") || !HaveTool("xwd") || !HaveTool("xwininfo"))
      GTEST_SKIP() << "Xvfb, xdotool, xwd or xwininfo missing (scripts/install-deps brings them)";
    ASSERT_TRUE(x_.Start(screenW, screenH)) << "Xvfb did not start";
  }
  void LaunchGame(const std::vector<std::string>& args, const std::string& ini,
                  const std::vector<std::pair<std::string, std::string>>& env) {
    if (!fs::exists(work_ / "orvelle")) {
      fs::copy_file(ORVELLE_GAME, work_ / "orvelle");
      fs::create_directory_symlink(GameDir() / "dat", work_ / "dat");
    }
    if (!ini.empty()) WriteText(work_ / "orvelle.ini", ini);
    game_ = fork();
    if (game_ == 0) {
      if (chdir(work_.path().c_str()) != 0) _exit(126);
      setenv("DISPLAY", x_.display().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      if (!freopen("game.err", "w", stderr)) _exit(125);
      std::vector<char*> argv{const_cast<char*>("./orvelle")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv("./orvelle", argv.data());
      _exit(127);
    }
  }
  bool Sh(const std::string& cmd) { return x_.Sh(cmd); }
  std::string Output(const std::string& cmd) { return x_.Output(cmd); }

  Geometry WindowGeometry() {
    Geometry g;
    const std::string s = Output("xwininfo -id " + window_);
    auto field = [&](const char* name) {
      const size_t at = s.find(name);
      return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + std::strlen(name));
    };
    g.x = field("Absolute upper-left X:");
    g.y = field("Absolute upper-left Y:");
    g.w = field("Width:");
    g.h = field("Height:");
    return g;
  }
  // Waits until the window has this size (the server may take a moment to follow).
  ::testing::AssertionResult WaitForSize(int w, int h, int seconds = 20) {
    Geometry g;
    for (int i = 0; i < seconds * 10; ++i) {
      g = WindowGeometry();
      if (g.w == w && g.h == h) return ::testing::AssertionSuccess();
      SleepMs(100);
    }
    return ::testing::AssertionFailure() << "the window is " << g.w << "x" << g.h << ", not " << w << "x" << h;
  }
  void Key(const std::string& key) {
    Sh("xdotool windowfocus " + window_ + " >/dev/null 2>&1");
    Sh("xdotool keydown " + key);
    SleepMs(150);
    Sh("xdotool keyup " + key);
  }
  bool Capture(Picture* pic) {
    const fs::path file = work_ / "window.xwd";
    return Sh("xwd -silent -id " + window_ + " -out '" + file.string() + "'") && ReadXwdPicture(file, pic);
  }
  // The game's screenshot key, then the window read back at once: the same screen a
  // few frames apart. False while the game is still loading or fading (the two differ).
  bool ShotAndCapture(Picture* shot, Picture* shown) {
    const size_t before = Shots().size();
    Key("p");
    // A busy machine (or the sanitizer build) may take seconds over one picture.
    for (int i = 0; i < 100 && Shots().size() == before; ++i) SleepMs(50);
    const std::vector<fs::path> shots = Shots();
    if (shots.size() == before) return Missed("no screenshot within 5 s");
    if (!Capture(shown)) return Missed("the window could not be read");
    if (!ReadBmpPicture(shots.back(), shot) || shot->w != kPfScreenW) return Missed("the screenshot is not a whole picture");
    if (MeanLevel(*shot) <= 8) return Missed("the screenshot is dark");
    return true;
  }
  // Shots until one is nearer `want` than `other`: on a loaded machine a screen may
  // still be fading in long after the key. Fails with the last distances once
  // `seconds` have passed.
  ::testing::AssertionResult ShotNearer(Picture* shot, const Picture& want, const Picture& other,
                                        int seconds = 60) {
    Picture shown;
    double toWant = -1, toOther = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (ShotAndCapture(shot, &shown)) {
        toWant = Distance(Blocks(*shot), Blocks(want));
        toOther = Distance(Blocks(*shot), Blocks(other));
        if (toWant < toOther) return ::testing::AssertionSuccess();
        missed_ = "the screen is still the other one";
      }
      SleepMs(300);
    }
    return ::testing::AssertionFailure() << "distance " << toWant << " to the wanted picture, " << toOther
                                         << " to the other; last try: " << missed_
                                         << "; the game said: " << ReadText(work_ / "game.err");
  }
  bool Missed(const char* why) {
    missed_ = why;
    return false;
  }
  std::string missed_;
  std::vector<fs::path> Shots() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(work_ / "ss", ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
      return fs::last_write_time(a) < fs::last_write_time(b);
    });
    return out;
  }
  // Repeats shot-and-capture until `near(shot, shown)` holds or time runs out; the last
  // pair is kept for the test's own checks. The title screen animates only a few
  // stars and the frame counter, so a pair taken together is near at once; a pair
  // taken across the loading picture or a fade is not.
  template <typename Near>
  ::testing::AssertionResult SettledPair(Picture* shot, Picture* shown, Near near, int seconds = 120) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string last = "no pair";
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(game_, nullptr, WNOHANG) == game_) {
        game_ = -1;
        return ::testing::AssertionFailure() << "the game ended: " << ReadText(work_ / "game.err");
      }
      if (ShotAndCapture(shot, shown)) {
        const double d = near(*shot, *shown);
        last = "difference " + std::to_string(d);
        if (d >= 0) return ::testing::AssertionSuccess();
      }
      SleepMs(500);
    }
    return ::testing::AssertionFailure() << "the shown picture never matched the screenshot: " << last;
  }
  // The title's quit entry (cancel jumps to it), and the game's own end.
  ::testing::AssertionResult Quit() {
    Key("x");
    SleepMs(800);
    Key("z");
    for (int i = 0; i < 300; ++i) {
      int status = 0;
      if (waitpid(game_, &status, WNOHANG) == game_) {
        game_ = -1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the game ended with status " << status;
      }
      SleepMs(100);
    }
    return ::testing::AssertionFailure() << "the game did not end by its quit entry";
  }
  int SavedWindowMode() {
    WorkDir probe;
    fs::copy_file(work_ / "save.dat", probe / "save.dat");
    probe.LinkShippedData();
    const SimResult r = RunSim(probe, "--frames 1");
    return static_cast<int>(JsonInt(r.report, "WindowMode"));
  }

  WorkDir work_;
  XServer x_;
  std::string window_;
  pid_t weston_ = -1, game_ = -1;
};

// The sharp filter's picture for a fit of w x h: nearest up to the next whole multiple,
// then linear down.
Picture SharpReference(const Picture& shot, int w, int h) {
  const int up = std::min(w / kPfScreenW, h / kPfScreenH) + 1;
  return LinearResized(NearestEnlarged(shot, up), w, h);
}

TEST_F(ShownGame, PixelFullScreenAt2560x1440IsAnExactTripleWithBlackSides) {
  Start(2560, 1440, {"--fullscreen", "--filter", "pixel"});
  ASSERT_TRUE(WaitForSize(2560, 1440));
  Picture shot, shown;
  ASSERT_TRUE(SettledPair(&shot, &shown, [](const Picture& s, const Picture& c) {
    const double d = MeanDifference(Crop(c, 320, 0, 1920, 1440), NearestEnlarged(s, 3));
    return d < 1.5 ? d : -1;
  }));
  EXPECT_TRUE(AllBlack(shown, 0, 0, 320, 1440));
  EXPECT_TRUE(AllBlack(shown, 2240, 0, 2560, 1440));
  const Picture picture = Crop(shown, 320, 0, 1920, 1440);
  EXPECT_GE(UniformBlockShare(picture, 3), 0.99);
  EXPECT_GT(MeanLevel(picture), 8);
  // --fullscreen was for this run: the saved mode stays the window, and the window's
  // first size (the desktop's largest multiple) is what orvelle.ini remembers.
  ASSERT_TRUE(Quit());
  EXPECT_EQ(SavedWindowMode(), 1);
  const std::string ini = ReadText(work_ / "orvelle.ini");
  EXPECT_NE(ini.find("window_width = 1920\nwindow_height = 1440\n"), std::string::npos) << ini;
}

TEST_F(ShownGame, SharpFullScreenAt1920x1080IsNearestTripleThenLinearDown) {
  Start(1920, 1080, {"--fullscreen"});  // sharp is the default
  ASSERT_TRUE(WaitForSize(1920, 1080));
  Picture shot, shown;
  double sharp = 0, smooth = 0;
  ASSERT_TRUE(SettledPair(&shot, &shown, [&](const Picture& s, const Picture& c) {
    const Picture picture = Crop(c, 240, 0, 1440, 1080);
    sharp = MeanDifference(picture, SharpReference(s, 1440, 1080));
    smooth = MeanDifference(picture, LinearResized(s, 1440, 1080));
    return sharp < 1.2 ? sharp : -1;
  }));
  EXPECT_LT(sharp, smooth) << "closer to a plain linear enlargement than to the sharp one";
  EXPECT_TRUE(AllBlack(shown, 0, 0, 240, 1080));
  EXPECT_TRUE(AllBlack(shown, 1680, 0, 1920, 1080));
}

TEST_F(ShownGame, FirstWindowIsTheLargestWholeMultipleAndAResizeLetterboxes) {
  Start(1920, 1080, {});
  ASSERT_TRUE(WaitForSize(1280, 960));
  const Geometry g = WindowGeometry();
  EXPECT_EQ(g.x, 320);
  EXPECT_EQ(g.y, 60);
  Sh("xdotool windowsize " + window_ + " 1000 700");
  ASSERT_TRUE(WaitForSize(1000, 700));
  // 700/480 of the picture: 933 x 700, centred.
  Picture shot, shown;
  ASSERT_TRUE(SettledPair(&shot, &shown, [](const Picture& s, const Picture& c) {
    if (c.w != 1000 || c.h != 700) return -1.0;
    const double d = MeanDifference(Crop(c, 33, 0, 933, 700), SharpReference(s, 933, 700));
    return d < 1.2 ? d : -1;
  }));
  EXPECT_TRUE(AllBlack(shown, 0, 0, 33, 700));
  EXPECT_TRUE(AllBlack(shown, 966, 0, 1000, 700));
}

TEST_F(ShownGame, F11AndAltEnterToggleFullScreenAndTheSavedDisplayMode) {
  // A bad value is named on standard error and the game starts all the same.
  Start(1920, 1080, {"--vsync", "sometimes"}, "filter = blurry\nvsync = off\n");
  ASSERT_TRUE(WaitForSize(1280, 960));
  Picture shot, shown;
  ASSERT_TRUE(SettledPair(&shot, &shown, [](const Picture&, const Picture& c) { return c.w == 1280 ? 0.0 : -1; }));
  const std::string err = ReadText(work_ / "game.err");
  EXPECT_NE(err.find("filter = \"blurry\""), std::string::npos) << err;
  EXPECT_NE(err.find("--vsync \"sometimes\""), std::string::npos) << err;
  const Geometry before = WindowGeometry();

  Key("F11");
  ASSERT_TRUE(WaitForSize(1920, 1080));
  for (int i = 0; i < 50 && SavedWindowMode() != 0; ++i) SleepMs(100);
  EXPECT_EQ(SavedWindowMode(), 0);
  Key("alt+Return");
  ASSERT_TRUE(WaitForSize(1280, 960));
  const Geometry after = WindowGeometry();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  for (int i = 0; i < 50 && SavedWindowMode() != 1; ++i) SleepMs(100);
  EXPECT_EQ(SavedWindowMode(), 1);
  Key("alt+KP_Enter");
  ASSERT_TRUE(WaitForSize(1920, 1080));
  for (int i = 0; i < 50 && SavedWindowMode() != 0; ++i) SleepMs(100);
  ASSERT_EQ(SavedWindowMode(), 0);

  // Started again, the game opens in the saved full screen, and F11 leaves it.
  Stop(&game_, SIGKILL);
  fs::remove(work_ / "orvelle.lock");
  LaunchGame({}, "", {});
  window_ = Output("timeout 30 xdotool search --sync --name Orvelle | head -n 1");
  ASSERT_FALSE(window_.empty());
  ASSERT_TRUE(WaitForSize(1920, 1080));
  ASSERT_TRUE(SettledPair(&shot, &shown, [](const Picture&, const Picture& c) { return c.w == 1920 ? 0.0 : -1; }));
  Key("F11");
  ASSERT_TRUE(WaitForSize(1280, 960));
  for (int i = 0; i < 50 && SavedWindowMode() != 1; ++i) SleepMs(100);
  EXPECT_EQ(SavedWindowMode(), 1);
}

TEST_F(ShownGame, TheFullScreenKeyOnTheOptionsScreenIsTheOptionsDisplayMode) {
  // The runner's pictures of the title and the options screen, for knowing them.
  WorkDir ref;
  ref.LinkShippedData();
  const SimResult sim = RunSim(ref, "--frames 200 --shot 55:title.png --shot 199:options.png",
                               "60 tap 208\n70 tap 208\n80 tap 208\n90 tap 208\n100 tap 208\n120 tap Z\n");
  ASSERT_EQ(sim.status, 0) << sim.err;
  // And the options with full screen chosen on their first row (the cursor moved left).
  WorkDir refFull;
  refFull.LinkShippedData();
  const SimResult simFull = RunSim(refFull, "--frames 200 --shot 199:options.png",
                                   "60 tap 208\n70 tap 208\n80 tap 208\n90 tap 208\n100 tap 208\n120 tap Z\n140 tap 203\n");
  ASSERT_EQ(simFull.status, 0) << simFull.err;
  Picture titleRef, optionsRef, optionsFullRef;
  ASSERT_TRUE(ReadPngPicture(ref / "title.png", &titleRef));
  ASSERT_TRUE(ReadPngPicture(ref / "options.png", &optionsRef));
  ASSERT_TRUE(ReadPngPicture(refFull / "options.png", &optionsFullRef));

  Start(1920, 1080, {});
  ASSERT_TRUE(WaitForSize(1280, 960));
  Picture shot, shown;
  ASSERT_TRUE(SettledPair(&shot, &shown, [](const Picture&, const Picture& c) { return c.w == 1280 ? 0.0 : -1; }));
  // The title takes keys once its fade is over; a loaded machine may take a while
  // longer over the fade than the 1.5 s it takes on an idle one.
  SleepMs(1500);
  const double titleToOptions = Distance(Blocks(titleRef), Blocks(optionsRef));
  for (int i = 0; i < 20; ++i, SleepMs(300))
    if (ShotAndCapture(&shot, &shown) && Distance(Blocks(shot), Blocks(titleRef)) < 0.2 * titleToOptions) break;
  for (int i = 0; i < 5; ++i) {
    Key("Down");
    SleepMs(250);
  }
  Key("z");  // the options
  Picture options;
  ASSERT_TRUE(ShotNearer(&options, optionsRef, titleRef)) << "the options screen did not open";
  Key("F11");
  ASSERT_TRUE(WaitForSize(1920, 1080));
  // The options show full screen chosen.
  EXPECT_TRUE(ShotNearer(&options, optionsFullRef, optionsRef)) << "the options still show the window chosen";
  // Leaving the options compares the mode shown with the mode at entry: both are full
  // screen now, so the display stays as the key left it.
  Key("x");
  SleepMs(3000);
  EXPECT_TRUE(WaitForSize(1920, 1080, 1));
  for (int i = 0; i < 50 && SavedWindowMode() != 0; ++i) SleepMs(100);
  EXPECT_EQ(SavedWindowMode(), 0);
}

// Wayland at an output scale of 2: Weston's X11 backend, nested in Xvfb, gives the
// game a compositor with a seat (SDL 2.26 stops on one without) and shows its output
// in an X window that xwd reads like any other.
TEST_F(ShownGame, WaylandAtScaleTwoGetsAFullPixelDrawable) {
  if (!HaveTool("weston")) GTEST_SKIP() << "weston missing (scripts/install-deps brings it)";
  StartX(1600, 1200);
  if (IsSkipped() || HasFatalFailure()) return;
  const fs::path runtime = work_ / "run";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  const std::string socket = "orvelle-" + std::to_string(getpid());
  weston_ = fork();
  if (weston_ == 0) {
    setenv("DISPLAY", x_.display().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    unsetenv("LD_PRELOAD");
    unsetenv("WAYLAND_DISPLAY");
    const std::string log = (work_ / "weston.log").string(), sock = "--socket=" + socket;
    if (!freopen(log.c_str(), "w", stderr) || !freopen(log.c_str(), "a", stdout)) _exit(125);
    // The kiosk shell gives the one window the whole output: 640x480 points, 1280x960 pixels.
    execlp("weston", "weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--width=640",
           "--height=480", "--scale=2", "--use-pixman", "--idle-time=0", sock.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 200 && !fs::exists(runtime / socket); ++i) SleepMs(100);
  ASSERT_TRUE(fs::exists(runtime / socket)) << ReadText(work_ / "weston.log");
  window_ = Output("timeout 30 xdotool search --sync --class weston | head -n 1");
  ASSERT_FALSE(window_.empty()) << "no compositor window";
  LaunchGame({}, "", {{"SDL_VIDEODRIVER", "wayland"}, {"WAYLAND_DISPLAY", socket}, {"XDG_RUNTIME_DIR", runtime.string()}});
  Picture shot, shown;
  ASSERT_TRUE(SettledPair(&shot, &shown, [](const Picture& s, const Picture& c) {
    if (c.w != 1280 || c.h != 960) return -1.0;
    const double d = MeanDifference(c, NearestEnlarged(s, 2));
    return d < 1.2 ? d : -1;
  }));
  // Crisp: each game pixel one 2x2 block (the compositor's own pointer aside). A
  // picture the compositor enlarged itself would be linear, with few such blocks.
  EXPECT_GE(UniformBlockShare(shown, 2), 0.99);
}

}  // namespace
