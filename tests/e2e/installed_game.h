// The game as a player meets it after an install: started from another folder, on a
// virtual X display, as an ordinary user (root may write anywhere, which would hide
// every folder mistake), driven by keys from the title through a play to its result.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "sim_run.h"

namespace installed {

namespace fs = std::filesystem;
using e2e::ReadText;

inline void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

inline bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; its output goes to log. True when it exits 0.
inline bool Shell(const std::string& cmd, const fs::path& log) {
  return std::system(("env -u LD_PRELOAD " + cmd + " >'" + log.string() + "' 2>&1").c_str()) == 0;
}

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // top row first
};

// A 24-bit uncompressed BMP, as the game's screenshot key writes it.
inline bool ReadBmp(const fs::path& path, Shot* pic) {
  const std::string b = ReadText(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  };
  const uint32_t offset = u32(10);
  const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  if (offset + stride * h > b.size()) return false;
  pic->w = w;
  pic->h = h;
  pic->rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t src = offset + stride * (h - 1 - y) + x * 3;
      uint8_t* dst = &pic->rgb[(static_cast<size_t>(y) * w + x) * 3];
      dst[0] = static_cast<uint8_t>(b[src + 2]);
      dst[1] = static_cast<uint8_t>(b[src + 1]);
      dst[2] = static_cast<uint8_t>(b[src]);
    }
  return true;
}

inline double MeanBrightness(const Shot& p, int y0 = 0, int y1 = -1) {
  if (y1 < 0) y1 = p.h;
  double sum = 0;
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < p.w * 3; ++x, ++n) sum += p.rgb[static_cast<size_t>(y) * p.w * 3 + x];
  return n ? sum / static_cast<double>(n) : 0;
}

// The write-failure notice at the foot of the screen: its warm first line over a dark band.
inline bool ShowsWriteNotice(const Shot& p) {
  if (p.h < 40) return false;
  int warm = 0;
  for (int y = p.h - 38; y < p.h - 18; ++y)
    for (int x = 0; x < p.w; ++x) {
      const uint8_t* c = &p.rgb[(static_cast<size_t>(y) * p.w + x) * 3];
      warm += c[0] > 200 && c[1] > 170 && c[1] < 245 && c[2] < 170;
    }
  return warm > 40 && MeanBrightness(p, p.h - 40, p.h) < 60;
}

// Every path under root with its size and change time, to tell that nothing was
// written there.
inline std::map<std::string, std::string> Listing(const fs::path& root, bool recursive = true) {
  std::map<std::string, std::string> out;
  auto note = [&](const fs::directory_entry& e) {
    struct stat st{};
    if (lstat(e.path().c_str(), &st) != 0) return;
    out[e.path().string()] = std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
                             std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_mode);
  };
  std::error_code ec;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(root, ec)) note(e);
  } else {
    for (const auto& e : fs::directory_iterator(root, ec)) out[e.path().string()] = "";
  }
  return out;
}

inline int FileMode(const fs::path& p) {
  struct stat st{};
  return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A virtual X display of the test's own, and the game run on it as the user nobody.
class PlayerSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("Xvfb") || !Have("xdotool") || !Have("setpriv"))
      GTEST_SKIP() << "Xvfb, xdotool or setpriv missing (scripts/install-deps brings them)";
    const passwd* pw = getpwnam("nobody");
    if (!pw) GTEST_SKIP() << "no user nobody to play as";
    uid_ = pw->pw_uid;
    gid_ = pw->pw_gid;
    if (geteuid() != 0) GTEST_SKIP() << "becoming another user needs root";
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
  bool Sh(const std::string& cmd) {
    return std::system(("env -u LD_PRELOAD DISPLAY=" + display_ + " " + cmd).c_str()) == 0;
  }
  void Key(const char* key, int holdMs = 200, int afterMs = 400) {
    Sh(std::string("xdotool keydown ") + key);
    Sleep(holdMs);
    Sh(std::string("xdotool keyup ") + key);
    Sleep(afterMs);
  }
  // A folder the player owns.
  void MakeOwned(const fs::path& dir) {
    fs::create_directories(dir);
    ASSERT_EQ(chown(dir.c_str(), uid_, gid_), 0);
  }
  // Starts exe as nobody in cwd with HOME (and the XDG folders under it) in home;
  // standard error goes to errLog. extraEnv entries are "NAME=value".
  void StartAsPlayer(const fs::path& exe, const fs::path& cwd, const fs::path& home, const fs::path& errLog,
                     const std::vector<std::string>& extraEnv = {}) {
    game_ = fork();
    if (game_ == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(err, 2);
      unsetenv("ORVELLE_HOME");
      unsetenv("SDL_VIDEODRIVER");
      unsetenv("WAYLAND_DISPLAY");
      setenv("DISPLAY", display_.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
      setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
      for (const std::string& e : extraEnv) {
        const size_t eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      const std::string reuid = "--reuid=" + std::to_string(uid_), regid = "--regid=" + std::to_string(gid_);
      execlp("setpriv", "setpriv", reuid.c_str(), regid.c_str(), "--clear-groups", "--", exe.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(game_, 0);
    ASSERT_TRUE(Sh("timeout 30 xdotool search --sync --name Orvelle >/dev/null")) << "no game window";
    Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");
  }
  bool GameEnded() {
    if (game_ > 0 && waitpid(game_, &status_, WNOHANG) == game_) game_ = -1;
    return game_ <= 0;
  }
  // Presses the screenshot key until a new picture in ssDir passes want (true), the
  // game ends or the time is up.
  ::testing::AssertionResult WaitForShot(const fs::path& ssDir, const std::function<bool(const Shot&)>& want,
                                         int seconds, const char* what) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (GameEnded()) return ::testing::AssertionFailure() << "the game ended while waiting for " << what;
      Key("p", 150, 250);
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(ssDir, ec)) {
        if (!seen_.insert(e.path()).second) continue;
        Shot pic;
        if (ReadBmp(e.path(), &pic) && pic.w == 640 && pic.h == 480 && want(pic))
          return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "no screenshot in " << ssDir << " showed " << what;
  }
  // From the title: start, stage 0, Easy, start the play, fire a while, end the play
  // with Esc until resultSeen says the result was reached.
  ::testing::AssertionResult PlayToResult(const std::function<bool()>& resultSeen) {
    Sleep(1500);  // the title's fade-in
    Key("z", 200, 1500);  // start: the stage select
    Key("z", 200, 1000);  // stage 0
    Key("z", 200, 1000);  // Easy
    Key("z", 200, 3000);  // start the play: white-out, the stage loads, a hold
    Sh("xdotool keydown z");
    Sleep(2000);
    Sh("xdotool keyup z");
    for (int tries = 0; tries < 15; ++tries) {
      if (GameEnded()) return ::testing::AssertionFailure() << "the game ended before the result";
      Key("Escape", 200, 300);
      for (int i = 0; i < 20; ++i, Sleep(100))
        if (resultSeen()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the play never reached its result";
  }
  // Asks the game to end (SDL takes SIGTERM as a quit) and waits for its status.
  ::testing::AssertionResult Quit() {
    if (game_ > 0) kill(game_, SIGTERM);
    for (int i = 0; i < 600 && !GameEnded(); ++i) Sleep(100);
    if (!GameEnded()) return ::testing::AssertionFailure() << "the game did not end when asked";
    if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0)
      return ::testing::AssertionFailure() << "the game ended with status " << status_;
    return ::testing::AssertionSuccess();
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
  std::string display_;
  pid_t xvfb_ = -1, game_ = -1;
  int status_ = 0;
  std::set<fs::path> seen_;
};

}  // namespace installed
