#include <gtest/gtest.h>

#include "platform/instance_fixture.h"

namespace {

namespace fs = std::filesystem;

// With no sound device at all the game loads its sounds and music, runs on in
// silence, and quits cleanly when asked (SDL turns SIGTERM into a quit request).
TEST(SoundGame, RunsSilentlyWithoutASoundDevice) {
  fs::path dir = game::GameDir("silent");
  fs::create_directory_symlink(fs::path(ORVELLE_GAME_DIR) / "dat", dir / "dat");
  for (const char* driver : {"no-such-driver", "dummy"}) {
    int status = 0;
    pid_t pid = game::StartGame(dir, driver);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(game::WaitEnd(pid, 3000, &status)) << driver << ": ended with status " << status;
    kill(pid, SIGTERM);
    // Loading runs to its end before the quit is seen; under the sanitizers on a busy
    // machine that takes a while.
    bool ended = game::WaitEnd(pid, 60000, &status);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << driver;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << driver << ": status " << status;
  }
  fs::remove_all(dir);
}

}  // namespace
