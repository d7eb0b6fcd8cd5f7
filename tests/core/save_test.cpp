#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "core/save.h"
#include "app/harness.h"

// The tests below stand between the game and the disk: every write and fsync of this
// test program passes through here, so a write can be slowed down (to widen the gap
// in which two writers overlap) or made to fail, as a full or failing disk would.
namespace disk {
enum class Mode { Pass, Slow, Fail };
std::atomic<Mode> mode{Mode::Pass};
void Pause() {
  static thread_local std::minstd_rand gen(static_cast<unsigned>(getpid()));
  usleep(static_cast<useconds_t>(gen() % 1500));
}
}  // namespace disk

extern "C" int fsync(int fd) {
  if (disk::mode == disk::Mode::Fail) {
    errno = EIO;
    return -1;
  }
  if (disk::mode == disk::Mode::Slow) disk::Pause();
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  if (disk::mode == disk::Mode::Slow && fd > 2) disk::Pause();
  return syscall(SYS_write, fd, buf, n);
}

namespace {

using SaveFile = ScratchDir;

// Nothing but save.dat itself may be left of a write: no temporary file beside it.
bool OnlySaveDatLeft() {
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("save.dat", 0) == 0 && name != "save.dat") return false;
  }
  return true;
}

std::vector<uint8_t> Image() {
  std::vector<uint8_t> image(kSaveBytes);
  EncodeSave(image.data());
  return image;
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Every field set to something other than its default, including values a check
// would reject: they must come back as they were written.
void SetUnusualState() {
  WindowMode = 0;
  SeVolume = 120;
  BgmVolume = -5;
  for (int i = 0; i < 5; ++i) {
    Wallpaper[i] = 60 + i;
    Brightness[i] = 10 * i + 3;
  }
  CenterMarkMode = 7;
  GrazeCircleMode = 2;
  for (int i = 0; i < 50; ++i) WallUnlock[i] = i % 3;
  for (int i = 0; i < 300; ++i) {
    BestScore[i] = 0xFFFFFFF0u - static_cast<uint32_t>(i);
    ParRecord[i] = i * 1000;
    ClearMarks[i] = i & 7;
    HitTotal[i] = -i;
    FiredTotal[i] = i * 77777;
  }
}

void ExpectUnusualState() {
  EXPECT_EQ(WindowMode, 0);
  EXPECT_EQ(SeVolume, 120);
  EXPECT_EQ(BgmVolume, -5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Wallpaper[i], 60 + i);
    EXPECT_EQ(Brightness[i], 10 * i + 3);
  }
  EXPECT_EQ(CenterMarkMode, 7);
  EXPECT_EQ(GrazeCircleMode, 2);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(WallUnlock[i], i % 3);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(BestScore[i], 0xFFFFFFF0u - static_cast<uint32_t>(i));
    ASSERT_EQ(ParRecord[i], i * 1000);
    ASSERT_EQ(ClearMarks[i], i & 7);
    ASSERT_EQ(HitTotal[i], -i);
    ASSERT_EQ(FiredTotal[i], i * 77777);
  }
}

void ExpectDefaults() {
  EXPECT_EQ(WindowMode, 1);
  EXPECT_EQ(SeVolume, 100);
  EXPECT_EQ(BgmVolume, 80);
  const int32_t wallpapers[5] = {0, 1, 2, 3, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Wallpaper[i], wallpapers[i]);
    EXPECT_EQ(Brightness[i], 100);
  }
  EXPECT_EQ(CenterMarkMode, 1);
  EXPECT_EQ(GrazeCircleMode, 0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(WallUnlock[i], i < 12 ? 1 : 0) << i;
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(BestScore[i], 0u);
    ASSERT_EQ(ParRecord[i] | ClearMarks[i] | HitTotal[i] | FiredTotal[i], 0);
  }
}

TEST(SaveImage, RoundTripKeepsEveryFieldAsWritten) {
  BuildSaveMask();
  SetUnusualState();
  std::vector<uint8_t> image = Image();
  ASSERT_TRUE(SaveCheckWordValid(image.data()));
  SetSaveDefaults();
  EntryWindowMode = 1;
  DecodeSave(image.data());
  ExpectUnusualState();
  EXPECT_EQ(EntryWindowMode, 0) << "the options screen's display mode at entry follows the save";
  SetSaveDefaults();
  EntryWindowMode = 1;
}

// The mask seeds and bound are constants of the file format: this digest of the
// default file changes if either, the word layout or the generator changes, which
// would make every player's save.dat unreadable.
TEST(SaveImage, FormatIsFixed) {
  BuildSaveMask();
  SetSaveDefaults();
  std::vector<uint8_t> image = Image();
  EXPECT_EQ(Fnv1a(std::string(image.begin(), image.end())), 0x87e13e51cab88159ull);
}

TEST(SaveImage, EverySingleFlippedBitFailsTheCheck) {
  BuildSaveMask();
  SetUnusualState();
  std::vector<uint8_t> image = Image();
  SetSaveDefaults();
  for (size_t byte = 0; byte < kSaveBytes; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      image[byte] ^= static_cast<uint8_t>(1u << bit);
      ASSERT_FALSE(SaveCheckWordValid(image.data())) << "byte " << byte << " bit " << bit;
      image[byte] ^= static_cast<uint8_t>(1u << bit);
    }
  }
  EXPECT_TRUE(SaveCheckWordValid(image.data()));
}

TEST_F(SaveFile, FirstStartCreatesTheDefaultsAndTheNextStartReadsThem) {
  RunLog first = RunFrames(5, nullptr);
  EXPECT_EQ(first.result, 0);
  std::string bytes = ReadFile("save.dat");
  ASSERT_EQ(bytes.size(), kSaveBytes);
  EXPECT_TRUE(SaveCheckWordValid(reinterpret_cast<const uint8_t*>(bytes.data())));
  EXPECT_TRUE(OnlySaveDatLeft());

  SetUnusualState();
  RunLog second = RunFrames(5, nullptr);
  EXPECT_EQ(second.result, 0);
  EXPECT_EQ(PfHeadlessLastMessageBox(), "");
  ExpectDefaults();
}

TEST_F(SaveFile, DamagedFilesStopTheGameAndAreLeftAlone) {
  BuildSaveMask();
  SetUnusualState();
  std::vector<uint8_t> image = Image();
  const std::string good(image.begin(), image.end());
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto flipped = [&](size_t byte, int bit) {
    std::string s = good;
    s[byte] = static_cast<char>(s[byte] ^ (1 << bit));
    return s;
  };
  const Case cases[] = {
      {"first bit", flipped(0, 0)},
      {"a score", flipped(4 * 100 + 3, 7)},
      {"a reserved word", flipped(4 * 1700, 2)},
      {"last data word", flipped(4 * 2046 + 1, 4)},
      {"check word", flipped(4 * 2047 + 3, 7)},
      {"8191 bytes", good.substr(0, kSaveBytes - 1)},
      {"empty", ""},
      {"foreign", std::string(kSaveBytes, 'x')},
  };
  for (const Case& c : cases) {
    WriteFile("save.dat", c.bytes);
    SetSaveDefaults();
    RunLog log = RunFrames(5, nullptr);
    EXPECT_EQ(log.result, -1) << c.what;
    EXPECT_TRUE(log.stateAtPump.empty()) << c.what << ": the frame loop must not start";
    EXPECT_EQ(PfHeadlessLastMessageBox(), kSaveDamagedText) << c.what;
    EXPECT_EQ(ReadFile("save.dat"), c.bytes) << c.what;
    ExpectDefaults();
  }
}

TEST_F(SaveFile, ALongerFileIsReadForItsFirst8192Bytes) {
  BuildSaveMask();
  SetUnusualState();
  std::vector<uint8_t> image = Image();
  WriteFile("save.dat", std::string(image.begin(), image.end()) + std::string(808, '\x5a'));
  SetSaveDefaults();
  RunLog log = RunFrames(1, nullptr);
  EXPECT_EQ(log.result, 0);
  ExpectUnusualState();
  // Written back whole at the end: the stray tail is gone.
  EXPECT_EQ(ReadFile("save.dat"), std::string(image.begin(), image.end()));
  SetSaveDefaults();
}

// A save the player may not read is refused with what stands in the way, and the
// file is left as it is. Root reads every file, so there the run drops to nobody.
TEST_F(SaveFile, AFileThatCannotBeReadIsNamedAndNotReplaced) {
  BuildSaveMask();
  SetUnusualState();
  ASSERT_EQ(WriteSave(), 0);
  const std::string before = ReadFile("save.dat");
  ASSERT_EQ(chmod("save.dat", 0), 0);
  ASSERT_EQ(chmod(".", 0777), 0);
  SetSaveDefaults();
  auto run = [] {
    RunLog log = RunFrames(1, nullptr);
    const std::string& box = PfHeadlessLastMessageBox();
    if (log.result != -1) return 1;
    if (box.rfind(kSaveUnreadableText, 0) != 0) return 2;
    if (box.find("save.dat cannot be read: permission denied") == std::string::npos) return 3;
    return 0;
  };
  int outcome = 0;
  if (geteuid() == 0) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
      _exit(dropped ? run() : 9);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    outcome = WEXITSTATUS(status);
  } else {
    outcome = run();
  }
  EXPECT_EQ(outcome, 0) << "1: not refused, 2: not named unreadable, 3: cause not given, 9: could not become nobody";
  chmod("save.dat", 0644);
  EXPECT_EQ(ReadFile("save.dat"), before);
  SetSaveDefaults();
}

// Neither can a save.dat that cannot be opened for another reason than being absent
// (here a link that points at itself, which stops root as well).
TEST_F(SaveFile, ASaveThatCannotBeOpenedIsNotReplaced) {
  std::filesystem::create_symlink("save.dat", "save.dat");
  SetSaveDefaults();
  RunLog log = RunFrames(1, nullptr);
  EXPECT_EQ(log.result, -1);
  EXPECT_EQ(PfHeadlessLastMessageBox().rfind(kSaveUnreadableText, 0), 0u) << PfHeadlessLastMessageBox();
  EXPECT_TRUE(std::filesystem::is_symlink("save.dat"));
  EXPECT_TRUE(OnlySaveDatLeft());
}

TEST_F(SaveFile, AFailedWriteLeavesTheOldFileAndTheStateInMemory) {
  BuildSaveMask();
  SetSaveDefaults();
  ASSERT_EQ(WriteSave(), 0);
  std::string before = ReadFile("save.dat");
  SetUnusualState();
  disk::mode = disk::Mode::Fail;
  EXPECT_EQ(WriteSave(), -1);
  disk::mode = disk::Mode::Pass;
  EXPECT_EQ(ReadFile("save.dat"), before);
  EXPECT_TRUE(OnlySaveDatLeft());
  ExpectUnusualState();
  EXPECT_EQ(WriteSave(), 0);
  EXPECT_NE(ReadFile("save.dat"), before);
  SetSaveDefaults();
}

// A link in place of save.dat is replaced, not written through.
TEST_F(SaveFile, ALinkInPlaceOfTheSaveIsReplacedNotFollowed) {
  BuildSaveMask();
  SetSaveDefaults();
  WriteFile("elsewhere", "keep");
  std::filesystem::create_symlink("elsewhere", "save.dat");
  ASSERT_EQ(WriteSave(), 0);
  EXPECT_EQ(ReadFile("elsewhere"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink("save.dat"));
  EXPECT_EQ(ReadFile("save.dat").size(), kSaveBytes);
}

// Two copies of the game writing at once (the runner, or a game that could not make
// its lock), each write slowed at every step: every look at save.dat finds a whole
// file that one of them wrote, and no temporary file is left when they are done.
TEST_F(SaveFile, TwoWritersAtOnceNeverLeaveAPartFile) {
  BuildSaveMask();
  SetSaveDefaults();
  ASSERT_EQ(WriteSave(), 0);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      disk::mode = disk::Mode::Slow;
      for (uint32_t n = 1; n <= 150; ++n) {
        BestScore[0] = static_cast<uint32_t>(w) << 16 | n;
        for (int i = 1; i < 300; ++i) FiredTotal[i] = static_cast<int32_t>(BestScore[0] * i);
        if (WriteSave() != 0) _exit(1);
      }
      _exit(0);
    }
  }
  int looks = 0, running = 2;
  while (running > 0) {
    for (pid_t& pid : writers) {
      int status = 0;
      if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed, status " << status;
        pid = -1;
        --running;
      }
    }
    const std::string bytes = ReadFile("save.dat");
    ++looks;
    ASSERT_EQ(bytes.size(), kSaveBytes) << "look " << looks;
    ASSERT_TRUE(SaveCheckWordValid(reinterpret_cast<const uint8_t*>(bytes.data()))) << "look " << looks;
    DecodeSave(reinterpret_cast<const uint8_t*>(bytes.data()));
    for (int i = 1; i < 300; ++i) ASSERT_EQ(FiredTotal[i], static_cast<int32_t>(BestScore[0] * i)) << "look " << looks;
  }
  EXPECT_GT(looks, 10);
  EXPECT_TRUE(OnlySaveDatLeft());
  SetSaveDefaults();
}

// A child process writes the file over and over with a growing score and is killed
// at varied moments; whatever is on disk afterwards is a whole, valid file holding
// one of the values written.
TEST_F(SaveFile, KillingTheProcessMidWriteNeverDamagesTheFile) {
  BuildSaveMask();
  SetSaveDefaults();
  ASSERT_EQ(WriteSave(), 0);
  uint32_t lastSeen = 0;
  for (int round = 0; round < 40; ++round) {
    // The child reports its first finished write, so every kill lands while it is
    // busy writing however loaded the machine is.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      for (uint32_t n = lastSeen + 1;; ++n) {
        BestScore[0] = n;
        for (int i = 1; i < 300; ++i) FiredTotal[i] = static_cast<int32_t>(n * i);
        WriteSave();
        if (n == lastSeen + 1) {
          char one = 1;
          (void)!write(ready[1], &one, 1);
        }
      }
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(round * 137 % 2000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string bytes = ReadFile("save.dat");
    ASSERT_EQ(bytes.size(), kSaveBytes) << "round " << round;
    ASSERT_TRUE(SaveCheckWordValid(reinterpret_cast<const uint8_t*>(bytes.data()))) << "round " << round;
    DecodeSave(reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_GE(BestScore[0], lastSeen);
    for (int i = 1; i < 300; ++i) ASSERT_EQ(FiredTotal[i], static_cast<int32_t>(BestScore[0] * i));
    lastSeen = BestScore[0];
  }
  EXPECT_GT(lastSeen, 0u) << "the child never finished a write";
  SetSaveDefaults();
}

TEST(SavedRange, LevelsAndIndicesAreBroughtIntoRange) {
  const int32_t cases[][4] = {
      {80, 0, 100, 80}, {120, 0, 100, 100}, {-5, 0, 100, 0}, {60, 0, 49, 49},
      {INT32_MIN, 0, 2, 0}, {INT32_MAX, 0, 2, 2}, {2, 0, 2, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedInRange(c[0], c[1], c[2]), c[3]) << c[0];
}

}  // namespace
