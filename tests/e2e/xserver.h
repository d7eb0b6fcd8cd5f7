// A virtual X display of a test's own and the built game started on it, for the
// tests that need a real window (and a real way to lose it).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "sim_run.h"

namespace e2e {

inline bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits up to `ms` for the child to end; true (with its status) when it did.
inline bool WaitChild(pid_t pid, int ms, int* status) {
  for (int waited = 0; waited <= ms; waited += 20) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    SleepMs(20);
  }
  return false;
}

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  // The server picks a free display itself and writes its number to the pipe, so
  // tests that run at the same time never share one.
  bool Start(int w = 800, int h = 600) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      // Neither the server nor xdotool is ours: under the sanitizer run they must not
      // inherit its preloaded runtime.
      unsetenv("LD_PRELOAD");
      // It tells of every taken display it tries on its way to a free one.
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      const std::string fd = std::to_string(fds[1]), screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    for (int i = 0; i < 100 && !Sh("xdotool getdisplaygeometry >/dev/null 2>&1"); ++i) SleepMs(100);
    return true;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Sh(const std::string& cmd) const {
    return std::system(("env -u LD_PRELOAD DISPLAY=" + display_ + " " + cmd).c_str()) == 0;
  }
  // What the command prints, without its trailing newline.
  std::string Output(const std::string& cmd) const {
    std::string out;
    if (FILE* p = popen(("env -u LD_PRELOAD DISPLAY=" + display_ + " " + cmd).c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  // A key held long enough for the game to see it in one frame, then let go.
  void Key(const std::string& key, int holdMs = 200, int afterMs = 400) const {
    Sh("xdotool keydown " + key);
    SleepMs(holdMs);
    Sh("xdotool keyup " + key);
    SleepMs(afterMs);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The built game with `work` as the folder of every file it writes, on the given display, with SDL's
// dummy sound driver (whose callback runs on a thread of its own as a real one's
// does); standard error goes to work/err.txt.
inline pid_t StartGameOn(const WorkDir& work, const std::string& display) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.path().c_str()) != 0) _exit(126);
    int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORVELLE_HOME", work.path().c_str(), 1);  // every file it writes stays in work
    execl(ORVELLE_GAME, ORVELLE_GAME, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace e2e
