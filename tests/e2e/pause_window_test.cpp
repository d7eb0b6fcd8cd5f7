// The real game in a window on a virtual X display: a play pauses when another
// window takes the focus, stays paused when the focus comes back, shows the darkened
// last frame with the words (in the game's own screenshot), and the Pause key resumes.
#include <cmath>
#include <set>

#include "pictures.h"
#include "platform/platform.h"
#include "xserver.h"

namespace {

using namespace e2e;

double Mean(const Picture& s, int x1, int y1, int x2, int y2) {
  double sum = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      for (int c = 0; c < 3; ++c) sum += s.rgb[(static_cast<size_t>(y) * s.w + x) * 3 + c];
  return sum / (3.0 * (x2 - x1) * (y2 - y1));
}

// Pixels near white inside and outside the box where the paused picture has its words.
void BrightPixels(const Picture& s, int* inWords, int* elsewhere) {
  *inWords = *elsewhere = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const uint8_t* p = &s.rgb[(static_cast<size_t>(y) * s.w + x) * 3];
      if (p[0] <= 200 || p[1] <= 200 || p[2] <= 200) continue;
      ++(x >= 160 && x < 480 && y >= 196 && y < 284 ? *inWords : *elsewhere);
    }
}

class PauseWindow : public ::testing::Test {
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
  void Key(const char* key, int afterMs = 400) { x_.Key(key, 250, afterMs); }
  // The game's own screenshot of what it shows now: the first new file that reads
  // whole (a busy machine may still be writing it).
  bool Screenshot(const WorkDir& work, Picture* s) {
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
        if (!seen_.count(f) && ReadBmpPicture(f, s) && s->w == kPfScreenW && s->h == kPfScreenH) {
          seen_.insert(f);
          return true;
        }
      SleepMs(100);
    }
    return false;
  }
  XServer x_;
  pid_t game_ = -1;
  std::set<fs::path> seen_;
};

TEST_F(PauseWindow, LosingTheFocusPausesThePlayAndThePauseKeyResumes) {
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

  // OK on every screen, from the title through stage 0 and Easy to the start entry,
  // until the white-out before the play shows; then the play once the white is gone.
  Picture shot;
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
  // The white-out fades over several frames, and a busy machine may catch the play
  // while the board is still lit by it: the reference is a board that has settled.
  Picture play = shot;
  for (int tries = 0; tries < 20; ++tries) {
    SleepMs(300);
    ASSERT_TRUE(Screenshot(work, &shot));
    const double before = Mean(play, 0, 150, 150, 420), now = Mean(shot, 0, 150, 150, 420);
    play = shot;
    if (std::abs(now - before) <= 0.03 * before) break;
  }

  // Another window takes the focus (the root window will do), and then gives it back.
  ASSERT_TRUE(Sh("xdotool search --maxdepth 0 --name '' windowfocus %1 2>/dev/null"));
  SleepMs(600);
  Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");
  SleepMs(600);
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
  SleepMs(1000);
  Picture still;
  ASSERT_TRUE(Screenshot(work, &still));
  EXPECT_TRUE(still.rgb == shot.rgb) << "regaining the focus resumed the play";

  Key("Pause", 600);
  ASSERT_TRUE(Screenshot(work, &shot));
  BrightPixels(shot, &inWords, &elsewhere);
  EXPECT_GT(elsewhere, 200) << "the Pause key did not resume the play";
}

}  // namespace
