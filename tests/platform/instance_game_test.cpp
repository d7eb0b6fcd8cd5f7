#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/platform/headless.h"

namespace {

namespace fs = std::filesystem;

fs::path GameDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("orvelle-") + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Waits up to `ms` for the child to end; true (with its status) when it did.
bool WaitEnd(pid_t pid, int ms, int* status) {
  for (int waited = 0; waited <= ms; waited += 20) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

pid_t StartGame(const fs::path& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(ORVELLE_GAME, ORVELLE_GAME, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(InstanceLock, ASecondGameInTheSameDirectoryRefusesToStart) {
  fs::path dir = GameDir("game");
  int status = 0;
  pid_t first = StartGame(dir);
  ASSERT_GT(first, 0);
  ASSERT_FALSE(WaitEnd(first, 1500, &status)) << "the first game ended by itself, status " << status;

  pid_t second = StartGame(dir);
  ASSERT_GT(second, 0);
  bool ended = WaitEnd(second, 10000, &status);
  if (!ended) {
    kill(second, SIGKILL);
    waitpid(second, &status, 0);
  }
  EXPECT_TRUE(ended) << "a second game ran beside the first";
  if (ended) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
  }
  EXPECT_FALSE(WaitEnd(first, 200, &status)) << "the first game ended when the second started";

  // A game killed outright leaves no lock behind.
  kill(first, SIGKILL);
  waitpid(first, &status, 0);
  pid_t third = StartGame(dir);
  ASSERT_GT(third, 0);
  EXPECT_FALSE(WaitEnd(third, 1500, &status)) << "no new game after the first was killed, status " << status;
  kill(third, SIGKILL);
  waitpid(third, &status, 0);
  fs::remove_all(dir);
}

}  // namespace
