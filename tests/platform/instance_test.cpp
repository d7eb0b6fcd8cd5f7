#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/headless.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("orvelle-") + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

class Cwd {
 public:
  explicit Cwd(const fs::path& to) : back_(fs::current_path()) { fs::current_path(to); }
  ~Cwd() { fs::current_path(back_); }

 private:
  fs::path back_;
};

// The lock belongs to the process: a second holder in the same directory is refused
// while the first lives, and the first's death, even by SIGKILL, frees it.
TEST(InstanceLock, HeldUntilTheHolderDiesHoweverItDies) {
  fs::path dir = FreshDir("lock");
  Cwd cwd(dir);
  PfUseDevice();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    char r = PfSingleInstance() == 0 ? 'y' : 'n';
    if (write(ready[1], &r, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char r = 0;
  ASSERT_EQ(read(ready[0], &r, 1), 1);
  EXPECT_EQ(r, 'y');
  EXPECT_TRUE(fs::exists(dir / "orvelle.lock"));
  EXPECT_EQ(PfSingleInstance(), -1);
  EXPECT_EQ(PfSingleInstance(), -1);  // asking again changes nothing
  kill(holder, SIGKILL);
  int status = 0;
  waitpid(holder, &status, 0);
  EXPECT_EQ(PfSingleInstance(), 0);
  EXPECT_EQ(PfSingleInstance(), 0);  // we hold it now; asking again is fine
  close(ready[0]);
  close(ready[1]);
  // Headless runs never take the lock, so tests and the runner can run side by side.
  PfUseHeadless({});
  EXPECT_EQ(PfSingleInstance(), 0);
}

}  // namespace
