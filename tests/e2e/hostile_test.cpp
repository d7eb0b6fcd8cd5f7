// The game in a hostile world: killed by signals, its display taken away, its window
// destroyed by another program, a disk full before its first start, bindings files
// that never end. It never crashes, leaves through its own quit path where it can
// (with the shutdown save), and never loses the player's controls or files.
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>

#include "core/input.h"
#include "core/save.h"
#include "platform/platform.h"
#include "xserver.h"

namespace {

using namespace e2e;

bool SaveWhole(const fs::path& p) {
  const std::string bytes = ReadText(p);
  BuildSaveMask();
  return bytes.size() == kSaveBytes && SaveCheckWordValid(reinterpret_cast<const uint8_t*>(bytes.data()));
}

ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// What a sanitizer, or the C++ runtime, says when something went wrong.
bool Clean(const std::string& err) {
  for (const char* mark : {"Sanitizer", "runtime error:", "terminate called", "Segmentation"})
    if (err.find(mark) != std::string::npos) return false;
  return true;
}

// A game on a display of its own, in a fresh folder, past its loading (the bindings
// files written, the sounds loaded and playing on the device's thread).
struct RunningGame {
  XServer x;
  WorkDir work;
  pid_t pid = -1;
  ino_t firstSave = 0;

  bool Launch() {
    if (!x.Start()) return false;
    fs::create_directory_symlink(GameDir() / "dat", work / "dat");
    pid = StartGameOn(work, x.display());
    return pid > 0;
  }
  // Thirteen games start at once here, beside a whole test suite: a loaded machine
  // may take many seconds over each step, so every step is waited for, not timed.
  bool WaitLoaded() {
    for (int i = 0; i < 1200 && !(fs::exists(work / "pad.txt") && fs::exists(work / "save.dat")); ++i) SleepMs(50);
    if (!fs::exists(work / "pad.txt") || !fs::exists(work / "save.dat")) return false;
    SleepMs(1500);  // the sounds load after the bindings, then the title music starts
    firstSave = InodeOf(work / "save.dat");
    return firstSave != 0;
  }
  bool Start() { return Launch() && WaitLoaded(); }
  ~RunningGame() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

enum class Ending { Sigterm, Sigint, DisplayKilled, WindowDestroyed };

struct EndingCase {
  const char* name;
  Ending ending;
  int runs;
  bool quitPath;  // leaves by the game's quit path: status 0, save.dat written at the end
};

// Every way the game is ended from outside, several games at once for the display's
// loss (the crash it caused came in a few tries out of ten). The sound device's
// thread runs throughout, so a mixer destroyed under it shows as a crash or a
// sanitizer report.
TEST(EndedFromOutside, LeavesWithoutACrashAndWithItsSaveWhole) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps)";
  const EndingCase cases[] = {
      {"SIGTERM", Ending::Sigterm, 1, true},
      {"SIGINT", Ending::Sigint, 1, true},
      {"window destroyed by another program", Ending::WindowDestroyed, 1, true},
      {"X server killed", Ending::DisplayKilled, 10, false},
  };
  // All at once: the whole table costs one start.
  std::vector<std::pair<const EndingCase*, std::unique_ptr<RunningGame>>> games;
  for (const EndingCase& c : cases)
    for (int i = 0; i < c.runs; ++i) games.emplace_back(&c, std::make_unique<RunningGame>());
  for (auto& [c, g] : games) ASSERT_TRUE(g->Launch()) << c->name;
  for (auto& [c, g] : games) ASSERT_TRUE(g->WaitLoaded()) << c->name << ": the game did not get past its loading";
  for (auto& [c, g] : games) {
    switch (c->ending) {
      case Ending::Sigterm: kill(g->pid, SIGTERM); break;
      case Ending::Sigint: kill(g->pid, SIGINT); break;
      case Ending::DisplayKilled: g->x.Kill(); break;
      case Ending::WindowDestroyed: g->x.Sh("xdotool search --name Orvelle windowclose"); break;
    }
  }
  for (auto& [c, g] : games) {
    SCOPED_TRACE(c->name);
    int status = 0;
    ASSERT_TRUE(WaitChild(g->pid, 30000, &status)) << "the game did not end";
    g->pid = -1;
    const std::string err = ReadText(g->work / "err.txt");
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << err;
    EXPECT_TRUE(Clean(err)) << err;
    EXPECT_TRUE(SaveWhole(g->work / "save.dat"));
    if (c->quitPath) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << err;
      EXPECT_NE(InodeOf(g->work / "save.dat"), g->firstSave) << "no shutdown save";
    }
  }
}

// A tap shorter than a frame (xdotool presses and lets go at once) still counts:
// each tap of the screenshot key takes one shot.
TEST(RealKeyboard, ATapShorterThanAFrameCounts) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing (scripts/install-deps)";
  RunningGame g;
  ASSERT_TRUE(g.Start());
  g.x.Sh("xdotool search --name Orvelle windowfocus >/dev/null 2>&1");
  auto shots = [&] {
    int n = 0;
    if (fs::exists(g.work / "ss"))
      for (const auto& e : fs::directory_iterator(g.work / "ss")) n += e.path().extension() == ".bmp";
    return n;
  };
  // The loading takes one long frame; taps sent during it would all meet in one
  // read. A key held well over a frame shows when the frames run.
  for (int i = 0; i < 100 && shots() == 0; ++i) {
    g.x.Sh("xdotool keydown p");
    SleepMs(100);
    g.x.Sh("xdotool keyup p");
    SleepMs(200);
  }
  ASSERT_GT(shots(), 0) << "the game never took a screenshot";
  SleepMs(300);
  const int before = shots();
  constexpr int kTaps = 4;
  for (int i = 0; i < kTaps; ++i) {
    ASSERT_TRUE(g.x.Sh("xdotool key --delay 0 p"));
    SleepMs(300);
  }
  for (int i = 0; i < 50 && shots() < before + kTaps; ++i) SleepMs(100);
  EXPECT_EQ(shots(), before + kTaps);
}

// The sim as a player's first start would run it, in a folder of the test's choosing
// (report, trace and input kept outside it).
SimResult RunSimIn(const fs::path& dir, const WorkDir& out, const std::string& args, const std::string& input) {
  WriteText(out / "in.txt", input);
  const std::string o = out.path().string();
  const std::string cmd = "SDL_AUDIODRIVER=dummy '" ORVELLE_SIM "' --dir '" + dir.string() + "' --input '" + o +
                          "/in.txt' --report '" + o + "/report.json' --trace '" + o + "/trace.jsonl' " + args +
                          " > '" + o + "/sim.out' 2> '" + o + "/sim.err'";
  int raw = std::system(cmd.c_str());
  SimResult r;
  if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  if (r.status > 128 && r.status < 160) r.signal = r.status - 128;
  r.report = ReadText(out / "report.json");
  r.err = ReadText(out / "sim.err");
  std::ifstream trace(out / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) r.states.push_back(static_cast<int>(JsonInt(line, "FuncState")));
  return r;
}

std::string DefaultsJson(const char* line) { return std::string("[") + line + "]"; }

// A first start on a disk that is already full: the game starts with the default
// controls (its quit key works), says what it could not write, and leaves no part
// file (not even of a screenshot, whose notice stays off; a shot never fits this
// disk); once there is room, the next start writes the default files whole.
TEST(FullDisk, TheFirstStartPlaysAndTheNextWritesWholeFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  WorkDir out;
  const fs::path disk = out / "disk";
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  std::shared_ptr<void> unmount(nullptr, [&](void*) { umount2(disk.c_str(), MNT_DETACH); });
  fs::create_directory_symlink(GameDir() / "dat", disk / "dat");
  // Every block taken before the game first starts.
  const int fill = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fill, 0);
  const std::string block(512, 'f');
  while (write(fill, block.data(), block.size()) > 0) {
  }
  close(fill);
  const std::string keys = "200 tap P\n230 tap ESC\n";
  const std::string args = "--video none --frames 400";
  SimResult first = RunSimIn(disk, out, args, keys);
  ASSERT_EQ(first.signal, 0) << first.err;
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_LT(first.states.size(), 400u) << "the quit key did not end the game";
  EXPECT_NE(first.err.find("could not write"), std::string::npos) << first.err;
  EXPECT_NE(first.report.find("\"KeyConf\":" + DefaultsJson(kDefaultKeyLine)), std::string::npos) << first.report;
  EXPECT_EQ(JsonInt(first.report, "CaptureNotice"), 0);
  for (const char* name : {"key.txt", "pad.txt", "save.dat"}) EXPECT_FALSE(fs::exists(disk / name)) << name;
  for (const auto& e : fs::recursive_directory_iterator(disk, fs::directory_options::none)) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "dat" || name == "filler" || name == "ss") << "left behind: " << e.path();
  }

  fs::remove(disk / "filler");
  SimResult second = RunSimIn(disk, out, args, keys);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(ReadText(disk / "key.txt"), kDefaultKeyLine);
  EXPECT_EQ(ReadText(disk / "pad.txt"), kDefaultPadLine);
  EXPECT_TRUE(SaveWhole(disk / "save.dat"));
}

// Bindings files that never end, or point where nothing is: the start does not
// hang, the default controls hold (the quit key on the title ends the game), and
// nothing is made outside the game's folder. Each file's own cases are in the
// reader's tests; here a few at once go through a whole start.
TEST(HostileBindings, TheGameStartsWithTheDefaultsAndMakesNothingOutside) {
  using Make = std::function<void(const fs::path& dir, const fs::path& outside)>;
  auto fifo = [](const char* name) {
    return Make([=](const fs::path& d, const fs::path&) { ASSERT_EQ(mkfifo((d / name).c_str(), 0644), 0); });
  };
  auto zero = [](const char* name) {
    return Make([=](const fs::path& d, const fs::path&) { fs::create_symlink("/dev/zero", d / name); });
  };
  auto dangling = [](const char* name) {
    return Make([=](const fs::path& d, const fs::path& o) { fs::create_symlink(o / name, d / name); });
  };
  auto longLine = [](const char* name) {
    return Make([=](const fs::path& d, const fs::path&) { WriteText(d / name, std::string(10 << 20, '7')); });
  };
  struct Case {
    const char* name;
    std::vector<Make> make;
  };
  const Case cases[] = {
      {"key.txt a FIFO, pad.txt /dev/zero, save.dat a dangling link", {fifo("key.txt"), zero("pad.txt"), dangling("save.dat")}},
      {"key.txt a 10 MB line, pad.txt a FIFO", {longLine("key.txt"), fifo("pad.txt")}},
      {"key.txt and pad.txt dangling links", {dangling("key.txt"), dangling("pad.txt")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir work, outside;
    work.LinkShippedData();
    for (const Make& m : c.make) m(work.path(), outside.path());
    SimResult r = RunSim(work, "--video none --frames 400", "200 tap ESC\n");
    ASSERT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_LT(r.states.size(), 400u) << "the quit key did not end the game";
    EXPECT_NE(r.report.find("\"KeyConf\":" + DefaultsJson(kDefaultKeyLine)), std::string::npos);
    EXPECT_NE(r.report.find("\"PadConf\":" + DefaultsJson(kDefaultPadLine)), std::string::npos);
    EXPECT_TRUE(fs::is_empty(outside.path())) << "something was made outside the game's folder";
  }
}

}  // namespace
