// The records screen, the wallpaper gallery, the viewer and the assignment dialog.
#include <filesystem>

#include "menu/stats.h"
#include "menu_fixture.h"

namespace {

using Gallery = MenuFixture;
using Ints = std::vector<int>;

bool SaveWritten() { return std::filesystem::exists(kSavePath); }

// The save file as the game would read it back.
void ReadBack() {
  // Defaults first, so a changed value seen afterwards can only have come from the file and not
  // from what the test left in memory.
  SetSaveDefaults();
  ASSERT_EQ(LoadSave(), 0);
}

// Position 0 is the top entry, 1 the page row, 2 to 19 the thumbnails in rows of six, and 20 the
// bottom entry. Page 2 is short and ends at 15. So down from 9 on that page lands on 15, but down
// from 10 would need 16 and goes to 20. Sideways moves past a page's last or first thumbnail turn
// the page, wrapping between pages 2 and 0.
TEST_F(Gallery, MovesBetweenEntriesThumbnailsAndPages) {
  struct Case {
    int page, pos, action, toPage, toPos;
  };
  const Case cases[] = {
      {0, 0, kDown, 0, 1},     {0, 1, kDown, 0, 2},     {0, 7, kDown, 0, 13},
      {0, 14, kDown, 0, 20},   {0, 20, kDown, 0, 0},    {2, 9, kDown, 2, 15},
      {2, 10, kDown, 2, 20},   {2, 13, kDown, 2, 20},   {0, 0, kUp, 0, 20},
      {0, 1, kUp, 0, 0},       {0, 5, kUp, 0, 1},       {0, 19, kUp, 0, 13},
      {2, 20, kUp, 2, 14},     {0, 1, kRight, 1, 1},    {2, 1, kRight, 0, 1},
      {0, 1, kLeft, 2, 1},     {0, 5, kRight, 0, 6},    {0, 19, kRight, 1, 2},
      {1, 19, kRight, 2, 2},   {2, 15, kRight, 0, 2},   {2, 14, kRight, 2, 15},
      {0, 2, kLeft, 2, 15},    {1, 2, kLeft, 0, 19},    {0, 9, kLeft, 0, 8},
      {0, 0, kRight, 0, 0},    {0, 20, kLeft, 0, 20},
  };
  for (const Case& c : cases) {
    Enter(51);
    // In the gallery the value cursor holds the page and the list cursor the position within it.
    C(kCursorValue).cur = c.page;
    C(kCursorList).cur = c.pos;
    Hold({c.action});
    Frame();
    const bool moved = c.toPage != c.page || c.toPos != c.pos;
    // The move sound plays only when page or position changes, so right on the top entry, which
    // leads nowhere, is silent.
    EXPECT_EQ(Sounds(), moved ? Ints{14} : Ints{}) << c.page << ":" << c.pos;
    Release();
    Frame();
    EXPECT_EQ(C(kCursorValue).cur, c.toPage) << "from page " << c.page << " pos " << c.pos;
    EXPECT_EQ(C(kCursorList).cur, c.toPos) << "from page " << c.page << " pos " << c.pos;
  }
}

TEST_F(Gallery, LeftEndsTheStepBeforeOkIsSeen) {
  Enter(51);
  C(kCursorList).cur = 5;
  // Both keys go down in the same frame. OK on an unlocked thumbnail would open the viewer, so
  // staying in state 51 with the cursor moved to 4 shows that left was handled and ended the step.
  Hold({kLeft, kOk});
  Frame();
  EXPECT_EQ(FuncState, 51);
  EXPECT_EQ(C(kCursorList).cur, 4);
}

TEST_F(Gallery, AFirstViewMarksTheWallpaperViewedAndSavesOnce) {
  // A page has 18 thumbnails starting at position 2, so this one is 1 * 18 + 4 - 2 = 20. The value
  // 1 means unlocked but not yet viewed, and viewing raises it to 2.
  WallUnlock[20] = 1;  // page 1, position 4
  Enter(51);
  C(kCursorValue).cur = 1;
  C(kCursorList).cur = 4;
  EXPECT_EQ(TapSounds(kOk), Ints{15});
  EXPECT_EQ(FuncState, 52);
  // The viewer shows its picture as background 4, so entry 4 of Wallpaper carries the chosen
  // picture.
  EXPECT_EQ(Wallpaper[4], 20);
  EXPECT_EQ(BackNo, 4);
  EXPECT_EQ(BackFadeStep, -8);
  EXPECT_EQ(WallUnlock[20], 2);
  ASSERT_TRUE(SaveWritten());
  ReadBack();
  EXPECT_EQ(WallUnlock[20], 2);

  // Back from the viewer: the gallery where it was, over the menus' wallpaper.
  Frames(15);
  EXPECT_EQ(TapSounds(kCancel), Ints{28});
  Frames(15);
  EXPECT_EQ(FuncState, 51);
  EXPECT_EQ(C(kCursorList).cur, 4);
  EXPECT_EQ(C(kCursorValue).cur, 1);
  EXPECT_EQ(BackNo, 3);
  // With the file gone, its absence after the second view proves that no save was made. The mark
  // is already 2 by then.
  std::filesystem::remove(kSavePath);
  Tap(kOk);
  EXPECT_EQ(FuncState, 52);
  EXPECT_FALSE(SaveWritten()) << "viewing again writes nothing";
}

TEST_F(Gallery, ALockedThumbnailDoesNothing) {
  Enter(51);
  C(kCursorValue).cur = 1;
  C(kCursorList).cur = 4;  // wallpaper 20, locked by default
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(FuncState, 51);
  EXPECT_FALSE(SaveWritten());
}

TEST_F(Gallery, TheDialogAssignsTheViewedWallpaperToAScreen) {
  // Entry 4 is the wallpaper being viewed, and the dialog copies that number into the entry of the
  // chosen screen.
  Wallpaper[4] = 7;
  Enter(52);
  Tap(kOk);
  ASSERT_EQ(FuncState, 53);
  Frames(15);
  Taps(kRight, 2);  // screen 2, play
  Tap(kDown);       // to "back", and back to "use"
  EXPECT_EQ(C(kCursorDialogRow).cur, 1);
  // The screen cursor keeps its value of 2 while the back row is selected; only its prev is reset
  // to -1.
  EXPECT_EQ(C(kCursorDialogScreen).prev, -1);
  Tap(kRight);      // nothing on the back row
  EXPECT_EQ(C(kCursorDialogScreen).cur, 2);
  Tap(kUp);
  EXPECT_EQ(TapSounds(kOk), Ints{15});
  EXPECT_EQ(FuncState, 51);
  EXPECT_EQ(Wallpaper[2], 7);
  EXPECT_EQ(BackNo, 3);
  // The assignment was checked in memory above. Reading the file back shows that it was saved as
  // well.
  ReadBack();
  EXPECT_EQ(Wallpaper[2], 7);
}

TEST_F(Gallery, DialogCancelAndDeclineChangeNothing) {
  Wallpaper[4] = 7;
  Enter(53);
  Tap(kCancel);
  // Cancel and decline leave by different ways: cancel returns to the viewer, while OK on the back
  // row goes on to the gallery. Neither writes the save.
  EXPECT_EQ(FuncState, 52);
  Enter(53);
  C(kCursorDialogRow).cur = 1;
  Tap(kOk);
  EXPECT_EQ(FuncState, 51);
  EXPECT_NE(Wallpaper[0], 7);
  EXPECT_FALSE(SaveWritten());
}

TEST_F(Gallery, RecordsScreenSelectsColumnsAndLeads) {
  C(kCursorTitle).cur = 3;
  Tap(kOk);
  ASSERT_EQ(FuncState, 50);
  EXPECT_EQ(C(kCursorValue).cur, 3);
  Frames(15);
  Tap(kRight);  // entry 0: the column does not move
  EXPECT_EQ(C(kCursorValue).cur, 3);
  Tap(kDown);
  // There are four columns, numbered 0 to 3, and they wrap: right from 3 gives 0, then two lefts
  // give 3 and 2.
  Tap(kRight);
  EXPECT_EQ(C(kCursorValue).cur, 0);
  Taps(kLeft, 2);
  EXPECT_EQ(C(kCursorValue).cur, 2);
  EXPECT_EQ(TapSounds(kOk), Ints{});  // entry 1 has no choice
  Tap(kUp);
  Tap(kOk);
  EXPECT_EQ(FuncState, 51);
  // The records screen keeps its column in the same cursor that holds the gallery's page. It was 2
  // a moment ago, so it has to be reset on the way in.
  EXPECT_EQ(C(kCursorValue).cur, 0);
  Frames(15);
  Tap(kOk);  // the top entry goes back
  EXPECT_EQ(FuncState, 50);
  Frames(15);
  Taps(kDown, 2);
  Tap(kOk);
  EXPECT_EQ(FuncState, 10);
}

TEST(Grade, ScoreAgainstParIsAlwaysAGrade) {
  struct Case {
    uint32_t score, par;
    int grade;
    double percent;
  };
  // Grade 0 is full par or better, and 10 still covers any tiny score above zero. Grade 11 means
  // no grade, for a zero score or a zero par, and the percentage is then 0 with no division by
  // par.
  const Case cases[] = {
      {100, 100, 0, 100},  {95, 100, 1, 95},    {5, 100, 10, 5},     {1, 1000, 10, 0.1},
      {0, 100, 11, 0},     {50, 0, 11, 0},      {4294967295u, 1, 0, 429496729500.0},
      // A par of -1 in the file is the largest unsigned par.
      {1000, 4294967295u, 10, 1000 * 100.0 / 4294967295.0},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a call that left the percentage unset would fail.
    double percent = -1;
    EXPECT_EQ(ScoreGrade(c.score, c.par, &percent), c.grade) << c.score << "/" << c.par;
    EXPECT_DOUBLE_EQ(percent, c.percent);
  }
}

TEST_F(Gallery, StatsTotalTheRecordsByDifficulty) {
  BestScore[0] = 100;  // stage 0 easy, par 100: grade 0
  ParRecord[0] = 100;
  // Records lie in groups of three per stage, one per difficulty, so this is stage 42 on
  // difficulty 0. Index 3 of each Stats array is the total over all difficulties.
  BestScore[42 * 3 + 0] = 4294967295u;  // a huge best score: still grade 0
  ParRecord[42 * 3 + 0] = 3;
  BestScore[2] = 45;  // stage 0 hard: grade 6
  ParRecord[2] = 100;
  BestScore[42 * 3 + 2] = 70;  // no par: not graded, still summed
  HitTotal[2] = 4;
  HitTotal[42 * 3 + 2] = 2147483647;
  FiredTotal[1] = 9;
  WallUnlock[30] = 2;
  ComputeStats();
  // The sum is 4294967395, past the 32-bit range, so the totals have to be added in 64 bits.
  EXPECT_EQ(Stats.score[0], 100ull + 4294967295ull);
  EXPECT_EQ(Stats.score[2], 115u);
  EXPECT_EQ(Stats.score[3], 100ull + 4294967295ull + 115ull);
  // 4 + 2147483647 is beyond a signed 32-bit value as well.
  EXPECT_EQ(Stats.hits[2], 2147483651LL);
  EXPECT_EQ(Stats.fired[1], 9);
  EXPECT_EQ(Stats.grades[0][0], 2);
  EXPECT_EQ(Stats.grades[2][6], 1);
  // Slot 11 counts the graded records here and is not a grade of its own. Difficulty 2 has two
  // scores but only one par, so it gives 1.
  EXPECT_EQ(Stats.grades[0][11], 2);
  EXPECT_EQ(Stats.grades[2][11], 1);
  EXPECT_EQ(Stats.grades[3][0], 2);
  EXPECT_EQ(Stats.grades[3][11], 3);
  EXPECT_DOUBLE_EQ(Stats.percent[2], 45);
  // The percentages are summed and not averaged: 100 and the huge second record from difficulty 0,
  // plus 45 from difficulty 2.
  EXPECT_DOUBLE_EQ(Stats.percent[3], 100 + 4294967295.0 * 100 / 3 + 45);
  EXPECT_EQ(Stats.unlocked, 13);
}

}  // namespace
