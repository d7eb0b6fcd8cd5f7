// Missing and damaged files: every shipped file removed or cut short in turn, and
// damaged save, key and pad files. The game starts, reaches play and the result
// screen (or refuses to start with its message), and never crashes.
#include <cstring>

#include "sim_run.h"

namespace {

using namespace e2e;

// Play starts at about frame 230 (the loading hold, the white-out, the stage start
// and its hold); the quit key ends the play, the result screen follows.
constexpr const char* kQuitPlay = "420 tap ESC\n";
constexpr const char* kArgs = "--video none --frames 720 --play 0:1";

enum class Damage { Removed, Truncated };

struct FileCase {
  std::string rel;
  Damage damage;
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.rel << (c.damage == Damage::Removed ? " removed" : " truncated");
}

std::string Name(const ::testing::TestParamInfo<FileCase>& info) {
  std::string n = info.param.rel + (info.param.damage == Damage::Removed ? "_removed" : "_truncated");
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

std::vector<FileCase> AllFileCases() {
  std::vector<FileCase> cases;
  for (const std::string& rel : ShippedFiles()) {
    cases.push_back({rel, Damage::Removed});
    cases.push_back({rel, Damage::Truncated});
  }
  return cases;
}

class DamagedDat : public ::testing::TestWithParam<FileCase> {};

TEST_P(DamagedDat, PlaysToTheResultScreenWithoutACrash) {
  const FileCase& c = GetParam();
  WorkDir work;
  work.LinkShippedData();
  fs::remove(work / c.rel);
  if (c.damage == Damage::Truncated) {
    const std::string bytes = ReadText(GameDir() / c.rel);
    WriteText(work / c.rel, bytes.substr(0, bytes.size() / 2));
  }
  SimResult r = RunSim(work, kArgs, kQuitPlay);
  ASSERT_EQ(r.signal, 0) << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Reached(r, 100)) << "never reached play";
  EXPECT_TRUE(Reached(r, 202)) << "never reached the result screen";
}

INSTANTIATE_TEST_SUITE_P(EveryShippedFile, DamagedDat, ::testing::ValuesIn(AllFileCases()), Name);

// The player's own files. A save file that is there but damaged refuses the start
// with the game's message and stays as it was; bindings files of any content play.
struct OwnFileCase {
  const char* name;
  const char* file;
  std::string bytes;
  bool refuses;
  bool quitKeyBound;  // the damaged file may unbind the quit key, and the play then runs on
};

std::string Garbage(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s[i] = static_cast<char>(seed >> 16);
  }
  return s;
}

TEST(DamagedOwnFiles, RefuseOrPlayWithoutACrash) {
  const std::vector<OwnFileCase> cases = {
      {"save cut short", "save.dat", std::string(100, 'x'), true, true},
      {"save empty", "save.dat", "", true, true},
      {"save of random bytes", "save.dat", Garbage(8192, 7), true, true},
      {"save too long", "save.dat", Garbage(20000, 9), true, true},
      {"keys of random bytes", "key.txt", Garbage(300, 3), false, false},
      {"keys far out of range", "key.txt", "-9,99999999999,255,256,-2147483648,1,1,1,1,1,1,1\n", false, false},
      {"keys empty", "key.txt", "", false, false},
      {"pad of random bytes", "pad.txt", Garbage(300, 5), false, true},
      {"pad far out of range", "pad.txt", "40,-1,2147483647,99,0,0,0,0,0,0,0,0\n", false, true},
  };
  for (const OwnFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir work;
    work.LinkShippedData();
    WriteText(work / c.file, c.bytes);
    SimResult r = RunSim(work, kArgs, kQuitPlay);
    ASSERT_EQ(r.signal, 0) << r.err;
    if (c.refuses) {
      EXPECT_EQ(r.status, 255);
      EXPECT_FALSE(JsonString(r.report, "messageBox").empty());
      EXPECT_EQ(ReadText(work / c.file), c.bytes) << "a damaged save must never be replaced";
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(Reached(r, 100));
      if (c.quitKeyBound) {
        EXPECT_TRUE(Reached(r, 202));
      }
    }
  }
}

// A save file that cannot be read (a folder in its place) is not replaced either.
TEST(DamagedOwnFiles, AFolderInPlaceOfTheSaveRefusesTheStart) {
  WorkDir work;
  work.LinkShippedData();
  fs::create_directory(work / "save.dat");
  SimResult r = RunSim(work, kArgs, kQuitPlay);
  ASSERT_EQ(r.signal, 0) << r.err;
  EXPECT_EQ(r.status, 255);
  EXPECT_TRUE(fs::is_directory(work / "save.dat"));
}

}  // namespace
