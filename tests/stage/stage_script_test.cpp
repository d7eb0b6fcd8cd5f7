/*
 * Checks how stage script text becomes enemy orders, and what loading a stage derives from them.
 * Text goes into a scratch file, ParseStageScript fills the global EnOrder table from an open
 * handle and returns the number of finished rows. LoadStageScript goes further: it finds the file
 * by stage and difficulty, then sets EnOrderRows, ParScore and the banner handles with the help of
 * BossTable. PlayStage and Difficulty must be set before that call. ScratchDir is the working
 * directory, which is why relative script paths resolve there.
 */
#include <cmath>
#include <string>
#include <vector>

#include "stage_fixture.h"
#include "app/play.h"

namespace {

// The parser skips the first two lines whatever they hold; the names here only show the order of
// the 14 columns.
const std::string kHeader = "stage script\nframe,pattern,kind,x,y,speed,fire,spread,shot,bcol,hp,bkind,wait,col\n";

// Parses `body` (after the two header lines) into a cleared table.
int Parse(const ScratchDir& dir, const std::string& body) {
  // Some checks look past the last finished row, so values from an earlier case must not remain
  // there.
  std::memset(EnOrder, 0, sizeof EnOrder);
  dir.Write("s.csv", kHeader + body);
  int h = PfOpenContent(dir.Path("s.csv").c_str());
  EXPECT_NE(h, 0);
  return ParseStageScript(h);
}

// Builds 14 fields without a line feed, so a caller can leave the last row unfinished. The spread
// column is 0, which keeps fireAt at exactly 60. The tail lands after the last column.
std::string Row(int frame, int hp = 10, const std::string& tail = "") {
  return std::to_string(frame) + ",1,2,25,50,1.5,60,0,3,4," + std::to_string(hp) + ",5,6,7" + tail;
}

// The name goes into the failure trace, and rows counts finished rows only, although check may
// also look at the columns of an unfinished one.
struct ParseCase {
  const char* name;
  std::string body;
  int rows;
  // Checks on the table after the parse.
  void (*check)();
};

class StageScript : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
  ScratchDir dir;
};

TEST_F(StageScript, ParsesTheCasesOfTheFormat) {
  // Exactly 64 characters with the value 7. With 000123 appended, the field is cut here and the
  // remaining six characters become a field of their own, 123.
  const std::string digits64 = std::string(63, '0') + "7";
  const std::vector<ParseCase> cases = {
      {"one plain row", Row(120) + "\n", 1,
       [] {
         const EnOrderRecord& r = EnOrder[0];
         EXPECT_EQ(r.frame, 120);
         EXPECT_EQ(r.pattern, 1);
         EXPECT_EQ(r.kind, 2);
         EXPECT_DOUBLE_EQ(r.x, 25);
         EXPECT_DOUBLE_EQ(r.y, 50);
         EXPECT_DOUBLE_EQ(r.speed, 1.5);
         EXPECT_EQ(r.fireAt, 60);
         EXPECT_EQ(r.shotPattern, 3);
         EXPECT_EQ(r.bulletColour, 4);
         EXPECT_EQ(r.hp, 10);
         EXPECT_EQ(r.bulletKind, 5);
         EXPECT_EQ(r.wait, 6);
         EXPECT_EQ(r.colour, 7);
       }},
      {"a trailing comma shifts the next line by one column", Row(10, 10, ",") + "\n" + Row(20) + "\n", 2,
       [] {
         EXPECT_EQ(EnOrder[1].frame, 0);    // the empty field after the comma
         EXPECT_EQ(EnOrder[1].pattern, 20); // the next line's frame
         EXPECT_EQ(EnOrder[1].kind, 1);
         EXPECT_EQ(EnOrder[2].frame, 7);    // its colour starts a third, unfinished row
       }},
      {"a slash drops the field's text and the rest of the line", "12/ note, with a comma\n34,1,2,3,4,5,6,0,8,9,10,11,12,13\n", 1,
       [] {
         EXPECT_EQ(EnOrder[0].frame, 34);
         EXPECT_EQ(EnOrder[0].colour, 13);
       }},
      {"comment lines make no field", "// a comment line\n" + Row(5) + "\n// and a last one", 1,
       [] { EXPECT_EQ(EnOrder[0].frame, 5); }},
      {"a 70-character field is cut after 64", "1,2,3,4,5,6,7,0,9," + digits64 + "000123,11,12,13\n", 1,
       [] {
         EXPECT_EQ(EnOrder[0].bulletColour, 7);
         EXPECT_EQ(EnOrder[0].hp, 123);
         EXPECT_EQ(EnOrder[0].bulletKind, 11);  // everything after moved one column on
         EXPECT_EQ(EnOrder[0].wait, 12);
         EXPECT_EQ(EnOrder[0].colour, 13);
       }},
      {"an unfinished last row keeps its columns", Row(30) + "\n40,2,3", 1,
       [] {
         EXPECT_EQ(EnOrder[1].frame, 40);
         EXPECT_EQ(EnOrder[1].pattern, 2);
         EXPECT_EQ(EnOrder[1].kind, 0);  // the field being read at the end is dropped
       }},
      {"rows are counted across line breaks", "1,2,3,4,5,6,7\n0,9,10,11,12,13,14\n", 1,
       [] {
         // Only the field count ends a row: seven fields on each of two lines make one row of 14.
         EXPECT_EQ(EnOrder[0].frame, 1);
         EXPECT_EQ(EnOrder[0].colour, 14);
       }},
      {"carriage returns and blanks do not disturb the numbers", " 8,\t1, 2, 3.5 ,4,5,6,0,7,8,9,10,11,-1\r\n", 1,
       [] {
         EXPECT_EQ(EnOrder[0].frame, 8);
         EXPECT_DOUBLE_EQ(EnOrder[0].x, 3.5);
         EXPECT_EQ(EnOrder[0].colour, -1);
       }},
      {"leading-number rules", "12abc,x,-3,1e2,.5,2.5e,7,0,0x10,+4,99999999999,-99999999999,nan,inf\n", 1,
       [] {
         EXPECT_EQ(EnOrder[0].frame, 12);
         EXPECT_EQ(EnOrder[0].pattern, 0);
         EXPECT_EQ(EnOrder[0].kind, -3);
         EXPECT_DOUBLE_EQ(EnOrder[0].x, 100);
         EXPECT_DOUBLE_EQ(EnOrder[0].y, 0.5);
         EXPECT_DOUBLE_EQ(EnOrder[0].speed, 2.5);
         // The number ends at the x of 0x10, which leaves 0; hexadecimal is not read.
         EXPECT_EQ(EnOrder[0].shotPattern, 0);
         EXPECT_EQ(EnOrder[0].bulletColour, 4);
         EXPECT_EQ(EnOrder[0].hp, 2147483647);     // held at the ends of the range
         EXPECT_EQ(EnOrder[0].bulletKind, -2147483647 - 1);
         EXPECT_EQ(EnOrder[0].wait, 0);
         EXPECT_EQ(EnOrder[0].colour, 0);
       }},
      {"reals that are not decimal read as 0", "1,2,3,0x10,nan,1e999,7,0,9,10,11,12,13,14\n", 1,
       [] {
         EXPECT_DOUBLE_EQ(EnOrder[0].x, 0);
         EXPECT_DOUBLE_EQ(EnOrder[0].y, 0);
         // 1e999 does not fit a double and gives 0, whereas 1e300 in the next case is finite and
         // is held at the limit.
         EXPECT_DOUBLE_EQ(EnOrder[0].speed, 0);
       }},
      {"huge reals are held at a million", "1,2,3,1e300,-5e7,999999.5,7,0,9,10,11,12,13,14\n", 1,
       [] {
         EXPECT_DOUBLE_EQ(EnOrder[0].x, 1e6);
         EXPECT_DOUBLE_EQ(EnOrder[0].y, -1e6);
         EXPECT_DOUBLE_EQ(EnOrder[0].speed, 999999.5);
       }},
      {"an empty line is one empty field", "\n" + Row(9) + "\n", 1,
       [] {
         // The empty line supplies the frame column, so the following row's 9 moves to pattern and
         // its colour is left over as the start of a second row.
         EXPECT_EQ(EnOrder[0].frame, 0);
         EXPECT_EQ(EnOrder[0].pattern, 9);
       }},
      {"end of file inside a comment", Row(3) + "\n/ unfinished comment", 1,
       [] { EXPECT_EQ(EnOrder[0].frame, 3); }},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parse(dir, c.body), c.rows);
    c.check();
  }
}

// The handle is valid in each case, so the parse itself has to stop when the file ends while the
// two header lines are being skipped.
TEST_F(StageScript, AFileEndingInItsHeaderHasNoRows) {
  for (const char* text : {"", "only one line\n", "no line feed at all", "one\r\n"}) {
    dir.Write("h.csv", text);
    int h = PfOpenContent(dir.Path("h.csv").c_str());
    ASSERT_NE(h, 0);
    EXPECT_EQ(ParseStageScript(h), 0) << text;
  }
}

// A fire time of 60 with spread 10 gives 50 to 70, both ends included. For an even draw over those
// 21 values, 400 rows miss a given end about three times in a billion.
TEST_F(StageScript, TheSpreadColumnMovesFireAtWithinItsRange) {
  std::string body;
  for (int i = 0; i < 400; ++i) body += "100,0,0,50,0,0,60,10,0,5,10,1,120,-1\n";
  ASSERT_EQ(Parse(dir, body), 400);
  int lo = 1000, hi = -1000;
  for (int i = 0; i < 400; ++i) {
    lo = std::min(lo, EnOrder[i].fireAt);
    hi = std::max(hi, EnOrder[i].fireAt);
  }
  EXPECT_EQ(lo, 50);
  EXPECT_EQ(hi, 70);
}

// A spread of -5 acts like 5. The huge spread is held at 0x3fffffff, and a sum that wrapped past
// the top of the int range would come out negative and fail the last check.
TEST_F(StageScript, ANegativeOrHugeSpreadStaysInsideItsRange) {
  ASSERT_EQ(Parse(dir, "1,0,0,0,0,0,60,-5,0,0,0,0,0,0\n1,0,0,0,0,0,2147483647,2147483647,0,0,0,0,0,0\n"), 2);
  EXPECT_GE(EnOrder[0].fireAt, 55);
  EXPECT_LE(EnOrder[0].fireAt, 65);
  EXPECT_GE(EnOrder[1].fireAt, 2147483647 - 0x3fffffff);
}

// Rows past the 500th have no room in the table and are dropped.
TEST_F(StageScript, RowsBeyondTheTableAreDropped) {
  std::string body;
  for (int i = 0; i < 520; ++i) body += Row(i + 2) + "\n";
  EXPECT_EQ(Parse(dir, body), kEnOrderCount);
  // Frames start at 2, so the last slot holding kEnOrderCount + 1 shows that the earliest rows
  // were kept and not overwritten by later ones.
  EXPECT_EQ(EnOrder[kEnOrderCount - 1].frame, kEnOrderCount + 1);
}

TEST_F(StageScript, TheFirstDataLineMakesItsEnemy) {
  dir.Write("dat/csv/storyN000.csv", kHeader + "120,0,0,50,0,0,60,10,0,5,10,1,120,-1\n");
  PlayStage = 0;
  Difficulty = 1;
  LoadStageScript(0);
  ASSERT_EQ(EnOrderRows, 1);
  const EnOrderRecord& r = EnOrder[0];
  EXPECT_EQ(r.frame, 120);
  EXPECT_GE(r.fireAt, 50);
  EXPECT_LE(r.fireAt, 70);
  // The clock is put on the row's own frame so that SpawnEnemies brings it in. Script position 50,
  // 0 becomes 320, 16 in the world, and colour -1 is replaced by one from 0 to 11.
  GameTime = 120;
  SpawnEnemies();
  const EnRecord& e = En[0];
  ASSERT_EQ(e.flag, 1);
  EXPECT_EQ(e.pattern, 0);
  EXPECT_EQ(e.kind, 0);
  EXPECT_DOUBLE_EQ(e.x, 320);
  EXPECT_DOUBLE_EQ(e.y, 16);
  EXPECT_DOUBLE_EQ(e.speed, 0);
  EXPECT_EQ(e.fireAt, r.fireAt);
  EXPECT_EQ(e.shotPattern, 0);
  EXPECT_EQ(e.bulletColour, 5);
  EXPECT_DOUBLE_EQ(e.hp, 10);
  EXPECT_DOUBLE_EQ(e.hpMax, 10);
  EXPECT_EQ(e.bulletKind, 1);
  EXPECT_EQ(e.wait, 120);
  EXPECT_GE(e.colour, 0);
  EXPECT_LE(e.colour, 11);
  EXPECT_EQ(e.facing, 1);
}

// Difficulty 0 selects E and 1 selects N; the others tried, including 7 and -1, fall to H. The
// stage is padded to three digits.
TEST(StageScriptPath, NamesTheDifficultyAndTheStage) {
  struct Case {
    int stage, difficulty;
    const char* path;
  } cases[] = {
      {0, 0, "dat/csv/storyE000.csv"}, {0, 1, "dat/csv/storyN000.csv"},
      {42, 2, "dat/csv/storyH042.csv"}, {42, 7, "dat/csv/storyH042.csv"},
      {42, -1, "dat/csv/storyH042.csv"}, {99, 1, "dat/csv/storyN099.csv"},
  };
  for (const Case& c : cases) {
    char path[64];
    StageScriptPath(c.stage, c.difficulty, path, sizeof path);
    EXPECT_STREQ(path, c.path);
  }
}

// Values worked out from the boss rows: stage 0 Normal has hit points 5370 (S2 =
// 5966.67), time terms 10760, the gauge term 123.69 (1184 points above 100):
// B = 5966 + 14380 + 1184. Stage 42 Normal: 5980 hit points (6644.44), 11520,
// 128.24: B = 6644 + 14626 + 1411. A row without a boss (appearTime 0) counts no
// attack, although it holds lastAttack 0: B = 0.
TEST_F(StageScript, ParScoreOfTheBossRowAndTheRows) {
  // The par is 12000 plus B plus the rows' share. The first case gives 12000 + 5966 + 14380 + 1184
  // = 33530. In the last case the third row lacks its line feed, so its 500 hit points, worth
  // about 1667, must not count.
  struct Case {
    int stage, difficulty;
    std::string body;
    int par;
  } cases[] = {
      {0, 1, "", 33530},
      {42, 1, "", 34681},
      {7, 1, "", 12000},                                  // no boss, no rows
      {7, 1, Row(2, 9) + "\n" + Row(3, 10) + "\n", 12063},  // 3 * 19 / 0.9 = 63.3
      {0, 0, Row(2, 9) + "\n" + Row(3, 10) + "\n" + Row(4, 500), 33353},  // unfinished row left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 10 + c.difficulty);
    char path[64];
    StageScriptPath(c.stage, c.difficulty, path, sizeof path);
    dir.Write(path, kHeader + c.body);
    Stage = PlayStage = c.stage;
    Difficulty = c.difficulty;
    LoadStageScript(c.stage);
    EXPECT_EQ(ParScore, c.par);
  }
}

// A difficulty past Hard reads the Hard script; it has no boss row of its own, so
// nothing past the table is read for its banners or its par score.
TEST_F(StageScript, ADifficultyPastHardReadsTheHardScript) {
  dir.Write("dat/csv/storyH042.csv", kHeader + Row(2, 9) + "\n" + Row(3, 10) + "\n");
  PlayStage = 42;
  Difficulty = 7;
  LoadStageScript(42);
  EXPECT_EQ(EnOrderRows, 2);
  EXPECT_EQ(ParScore, 12063);
  for (int h : BannerHandle) EXPECT_EQ(h, 0);
  // The script follows the argument, 42, while the boss row follows PlayStage. Stage 420 lies past
  // the table, so no boss part is added and the par stays 12000 + 63.
  PlayStage = 420;
  Difficulty = 2;
  LoadStageScript(42);
  EXPECT_EQ(ParScore, 12063);
}

// The rows alone would give 3 * 500 * 2147483647 / 0.9, about 3.6e12, far past the int range.
TEST_F(StageScript, HugeHitPointsHoldTheParScoreAtItsTop) {
  std::string body;
  for (int i = 0; i < 500; ++i) body += Row(2, 2147483647) + "\n";
  dir.Write("dat/csv/storyN007.csv", kHeader + body);
  PlayStage = 7;
  Difficulty = 1;
  LoadStageScript(7);
  EXPECT_EQ(ParScore, 2147483647);
}

TEST_F(StageScript, AMissingScriptLeavesNoRowsAndNoParScore) {
  // Both values are leftovers of an earlier stage; a failed open must still clear them.
  ParScore = 1234;
  EnOrder[3].frame = 50;
  PlayStage = 0;
  Difficulty = 1;
  LoadStageScript(0);
  EXPECT_TRUE(DebugShown("read error"));
  EXPECT_EQ(ParScore, 0);
  EXPECT_EQ(EnOrderRows, 0);
  EXPECT_EQ(EnOrder[3].frame, 0);
}

// The image loads fail here (no files): the loaded slots hold the failure value, the
// slots past the banner count stay empty, and a count above the table loads only 10.
TEST_F(StageScript, BannerSlotsFollowTheBossRow) {
  PlayStage = 0;
  Difficulty = 1;
  LoadStageScript(0);
  for (int i = 0; i < kBannerSlots; ++i) EXPECT_EQ(BannerHandle[i], i < 8 ? kPfFail : 0) << i;
  EXPECT_EQ(BossSheetHandle[2], kPfFail);
  EXPECT_EQ(StageTitleHandle, kPfFail);

  // Rows are indexed by stage * 3 + difficulty, so this is stage 5 Normal. It has no boss, yet the
  // banner count still decides how many slots are loaded.
  BossTable[5 * 3 + 1].bannerCells = 40;
  PlayStage = 5;
  LoadStageScript(5);
  for (int i = 0; i < kBannerSlots; ++i) EXPECT_EQ(BannerHandle[i], kPfFail) << i;

  // The slots still hold failure values from the load before, so reading 0 shows that a load
  // empties them first and treats a negative count as none.
  BossTable[5 * 3 + 1].bannerCells = -3;
  LoadStageScript(5);
  for (int i = 0; i < kBannerSlots; ++i) EXPECT_EQ(BannerHandle[i], 0) << i;
}

}  // namespace
