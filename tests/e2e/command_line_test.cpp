// The game's command line and its refusals, as a player meets them from a terminal:
// the exit status, what is printed where, and that nothing is written on the way.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/sim_run.h"

namespace {

namespace fs = std::filesystem;
using e2e::ReadText;
using e2e::WorkDir;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Starts the built game in cwd with argv and the environment changes given ("NAME=v"
// sets, "NAME" unsets); standard output and error go to files in cwd's parent.
pid_t Start(const fs::path& cwd, const fs::path& logs, const std::vector<std::string>& args,
            const std::vector<std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    int out = open((logs / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((logs / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const std::string& e : env) {
      const size_t eq = e.find('=');
      if (eq == std::string::npos) unsetenv(e.c_str());
      else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(ORVELLE_GAME)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ORVELLE_GAME, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits up to ms for pid; kills it when it has not ended (status -1 then).
int Finish(pid_t pid, int ms) {
  int status = 0;
  for (int waited = 0;; waited += 20) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    if (waited >= ms) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

struct Case;
void PrintTo(const Case& c, std::ostream* os);

struct Case {
  const char* name;
  std::vector<std::string> args, env;
  int status;
  const char* out;  // expected in standard output ("" : nothing at all)
  const char* err;  // expected in standard error ("" : nothing at all)
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, ExitsWithItsStatusAndMessageAndWritesNothing) {
  const Case& c = GetParam();
  WorkDir work;
  fs::create_directories(work / "cwd");
  fs::create_directories(work / "logs");
  std::vector<std::string> env = c.env;
  env.push_back("ORVELLE_HOME=" + (work / "home").string());
  const int status = Finish(Start(work / "cwd", work / "logs", c.args, env), 20000);
  const std::string out = ReadText(work / "logs/out"), err = ReadText(work / "logs/err");
  EXPECT_EQ(status, c.status) << "out: " << out << "\nerr: " << err;
  if (*c.out) EXPECT_NE(out.find(c.out), std::string::npos) << out;
  else EXPECT_EQ(out, "");
  if (*c.err) EXPECT_NE(err.find(c.err), std::string::npos) << err;
  else EXPECT_EQ(err, "");
  EXPECT_FALSE(fs::exists(work / "home")) << "a folder for the player's files was made";
  EXPECT_TRUE(fs::is_empty(work / "cwd")) << "something was written into the working directory";
}

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
const Case kCases[] = {
    {"help", {"--help"}, {}, 0, "usage: orvelle", ""},
    {"help_short", {"-h"}, {}, 0, "--version", ""},
    {"version", {"--version"}, {}, 0, "orvelle 1.", ""},
    {"unknown_option", {"--fly"}, {}, 2, "", "orvelle: unknown option '--fly'\nusage: orvelle"},
    {"unknown_short_option", {"-q"}, {}, 2, "", "unknown option '-q'"},
    {"value_to_a_plain_option", {"--help=yes"}, {}, 2, "", "option '--help' takes no value"},
    {"stray_word", {"stage1"}, {}, 2, "", "unexpected argument 'stage1'"},
    {"no_display", {}, kNoDisplay, 1, "", "orvelle: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
    {"display_nobody_answers", {}, {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "DISPLAY=:64999"}, 1, "",
     "orvelle: cannot open the display (DISPLAY=:64999)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SecondCopy, IsRefusedWithAMessageAndStatusOne) {
  WorkDir work;
  fs::create_directories(work / "home");
  fs::create_directories(work / "logs1");
  fs::create_directories(work / "logs2");
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "ORVELLE_HOME=" + (work / "home").string()};
  pid_t first = Start(work.path(), work / "logs1", {}, env);
  // The lock is taken before the game reads its save; the save appears soon after.
  for (int i = 0; i < 500 && !fs::exists(work / "home/save.dat"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(work / "home/save.dat")) << ReadText(work / "logs1/err");
  const int status = Finish(Start(work.path(), work / "logs2", {}, env), 20000);
  EXPECT_EQ(status, 1);
  EXPECT_NE(ReadText(work / "logs2/err").find("Orvelle is already running"), std::string::npos)
      << ReadText(work / "logs2/err");
  EXPECT_EQ(Finish(first, 0), -1) << "the first copy ended when the second started";
}

}  // namespace
