// Whole plays of the six shipped stage scripts (stages 0 and 42 on every difficulty),
// from the title menu to the result screen and back to the stage select, by the
// scripted player. In practice mode the player cannot die, so every run meets the
// boss and ends with it beaten; in normal mode a run ends by a clear or by death, and
// reaches the result screen either way. Each run writes its records and leaves a
// save.dat the game reads back.
#include <array>
#include <cstring>
#include <memory>

#include "app/replay_file.h"
#include "autoplay.h"
#include "sim_run.h"

namespace {

using namespace e2e;

// Long enough for every attack of either boss to run to its time limit.
constexpr int kMaxPlayFrames = 64000;

struct RunCase {
  int stageEntry;  // row of the stage select
  int stage;
  int difficulty;
  bool practice;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << "stage " << c.stage << " difficulty " << c.difficulty << (c.practice ? " practice" : " normal");
}

std::string Name(const ::testing::TestParamInfo<RunCase>& info) {
  const RunCase& c = info.param;
  return "Stage" + std::to_string(c.stage) + "_" + "ENH"[c.difficulty] + (c.practice ? "_practice" : "_normal");
}

std::vector<RunCase> AllRuns() {
  std::vector<RunCase> runs;
  for (bool practice : {true, false})
    for (int entry = 0; entry < 2; ++entry)
      for (int d = 0; d < 3; ++d) runs.push_back({entry, entry == 0 ? 0 : 42, d, practice});
  return runs;
}

int FirstFrameIn(const SimResult& r, int state) {
  for (size_t i = 0; i < r.states.size(); ++i)
    if (r.states[i] == state) return static_cast<int>(i);
  return -1;
}

// The replay file a run left in its folder (exactly one play, so exactly one file).
fs::path TheReplay(const WorkDir& work) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work / "replays", ec)) found.push_back(e.path());
  return found.size() == 1 ? found[0] : fs::path();
}

// The first replay a run left (their names begin with the date and time of the play);
// a probe's input goes on after its play ends and may start another.
fs::path FirstReplay(const WorkDir& work) {
  fs::path first;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work / "replays", ec))
    if (first.empty() || e.path().filename() < first.filename()) first = e.path();
  return first;
}

// The replay with action `action` flipped at play frame `frame` (1 = the first); the
// counts of the frames after it follow from the new bit as the game counts them.
std::vector<uint8_t> Flipped(const Replay& r, uint32_t frame, int action) {
  ReplayActionReader reader;
  reader.Reset(r.actions.data(), r.actions.size(), r.header.startValues);
  std::vector<std::array<bool, kReplayActions>> held;
  uint32_t v[kReplayActions];
  while (reader.Next(v)) {
    std::array<bool, kReplayActions> bits{};
    for (int a = 0; a < kReplayActions; ++a) bits[a] = v[a] != 0;
    held.push_back(bits);
  }
  held[frame - 1][action] = !held[frame - 1][action];
  std::vector<uint8_t> buffer(r.actions.size() + 4096);
  ReplayActionWriter w;
  w.Reset(buffer.data(), buffer.size(), r.header.startValues);
  uint32_t prev[kReplayActions];
  std::memcpy(prev, r.header.startValues, sizeof prev);
  for (const auto& bits : held) {
    for (int a = 0; a < kReplayActions; ++a) prev[a] = bits[a] ? prev[a] + 1 : 0;
    w.Add(prev);
  }
  w.Finish();
  return EncodeReplay(r.header, buffer.data(), w.size(), r.checks.data(), r.checks.size(), r.trailer);
}

// The run's replay verifies, and with one action bit changed it fails, at that frame
// or later.
void CheckReplay(const WorkDir& work, const RunCase& c) {
  const fs::path file = TheReplay(work);
  ASSERT_FALSE(file.empty()) << "the play left no replay (or more than one)";
  Replay replay;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(file.c_str(), &replay, &error)) << error;
  EXPECT_EQ(replay.header.stage, c.stage);
  EXPECT_EQ(replay.header.practice, c.practice ? 1 : 0);
  if (c.stage == 42 && c.difficulty == 2) {
    EXPECT_LT(fs::file_size(file), 64u * 1024) << "a stage-42 Hard replay";
  }
  WorkDir check;
  check.LinkShippedData();
  SimResult ok = RunSim(check, "--video none --replay '" + file.string() + "' --verify", "", false);
  EXPECT_EQ(ok.status, 0) << ok.err;

  const uint32_t frame = std::min<uint32_t>(700, replay.trailer.state.frame / 2);
  const std::vector<uint8_t> bytes = Flipped(replay, frame, 4);
  WriteText(check / "flipped.orr", std::string(bytes.begin(), bytes.end()));
  SimResult bad = RunSim(check, "--video none --replay flipped.orr --verify", "", false);
  EXPECT_EQ(bad.status, 1) << bad.err;
  const std::string said = "differs at play frame ";
  const size_t at = bad.err.find(said);
  ASSERT_NE(at, std::string::npos) << bad.err;
  EXPECT_GE(std::stoul(bad.err.substr(at + said.size())), frame) << bad.err;
}

class FullRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(FullRun, FromTheTitleToTheResultAndBackToTheStageSelect) {
  const RunCase& c = GetParam();
  const int record = c.stage * 3 + c.difficulty;
  const std::string play = MenuToPlay(c.stageEntry, c.difficulty, c.practice) + PlayUntil(kMaxPlayFrames);

  // First pass: where does the result screen appear? A shorter run is the start of a
  // longer one, so the probe grows until it sees the result screen. A practice play
  // meets the boss and takes over 10000 frames; a normal one mostly ends in a death
  // well before 4000.
  std::unique_ptr<WorkDir> probe;
  SimResult first;
  int playFrame = -1, resultFrame = -1;
  for (int frames = c.practice ? 16000 : 4000; resultFrame < 0 && frames <= kMaxPlayFrames; frames *= 2) {
    probe = std::make_unique<WorkDir>();
    probe->LinkShippedData();
    first = RunSim(*probe, "--video none --frames " + std::to_string(frames), play);
    ASSERT_EQ(first.signal, 0) << first.err;
    ASSERT_EQ(first.status, 0) << first.err;
    playFrame = FirstFrameIn(first, 100);
    ASSERT_GT(playFrame, 0) << "the menus never started the play";
    resultFrame = FirstFrameIn(first, 202);
  }
  ASSERT_GT(resultFrame, playFrame) << "the play never reached the result screen";
  // Both runs below have the probe's input until 40 frames before the result screen,
  // which is after the play's end: the play is the same one.
  const int playEnd = FirstFrameIn(first, 200);
  ASSERT_GT(playEnd, playFrame);
  ASSERT_LT(playEnd, resultFrame - 40);

  // The run itself, with the after-play menu at the result screen.
  const std::string script = EventsBefore(play, resultFrame - 40) + AfterResult(resultFrame);
  const std::string args = "--video none --frames " + std::to_string(resultFrame + 400);
  WorkDir work;
  work.LinkShippedData();
  SimResult r = RunSim(work, args, script, false);
  ASSERT_EQ(r.signal, 0) << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(JsonString(r.report, "ended"), "");  // a boolean, not a string
  EXPECT_NE(r.report.find("\"ended\":true"), std::string::npos) << "the window close never came";
  EXPECT_EQ(JsonInt(r.report, "FuncState"), 20) << "not back at the stage select";
  EXPECT_EQ(JsonInt(r.report, "Stage"), c.stage);
  EXPECT_EQ(JsonInt(r.report, "Difficulty"), c.difficulty);
  EXPECT_EQ(JsonInt(r.report, "PracticeMode"), c.practice ? 1 : 0);
  if (c.practice) {
    EXPECT_NE(JsonInt(r.report, "ClearFlags", 0) & 2, 0) << "the boss was not beaten";
  }
  // The same play in two runs is the same play: the replays the probe and the run left,
  // every action and every state check of them, are byte-identical.
  const fs::path probeReplay = FirstReplay(*probe), runReplay = TheReplay(work);
  ASSERT_FALSE(probeReplay.empty()) << "the probe left no replay";
  ASSERT_FALSE(runReplay.empty()) << "the play left no replay (or more than one)";
  EXPECT_TRUE(ReadText(probeReplay) == ReadText(runReplay)) << "two runs of the same play differ";
  probe.reset();
  CheckReplay(work, c);

  // The records of the play are in the save file, and the game reads it back.
  WorkDir again;
  again.LinkShippedData();
  fs::copy_file(work / "save.dat", again / "save.dat");
  SimResult reread = RunSim(again, "--video none --frames 3");
  ASSERT_EQ(reread.status, 0) << "save.dat not readable: " << reread.err;
  EXPECT_EQ(JsonString(reread.report, "messageBox"), "");
  // Practice plays never raise the best score, but every play leaves its clear mark,
  // par score and totals.
  std::vector<std::string> kept = {"ClearMarks", "ParRecord", "FiredTotal"};
  if (!c.practice) kept.push_back("BestScore");
  for (const std::string& name : kept) {
    const std::string key = "\"" + name + "\":{";
    size_t at = reread.report.find(key);
    ASSERT_NE(at, std::string::npos) << name;
    const std::string entries = reread.report.substr(at, reread.report.find('}', at) - at);
    EXPECT_NE(entries.find("\"" + std::to_string(record) + "\":"), std::string::npos)
        << name << " holds nothing for record " << record << ": " << entries;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, FullRun, ::testing::ValuesIn(AllRuns()), Name);

}  // namespace
