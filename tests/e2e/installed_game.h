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

#include "pictures.h"
#include "sim_run.h"
#include "xserver.h"

namespace installed {

namespace fs = std::filesystem;
using e2e::ReadText;

using e2e::HaveTool;
using e2e::SleepMs;

// Runs a shell command; its output goes to log. True when it exits 0. The tools it
// runs are not ours: under the sanitizer run they must not inherit its preloaded
// runtime. Our own programs keep it (it holds the GL driver mapped, so the leak
// suppressions can name it): `ours`.
inline bool Shell(const std::string& cmd, const fs::path& log, bool ours = false) {
  return std::system(((ours ? "" : "env -u LD_PRELOAD ") + cmd + " >'" + log.string() + "' 2>&1").c_str()) == 0;
}

using Shot = e2e::Picture;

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
    if (!HaveTool("Xvfb") || !HaveTool("xdotool") || !HaveTool("setpriv"))
      GTEST_SKIP() << "Xvfb, xdotool or setpriv missing (scripts/install-deps brings them)";
    const passwd* pw = getpwnam("nobody");
    if (!pw) GTEST_SKIP() << "no user nobody to play as";
    uid_ = pw->pw_uid;
    gid_ = pw->pw_gid;
    if (geteuid() != 0) GTEST_SKIP() << "becoming another user needs root";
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
      setenv("DISPLAY", x_.display().c_str(), 1);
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
        if (e2e::ReadBmpPicture(e.path(), &pic) && pic.w == 640 && pic.h == 480 && want(pic))
          return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << "no screenshot in " << ssDir << " showed " << what;
  }
  // From the title: start, stage 0, Easy, start the play, fire a while, end the play
  // with Esc until resultSeen says the result was reached.
  ::testing::AssertionResult PlayToResult(const std::function<bool()>& resultSeen) {
    SleepMs(1500);  // the title's fade-in
    Key("z", 200, 1500);  // start: the stage select
    Key("z", 200, 1000);  // stage 0
    Key("z", 200, 1000);  // Easy
    Key("z", 200, 3000);  // start the play: white-out, the stage loads, a hold
    Sh("xdotool keydown z");
    SleepMs(2000);
    Sh("xdotool keyup z");
    for (int tries = 0; tries < 15; ++tries) {
      if (GameEnded()) return ::testing::AssertionFailure() << "the game ended before the result";
      Key("Escape", 200, 300);
      for (int i = 0; i < 20; ++i, SleepMs(100))
        if (resultSeen()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the play never reached its result";
  }
  // Asks the game to end (SDL takes SIGTERM as a quit) and waits for its status.
  ::testing::AssertionResult Quit() {
    if (game_ > 0) kill(game_, SIGTERM);
    for (int i = 0; i < 600 && !GameEnded(); ++i) SleepMs(100);
    if (!GameEnded()) return ::testing::AssertionFailure() << "the game did not end when asked";
    if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0)
      return ::testing::AssertionFailure() << "the game ended with status " << status_;
    return ::testing::AssertionSuccess();
  }

  uid_t uid_ = 0;
  gid_t gid_ = 0;
  e2e::XServer x_;
  pid_t game_ = -1;
  int status_ = 0;
  std::set<fs::path> seen_;
};

}  // namespace installed
