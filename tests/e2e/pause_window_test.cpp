// The real game in a window on a virtual X display: a play pauses when another
// window takes the focus, stays paused when the focus comes back, shows the darkened
// last frame with the words (in the game's own screenshot), and the Pause key resumes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "sim_run.h"

namespace {

using namespace e2e;

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // top row first
};

// The game's screenshots: 24-bit BMP, rows bottom up.
bool ReadShot(const fs::path& path, Shot* s) {
  const std::string b = ReadText(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  };
  const uint32_t offset = u32(10);
  const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
  if (w != kPfScreenW || h != kPfScreenH) return false;
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  if (offset + stride * h > b.size()) return false;
  s->w = w;
  s->h = h;
  s->rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        s->rgb[(static_cast<size_t>(y) * w + x) * 3 + c] = static_cast<uint8_t>(b[offset + stride * (h - 1 - y) + static_cast<size_t>(x) * 3 + 2 - c]);
  return true;
}

double Mean(const Shot& s, int x1, int y1, int x2, int y2) {
  double sum = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      for (int c = 0; c < 3; ++c) sum += s.rgb[(static_cast<size_t>(y) * s.w + x) * 3 + c];
  return sum / (3.0 * (x2 - x1) * (y2 - y1));
}

// Pixels near white inside and outside the box where the paused picture has its words.
void BrightPixels(const Shot& s, int* inWords, int* elsewhere) {
  *inWords = *elsewhere = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const uint8_t* p = &s.rgb[(static_cast<size_t>(y) * s.w + x) * 3];
      if (p[0] <= 200 || p[1] <= 200 || p[2] <= 200) continue;
      ++(x >= 160 && x < 480 && y >= 196 && y < 284 ? *inWords : *elsewhere);
    }
}

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class PauseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps brings them)";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      unsetenv("LD_PRELOAD");
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
    for (int i = 0; i < 100 && !Sh("xdotool getdisplaygeometry >/dev/null 2>&1"); ++i) Sleep(100);
  }
  void TearDown() override {
    if (game_ > 0) {
      kill(game_, SIGKILL);
      waitpid(game_, nullptr, 0);
    }
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }
  bool Sh(const std::string& cmd) { return std::system(("env -u LD_PRELOAD DISPLAY=" + display_ + " " + cmd).c_str()) == 0; }
  void Key(const char* key, int afterMs = 400) {
    Sh(std::string("xdotool keydown ") + key);
    Sleep(250);
    Sh(std::string("xdotool keyup ") + key);
    Sleep(afterMs);
  }
  // The game's own screenshot of what it shows now: the first new file that reads
  // whole (a busy machine may still be writing it).
  bool Screenshot(const WorkDir& work, Shot* s) {
    auto files = [&] {
      std::vector<fs::path> out;
      if (fs::exists(work / "ss"))
        for (const auto& e : fs::directory_iterator(work / "ss")) out.push_back(e.path());
      std::sort(out.begin(), out.end());
      return out;
    };
    for (const fs::path& f : files()) seen_.insert(f);
    Key("p", 100);
    for (int tries = 0; tries < 100; ++tries) {
      for (const fs::path& f : files())
        if (!seen_.count(f) && ReadShot(f, s)) {
          seen_.insert(f);
          return true;
        }
      Sleep(100);
    }
    return false;
  }
  std::string display_;
  pid_t xvfb_ = -1, game_ = -1;
  std::set<fs::path> seen_;
};

TEST_F(PauseWindow, LosingTheFocusPausesThePlayAndThePauseKeyResumes) {
  WorkDir work;
  fs::copy_file(ORVELLE_GAME, work / "orvelle");
  fs::create_directory_symlink(GameDir() / "dat", work / "dat");
  game_ = fork();
  if (game_ == 0) {
    if (chdir(work.path().c_str()) != 0) _exit(126);
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl("./orvelle", "orvelle", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(Sh("timeout 20 xdotool search --sync --name Orvelle >/dev/null"));
  Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");

  // OK on every screen, from the title through stage 0 and Easy to the start entry,
  // until the white-out before the play shows; then the play once the white is gone.
  Shot shot;
  bool white = false, playing = false;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
       !playing && std::chrono::steady_clock::now() < until;) {
    ASSERT_EQ(waitpid(game_, nullptr, WNOHANG), 0) << "the game ended";
    if (!white) Key("z", 300);
    if (!Screenshot(work, &shot)) continue;
    const double mean = Mean(shot, 0, 0, kPfScreenW, kPfScreenH);
    if (mean > 180) white = true;
    else if (white && mean < 120) playing = true;
  }
  ASSERT_TRUE(playing) << (white ? "the white-out never ended" : "no white-out: the menus did not start a play");
  const Shot play = shot;

  // Another window takes the focus (the root window will do), and then gives it back.
  ASSERT_TRUE(Sh("xdotool search --maxdepth 0 --name '' windowfocus %1 2>/dev/null"));
  Sleep(600);
  Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");
  Sleep(600);
  ASSERT_TRUE(Screenshot(work, &shot));
  int inWords = 0, elsewhere = 0;
  BrightPixels(shot, &inWords, &elsewhere);
  EXPECT_EQ(elsewhere, 0) << "the picture is not darkened";
  EXPECT_GT(inWords, 50) << "no words over the paused picture";
  // The board beside the field, which barely changes in a second of play, at the
  // veil's 105/255.
  const double board = Mean(shot, 0, 150, 150, 420) / Mean(play, 0, 150, 150, 420);
  EXPECT_GT(board, 0.3);
  EXPECT_LT(board, 0.55);
  Sleep(1000);
  Shot still;
  ASSERT_TRUE(Screenshot(work, &still));
  EXPECT_TRUE(still.rgb == shot.rgb) << "regaining the focus resumed the play";

  Key("Pause", 600);
  ASSERT_TRUE(Screenshot(work, &shot));
  BrightPixels(shot, &inWords, &elsewhere);
  EXPECT_GT(elsewhere, 200) << "the Pause key did not resume the play";
}

}  // namespace
