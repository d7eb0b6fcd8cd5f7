// Running the built game as a child process in a directory of its own.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace game {

namespace fs = std::filesystem;

inline fs::path GameDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("orvelle-") + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Waits up to `ms` for the child to end; true (with its status) when it did.
inline bool WaitEnd(pid_t pid, int ms, int* status) {
  for (int waited = 0; waited <= ms; waited += 20) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Starts the built game in dir with SDL's offscreen video and the given audio driver.
// The game finds its data beside itself; ORVELLE_HOME keeps what it writes (the lock
// among them) in dir, so that games of different tests never meet.
inline pid_t StartGame(const fs::path& dir, const char* audioDriver = "dummy") {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    setenv("ORVELLE_HOME", dir.c_str(), 1);
    execl(ORVELLE_GAME, ORVELLE_GAME, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

}  // namespace game
