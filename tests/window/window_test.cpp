// The game in its real window under a virtual X server, played with keys sent by
// xdotool: from the title into the first frames of a play, out through the result
// screen and the stage select, and back to the title. Each screen is recognised from
// the game's own screenshots (the P key), against the same screens drawn by the
// headless runner.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/harness.h"
#include "content/images_png.h"

namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A picture reduced to the mean colour of 20 x 20 blocks: enough to tell the screens
// apart, blind to the drifting lights and the small animations.
struct Blocks {
  std::array<double, 32 * 24 * 3> mean{};
  double Distance(const Blocks& o) const {
    double d = 0;
    for (size_t i = 0; i < mean.size(); ++i) d += std::abs(mean[i] - o.mean[i]);
    return d / mean.size();
  }
  double Brightness() const {
    double s = 0;
    for (double v : mean) s += v;
    return s / mean.size();
  }
};

// px: 640 x 480 RGB rows, top row first, given as a pixel reader.
template <typename Pixel>
Blocks Reduce(Pixel pixel) {
  Blocks b;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t* p = pixel(x, y);
      for (int c = 0; c < 3; ++c) b.mean[((y / 20) * 32 + x / 20) * 3 + c] += p[c] / 400.0;
    }
  return b;
}

bool ReadPngBlocks(const std::string& path, Blocks* out) {
  PngPicture png;
  if (!ReadPng(path, &png) || png.w != 640 || png.h != 480) return false;
  *out = Reduce([&](int x, int y) { return png.At(x, y); });
  return true;
}

// The game's screenshots: 24-bit BMP, rows bottom-up, BGR.
bool ReadBmpBlocks(const std::string& path, Blocks* out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  auto u32 = [&](size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | d[at + 3] << 24; };
  const uint32_t offset = u32(10);
  const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
  const int bpp = d[28] | d[29] << 8;
  if (w != 640 || std::abs(h) != 480 || (bpp != 24 && bpp != 32)) return false;
  const size_t stride = (static_cast<size_t>(w) * bpp / 8 + 3) / 4 * 4;
  if (d.size() < offset + stride * 480) return false;
  uint8_t rgb[3];
  *out = Reduce([&](int x, int y) {
    const int row = h > 0 ? 479 - y : y;
    const uint8_t* p = &d[offset + row * stride + static_cast<size_t>(x) * (bpp / 8)];
    rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
    return rgb;
  });
  return true;
}

// A child process started by this test, ended by its id when the test is over.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  ~Child() { Stop(); }
  bool Start(const std::vector<std::string>& argv, const std::string& dir,
             const std::vector<std::string>& env, int keepFd = -1) {
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    return true;
  }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Sleep(20);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

enum Screen { kTitle, kStageSelect, kPlay, kResult, kScreens };
const char* const kScreenNames[kScreens] = {"title", "stage select", "play", "result"};

class RealWindow : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps brings it)";
    fs::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
    MakeReferences();
    StartServer();
  }

  // The four screens as the headless runner draws them, on the same way through.
  void MakeReferences() {
    WriteFile("ref.txt",
              "100 tap Z\n180 tap Z\n190 tap Z\n200 tap Z\n"  // into a play of stage 0, Easy
              "470 tap ESC\n630 tap ESC\n710 tap X\n");     // result, stage select, title
    fs::create_directory("ref");
    const std::string sim = std::string(ORVELLE_SIM) +
                            " --dir ref --frames 800 --input ref.txt --report ref/report.json --shot 99:title.png"
                            " --shot 170:stage.png --shot 460:play.png --shot 620:result.png"
                            " --shot 780:title2.png";
    fs::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "ref/dat");
    ASSERT_EQ(std::system(sim.c_str()), 0) << sim;
    const char* files[kScreens] = {"title.png", "stage.png", "play.png", "result.png"};
    for (int s = 0; s < kScreens; ++s)
      ASSERT_TRUE(ReadPngBlocks(files[s], &ref_[s])) << files[s];
    Blocks again;
    ASSERT_TRUE(ReadPngBlocks("title2.png", &again));
    ASSERT_EQ(Nearest(again), kTitle) << "the references tell the screens apart";
  }

  void StartServer() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_TRUE(server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                               "800x600x24", "-nolisten", "tcp"},
                              "", {}, fds[1]));
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
  }

  int Nearest(const Blocks& b) const {
    int best = 0;
    for (int s = 1; s < kScreens; ++s)
      if (b.Distance(ref_[s]) < b.Distance(ref_[best])) best = s;
    return best;
  }

  int Xdo(const std::string& args) const {
    return std::system(("DISPLAY=" + display_ + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  // Held long enough for a few frames, then let go.
  void Tap(const std::string& key) const {
    Xdo("keydown " + key);
    Sleep(120);
    Xdo("keyup " + key);
    Sleep(80);
  }

  // Screenshots with the game's own key until one shows the screen; the last one
  // seen is reported when none does within the time.
  void WaitFor(Screen want, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int seen = -1;
    double light = -1;
    while (std::chrono::steady_clock::now() < until) {
      ASSERT_TRUE(game_.Running()) << "the game ended while waiting for the " << kScreenNames[want];
      Tap("p");
      Sleep(250);
      std::string newest;
      for (const auto& e : fs::directory_iterator(dir_ / "game" / "ss"))
        if (shots_.insert(e.path().string()).second) newest = e.path().string();
      if (newest.empty()) continue;
      Blocks b;
      if (!ReadBmpBlocks(newest, &b)) continue;  // still being written
      seen = Nearest(b);
      light = b.Brightness();
      last_ = newest;
      distances_.clear();
      for (const Blocks& r : ref_) distances_ += std::to_string(b.Distance(r)) + " ";
      // Close to the reference, not merely nearer to it than to the others: a screen
      // still fading in or out is not there yet and may not take the next key.
      if (seen == want && b.Distance(ref_[want]) < 8 && light > 8) return;
    }
    FAIL() << "no screenshot showed the " << kScreenNames[want] << "; the last looked like "
           << (seen < 0 ? "nothing" : kScreenNames[seen]) << " (brightness " << light
           << ", distances " << distances_ << ", " << last_ << ")";
  }

  void TearDown() override {
    game_.Stop();
    server_.Stop();
    if (const char* keep = std::getenv("ORVELLE_WINDOW_KEEP")) {
      std::error_code ec;
      fs::copy(dir_, keep, fs::copy_options::recursive | fs::copy_options::skip_symlinks, ec);
    }
    ScratchDir::TearDown();
  }

  Blocks ref_[kScreens];
  std::string last_, distances_;
  std::string display_;
  std::set<std::string> shots_;
  Child server_, game_;
};

TEST_F(RealWindow, FromTheTitleIntoAPlayAndBackByKeyboard) {
  fs::create_directories("game/ss");
  fs::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "game/dat");
  ASSERT_TRUE(game_.Start({ORVELLE_GAME}, (dir_ / "game").string(),
                          {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"}));
  ASSERT_EQ(Xdo("search --sync --name '^Orvelle$' windowfocus --sync"), 0)
      << "the game's window did not appear";

  WaitFor(kTitle, 30);
  Tap("z");  // start
  WaitFor(kStageSelect, 20);
  Tap("z");  // stage 0
  Sleep(200);
  Tap("z");  // Easy
  Sleep(200);
  Tap("z");  // start the play
  WaitFor(kPlay, 40);
  Tap("Escape");  // the play ends
  WaitFor(kResult, 30);
  Tap("Escape");  // back to the stage select
  WaitFor(kStageSelect, 20);
  Tap("x");
  WaitFor(kTitle, 20);
  EXPECT_TRUE(game_.Running());
  EXPECT_TRUE(fs::exists(dir_ / "game" / "save.dat"));
}

}  // namespace
