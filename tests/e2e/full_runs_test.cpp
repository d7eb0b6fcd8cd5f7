// Whole plays of the six shipped stage scripts (stages 0 and 42 on every difficulty),
// from the title menu to the result screen and back to the stage select, by the
// scripted player. In practice mode the player cannot die, so every run meets the
// boss and ends with it beaten; in normal mode a run ends by a clear or by death, and
// reaches the result screen either way. Each run writes its records and leaves a
// save.dat the game reads back.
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

class FullRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(FullRun, FromTheTitleToTheResultAndBackToTheStageSelect) {
  const RunCase& c = GetParam();
  const int record = c.stage * 3 + c.difficulty;
  const std::string play = MenuToPlay(c.stageEntry, c.difficulty, c.practice) + PlayUntil(kMaxPlayFrames);

  // First pass: where does the result screen appear? A shorter run is the start of a
  // longer one, so the probe grows until it sees the result screen.
  SimResult first;
  int playFrame = -1, resultFrame = -1;
  for (int frames = 16000; resultFrame < 0 && frames <= kMaxPlayFrames; frames *= 2) {
    WorkDir probe;
    probe.LinkShippedData();
    first = RunSim(probe, "--video none --frames " + std::to_string(frames), play);
    ASSERT_EQ(first.signal, 0) << first.err;
    ASSERT_EQ(first.status, 0) << first.err;
    playFrame = FirstFrameIn(first, 100);
    ASSERT_GT(playFrame, 0) << "the menus never started the play";
    resultFrame = FirstFrameIn(first, 202);
  }
  ASSERT_GT(resultFrame, playFrame) << "the play never reached the result screen";

  // The run itself, with the after-play menu at the result screen; twice, to see it
  // is the same run.
  const std::string script = EventsBefore(play, resultFrame - 40) + AfterResult(resultFrame);
  const std::string args = "--video none --frames " + std::to_string(resultFrame + 400);
  std::string reports[2];
  for (int pass = 0; pass < 2; ++pass) {
    WorkDir work;
    work.LinkShippedData();
    SimResult r = RunSim(work, args, script);
    ASSERT_EQ(r.signal, 0) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(JsonString(r.report, "ended"), "");  // a boolean, not a string
    EXPECT_NE(r.report.find("\"ended\":true"), std::string::npos) << "the window close never came";
    EXPECT_EQ(r.states.back(), 20) << "not back at the stage select";
    EXPECT_EQ(JsonInt(r.report, "Stage"), c.stage);
    EXPECT_EQ(JsonInt(r.report, "Difficulty"), c.difficulty);
    EXPECT_EQ(JsonInt(r.report, "PracticeMode"), c.practice ? 1 : 0);
    if (c.practice) {
      EXPECT_NE(JsonInt(r.report, "ClearFlags", 0) & 2, 0) << "the boss was not beaten";
    }
    reports[pass] = r.report;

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
  EXPECT_EQ(reports[0], reports[1]) << "two runs of the same script differ";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, FullRun, ::testing::ValuesIn(AllRuns()), Name);

}  // namespace
