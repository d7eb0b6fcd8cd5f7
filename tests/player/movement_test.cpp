/*
 * Checks the player's stage-start values, movement, animation cell, focus ramp, invincibility
 * countdown and movement under time-slow. A test sets the held actions, runs frames through
 * PlayFixture, then reads the results from globals such as Ch, ChShot and GameSpeed. Those globals
 * outlive a test, so the fixture's SetUp rebuilds them, and the table-driven tests call
 * ChStageStart again before each case.
 */
#include <cmath>

#include "play_fixture.h"

namespace {

constexpr double kDiag = 0.7071067811865475;

class ChMoveTest : public PlayFixture {};
class ChStageStartTest : public PlayFixture {};

TEST_F(ChStageStartTest, StageStartValues) {
  EXPECT_EQ(GameSpeed, 1.0);
  EXPECT_EQ(Ch.hp, 100);
  EXPECT_EQ(Ch.slowGauge, 50);
  EXPECT_EQ(Ch.kikaGauge, 0);
  EXPECT_EQ(Ch.moveFactor, 1.0);
  EXPECT_EQ(Ch.x, 320);
  EXPECT_EQ(Ch.y, 364);
  EXPECT_EQ(Ch.normalElapsed, 180);
  EXPECT_EQ(Ch.slowElapsed, 0);
  EXPECT_EQ(Ch.kikaLeft, 0);
  EXPECT_EQ(Ch.invincible, 0);
  // The 80 entries span one full cosine period: 18 at k = 0, about 0 at k = 20 and -18 at k = 40.
  for (int k = 0; k < 80; ++k) {
    EXPECT_NEAR(Ch.sideOffset[k], 18 * std::cos(k * M_PI / 40), 1e-12) << k;
    // Half a weave apart the offsets are mirror images: the two side shots.
    EXPECT_NEAR(Ch.sideOffset[k], -Ch.sideOffset[(k + 40) % 80], 1e-12) << k;
  }
  EXPECT_EQ(ActiveShots(), 0);
}

TEST_F(ChStageStartTest, StageStartClearsWhatTheLastPlayLeft) {
  Ch.kikaLeft = 30;
  Ch.invincible = 12;
  Ch.counterShots = 4;
  Ch.itemWeight = 3;
  ChShot[7].flag = 1;
  GameSpeed = 0.5;
  ChStageStart();
  EXPECT_EQ(Ch.kikaLeft, 0);
  EXPECT_EQ(Ch.invincible, 0);
  EXPECT_EQ(Ch.counterShots, 0);
  EXPECT_EQ(Ch.itemWeight, 0);
  EXPECT_EQ(ActiveShots(), 0);
  EXPECT_EQ(GameSpeed, 1.0);
}

// dx and dy are the displacement after one frame, with y growing downward, so up is negative.
struct MoveCase {
  const char* name;
  std::initializer_list<int> held;
  double dx, dy;
  int row;  // 0 idle, 1 moving left, 2 moving right
};

TEST_F(ChMoveTest, OneFrameOfEachDirectionSet) {
  const double f = 4.0 / 3 * kDiag;  // focused diagonal, each axis
  const MoveCase cases[] = {
      {"left", {kLeft}, -4, 0, 1},
      {"right", {kRight}, 4, 0, 2},
      {"up", {kUp}, 0, -4, 0},
      {"down", {kDown}, 0, 4, 0},
      {"up-right", {kUp, kRight}, 4 * kDiag, -4 * kDiag, 2},
      {"down-left", {kDown, kLeft}, -4 * kDiag, 4 * kDiag, 1},
      // Opposite directions cancel but still count for the diagonal factor.
      {"left+right+up", {kLeft, kRight, kUp}, 0, -4 * kDiag, 0},
      {"up+down+left", {kUp, kDown, kLeft}, -4 * kDiag, 0, 1},
      {"left+right", {kLeft, kRight}, 0, 0, 0},
      {"up+down", {kUp, kDown}, 0, 0, 0},
      {"focused left", {kFocus, kLeft}, -4.0 / 3, 0, 1},
      {"focused down-right", {kFocus, kDown, kRight}, f, f, 2},
      {"focused up-left", {kFocus, kUp, kLeft}, -f, -f, 1},
  };
  for (const MoveCase& c : cases) {
    ChStageStart();
    Ch.y = 300;
    // Run the animation counter to a known phase: cell column 2.
    Ch.animCount = 2 * 16 + 4;
    // Hold replaces the whole set, so no action leaks in from the previous case; one that both
    // cases share simply counts on as a longer hold.
    Hold(c.held);
    Frame();
    EXPECT_NEAR(Ch.x - 320, c.dx, 1e-12) << c.name;
    EXPECT_NEAR(Ch.y - 300, c.dy, 1e-12) << c.name;
    // The sheet has four columns per row: moving right in column 2 gives 2 * 4 + 2 = 10.
    EXPECT_EQ(Ch.cell, c.row * 4 + 2) << c.name;
  }
}

TEST_F(ChMoveTest, StraightUpWithAllButDownIsExactlyTheDiagonalStep) {
  Hold({kLeft, kRight, kUp});
  Frames(10);
  EXPECT_EQ(Ch.x, 320);
  double y = 364;
  // Repeats the subtraction frame by frame so that rounding builds up as in the game; a single 40
  // * kDiag could differ in the last bits and fail the exact comparison.
  for (int i = 0; i < 10; ++i) y -= 4 * 0.7071067811865475;
  EXPECT_EQ(Ch.y, y);
  EXPECT_LT(Ch.cell, 4);
}

// Here x and y are the final position, not a displacement.
struct BoundCase {
  std::initializer_list<int> held;
  double x, y;
};

TEST_F(ChMoveTest, StaysInsideItsBounds) {
  const BoundCase cases[] = {
      {{kLeft}, 172, 364},         {{kRight}, 468, 364},        {{kUp}, 320, 46},
      {{kDown}, 320, 444},         {{kUp, kLeft}, 172, 46},     {{kDown, kRight}, 468, 444},
      {{kFocus, kUp, kRight}, 468, 46},
  };
  for (const BoundCase& c : cases) {
    ChStageStart();
    Hold(c.held);
    // Long enough for the slowest case: focused up-right climbs about 0.943 a frame and needs 338
    // frames to cover the 318 pixels from 364 to 46.
    Frames(400);
    EXPECT_EQ(Ch.x, c.x);
    EXPECT_EQ(Ch.y, c.y);
  }
}

TEST_F(ChMoveTest, AnimationCellAndFocusRamp) {
  // The cell uses the counter before its increment: +2 per frame, a column per 8 frames.
  int cells[18];
  for (int& c : cells) {
    Frame();
    c = Ch.cell;
  }
  const int expected[18] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(cells[i], expected[i]) << i;
  EXPECT_EQ(Ch.animCount, 36);

  // During time-slow it advances by 1: a column per 16 frames.
  GameSpeed = 0.5;
  Ch.slowGauge = 100;
  Ch.animCount = 0;
  Frames(16);
  EXPECT_EQ(Ch.cell, 0);
  // The 17th frame is the first to see a counter of 16, which selects column 1.
  Frame();
  EXPECT_EQ(Ch.cell, 1);
  EXPECT_EQ(Ch.animCount, 17);

  Hold({kFocus});
  Frames(30);
  // The ramp stops at 24 although focus was held for 30 frames.
  EXPECT_EQ(Ch.focusRamp, 24);
  EXPECT_EQ(Ch.moveFactor, 0.3333333333333333);
  Release();
  Frame();
  EXPECT_EQ(Ch.focusRamp, 23);
  // The speed factor returns to full at once on release, while the ramp falls by only 1 a frame.
  EXPECT_EQ(Ch.moveFactor, 1.0);
  Frames(30);
  EXPECT_EQ(Ch.focusRamp, 0);
}

TEST_F(ChMoveTest, InvincibilityCountsDownToZero) {
  Ch.invincible = 3;
  Frames(2);
  EXPECT_EQ(Ch.invincible, 1);
  // One frame more than needed, to show the count stops at 0.
  Frames(3);
  EXPECT_EQ(Ch.invincible, 0);
}

TEST_F(ChMoveTest, FullSpeedDuringTimeSlow) {
  Ch.slowGauge = 100;
  Tap({kSlow});
  ASSERT_EQ(GameSpeed, 0.5);
  Hold({kRight, kFire});
  Frame();
  EXPECT_EQ(Ch.x, 324);
  const int centre = 247;
  ASSERT_EQ(ChShot[centre].flag, 1);
  const double y = ChShot[centre].y;
  // A shot does not move in the frame that fires it, so its 20-pixel step shows only now.
  Frame();
  EXPECT_EQ(Ch.x, 328);
  EXPECT_DOUBLE_EQ(ChShot[centre].y, y - 20);
  EXPECT_EQ(GameSpeed, 0.5);
}

}  // namespace
