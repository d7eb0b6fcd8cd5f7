// Replays through the runner: the golden set of tests/golden/ plays exactly as it was
// recorded (any change that alters play fails here), and files that are not sound
// replays are refused with a reason and status 2, never a crash or a hang.
#include <random>

#include "app/replay_file.h"
#include "sim_run.h"

namespace {

using namespace e2e;

fs::path GoldenDir() { return fs::path(ORVELLE_SOURCE_DIR) / "tests" / "golden"; }

// Collects the base names of the .orr files. The error_code overload makes a missing folder give
// an empty list instead of an exception while the tests are being registered.
std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(GoldenDir(), ec))
    if (e.path().extension() == ".orr") names.push_back(e.path().stem().string());
  // Directory order is unspecified, so sorting keeps the numbered test instances the same from one
  // machine to the next.
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

// The replay is read twice: here, for the score and clear flags its trailer holds, and by the
// runner, which plays it. The report must then agree with the trailer, besides the runner's own
// --verify status.
TEST_P(Golden, PlaysAsRecorded) {
  const fs::path file = GoldenDir() / (GetParam() + ".orr");
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(file.c_str(), &replay, &error)) << error;
  WorkDir work;
  work.LinkShippedData();
  SimResult r = RunSim(work, "--video none --replay '" + file.string() + "' --verify");
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0) << r.err
                         << "\nIf this change alters play on purpose, raise kPlayRulesVersion and remake the set "
                            "with scripts/make-golden-replays in the same commit.";
  // The replay plays from the loading screen to its own result screen.
  EXPECT_EQ(JsonInt(r.report, "Score"), replay.trailer.state.score);
  EXPECT_EQ(JsonInt(r.report, "ClearFlags"), replay.trailer.clearFlags);
  EXPECT_TRUE(Reached(r, 202));
  // Watching writes none of the player's files.
  EXPECT_FALSE(fs::exists(work / "save.dat"));
  EXPECT_FALSE(fs::exists(work / "replays"));
}

INSTANTIATE_TEST_SUITE_P(Set, Golden, ::testing::ValuesIn(GoldenNames()));

// Guards the coverage of the set. With no golden files Golden would have no instances to fail, but
// here the empty sets differ from the expected ones. The comparison is exact, so a replay of a
// further stage or difficulty needs these lists extended.
TEST(GoldenSet, HoldsBothStagesEveryDifficultyAPracticeAndAQuit) {
  std::set<int> stages, difficulties;
  bool practice = false, quit = false;
  for (const std::string& name : GoldenNames()) {
    Replay r;
    std::string error;
    ASSERT_TRUE(ReadReplayFile((GoldenDir() / (name + ".orr")).c_str(), &r, &error)) << name << ": " << error;
    EXPECT_EQ(r.header.rules, kPlayRulesVersion) << name << " was made under other play rules";
    stages.insert(r.header.stage);
    difficulties.insert(r.header.difficulty);
    practice = practice || r.header.practice == 1;
    quit = quit || r.trailer.how == ReplayEnd::kQuit;
  }
  EXPECT_EQ(stages, (std::set<int>{0, 42}));
  EXPECT_EQ(difficulties, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(practice);
  EXPECT_TRUE(quit);
}

std::string GoldenBytes() { return ReadText(GoldenDir() / "stage42_easy_quit.orr"); }

// The bytes with a valid checksum again, after a change.
std::string Resealed(std::string bytes) {
  // The checksum covers everything but the last four bytes, which hold it low byte first:
  // 0x11223344 is stored as 44 33 22 11. The input must have at least four bytes, or the unsigned
  // size wraps round.
  const uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() - 4);
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  return bytes;
}

// One bad file. A plain function pointer is enough because the lambdas capture nothing, and the
// bytes are made only when the test calls it.
struct Damaged {
  const char* name;
  std::string (*make)();
  const char* says;  // part of the runner's message
};

const Damaged kDamaged[] = {
    {"empty", [] { return std::string(); }, "empty"},
    {"truncated", [] { return GoldenBytes().substr(0, GoldenBytes().size() / 2); }, "checksum"},
    {"header only", [] { return GoldenBytes().substr(0, 40); }, "cut short"},
    {"random", [] {
       // The fixed seed gives the same bytes on every run, so a failure can be repeated.
       std::mt19937 rng(29);
       std::string s(5000, '\0');
       for (char& c : s) c = static_cast<char>(rng());
       return s;
     }, "not a replay"},
    {"random after the magic", [] {
       std::mt19937 rng(30);
       std::string s = "ORVR";
       s.resize(5000);
       // Starts at 4 to leave the magic in place, so that the file gets past a check of its first
       // bytes.
       for (size_t i = 4; i < s.size(); ++i) s[i] = static_cast<char>(rng());
       return s;
     }, "replay"},
    {"oversized", [] { return GoldenBytes() + std::string(9u << 20, 'x'); }, "too large"},
    {"bad checksum", [] {
       std::string s = GoldenBytes();
       // Flips a single bit and leaves the stored checksum as it was.
       s[s.size() / 2] ^= 0x10;
       return s;
     }, "checksum"},
    {"actions cut, checksum made good", [] {
       std::string s = GoldenBytes();
       // The cut comes before the resealing, so the checksum matches the shortened bytes and the
       // refusal has to come from a later check.
       s.erase(100, 3);
       return Resealed(s);
     }, "replay's"},
    {"stage out of range, checksum made good", [] {
       std::string s = GoldenBytes();
       s[31] = static_cast<char>(200);
       return Resealed(s);
     }, "out of range"},
    {"other play rules", [] {
       std::string s = GoldenBytes();
       // Derived from the current version, so the case still differs from it after the version is
       // raised.
       s[6] = static_cast<char>(kPlayRulesVersion + 1);
       return Resealed(s);
     }, "play rules"},
};

class DamagedReplay : public ::testing::TestWithParam<Damaged> {};

// Each file is tried with and without --verify, since both ways must refuse it. The frame limit
// bounds the run if a file is accepted after all, and the empty state list shows that no frame was
// played.
TEST_P(DamagedReplay, IsRefusedWithAReason) {
  WorkDir work;
  work.LinkShippedData();
  WriteText(work / "bad.orr", GetParam().make());
  for (const char* mode : {" --verify", ""}) {
    SimResult r = RunSim(work, std::string("--video none --frames 600 --replay bad.orr") + mode);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_TRUE(r.states.empty()) << "the game ran";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedReplay, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<Damaged>& info) {
                           std::string n;
                           // GoogleTest allows only letters, digits and underscores here, so "bad
                           // checksum" becomes "bad_checksum". Names must still be distinct after
                           // this.
                           for (const char* p = info.param.name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                           return n;
                         });

TEST(DamagedReplay, AFolderOrNoFileIsRefused) {
  WorkDir work;
  work.LinkShippedData();
  fs::create_directory(work / "folder.orr");
  // A folder exists but is no readable file, so it is tried as well as a path that leads nowhere.
  for (const char* path : {"folder.orr", "missing.orr"}) {
    SimResult r = RunSim(work, std::string("--video none --replay ") + path + " --verify");
    EXPECT_EQ(r.status, 2) << path << ": " << r.err;
    EXPECT_NE(r.err.find("cannot be"), std::string::npos) << r.err;
  }
}

}  // namespace

namespace {

// Esc while a replay is watched stops it there: the run ends at once, well before the
// play's end, and nothing of the player's is written.
TEST(WatchedReplay, EscStopsIt) {
  WorkDir work;
  work.LinkShippedData();
  const fs::path file = GoldenDir() / "stage42_easy_quit.orr";
  SimResult r = RunSim(work, "--video none --replay '" + file.string() + "'", "500 tap ESC\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.report.find("\"ended\":true"), std::string::npos);
  // Frames 0 to 500 make 501 states: the run ends on the very frame of the tap.
  EXPECT_EQ(r.states.size(), 501u);
  // A replay played to its end would have reached the result screen, state 202, as the golden runs
  // do.
  EXPECT_EQ(r.states.back(), 100) << "stopped in the middle of the play";
  EXPECT_FALSE(fs::exists(work / "save.dat"));
}

}  // namespace
