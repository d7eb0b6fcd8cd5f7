/*
 * Runs the built game as child processes sharing one directory, to show that only one can live
 * there at a time. WaitEnd returning false means the child is still running, so the first and
 * third games must outlast their wait, while the second must exit by itself with a nonzero status.
 */
#include <gtest/gtest.h>

#include "platform/instance_fixture.h"

namespace {

using game::GameDir;
using game::StartGame;
using game::WaitEnd;
namespace fs = std::filesystem;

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
  // Waiting here makes sure the killed game is really gone before the third starts.
  waitpid(first, &status, 0);
  pid_t third = StartGame(dir);
  ASSERT_GT(third, 0);
  EXPECT_FALSE(WaitEnd(third, 1500, &status)) << "no new game after the first was killed, status " << status;
  kill(third, SIGKILL);
  waitpid(third, &status, 0);
  fs::remove_all(dir);
}

}  // namespace
