// Batching: draws that can share a draw call do, and nothing else changes.
#include <cmath>

#include "draw_fixture.h"

namespace {

// Writes and loads a strip of thirteen 18x18 cells and returns the loader's result, which callers
// compare with 0. The write is checked with EXPECT because ASSERT cannot be used in a function
// that returns a value.
int Sheet(GlTest* t, int cells[13], const std::string& path) {
  // Starts fully transparent, which leaves a 4-pixel clear margin round the 10x10 square in each
  // cell.
  std::vector<uint8_t> px = Fill(13 * 18, 18, {0, 0, 0, 0});
  for (int c = 0; c < 13; ++c)
    for (int y = 4; y < 14; ++y)
      for (int x = 4; x < 14; ++x) Put(&px, 13 * 18, c * 18 + x, y, {20 * c, 255 - 20 * c, 128, 255});
  EXPECT_TRUE(WriteTestPng(path, 13 * 18, 18, px));
  (void)t;
  return PfLoadImageCells(path.c_str(), 13, 13, 1, 18, 18, cells);
}

}  // namespace

// Each case issues its draws in a frame of its own and names the calls expected. The lambdas
// capture nothing, so they convert to plain function pointers and get the images as arguments.
TEST_F(GlTest, DrawCallsCountBatchBreaks) {
  int cells[13];
  ASSERT_EQ(Sheet(this, cells, Path("bullets.png")), 0);
  int other = Image(4, 4, {255, 255, 255, 255});
  struct Case {
    const char* name;
    void (*draw)(const int* cells, int other);
    int calls;
  } cases[] = {
      {"cells of one sheet, alpha and additive mixed",
       [](const int* c, int) {
         for (int i = 0; i < 500; ++i) {
           PfSetBlend(i % 2 ? 1 : 2, 100 + i % 100);
           PfSetBright(i % 256, 255, 128);
           PfDrawImageRotated(i % 640, i % 480, 1, i * 0.1, c[i % 13], 1, i % 2);
         }
       },
       1},
      {"opaque copies and transparent draws with inverted alpha",
       [](const int* c, int) {
         PfSetBlend(0, 255);
         PfDrawImage(0, 0, c[0], 0);
         PfDrawImage(1, 0, c[1], 1);
         PfSetBlend(10, 200);
         PfDrawImage(2, 0, c[2], 1);
       },
       1},
      {"another texture between",
       [](const int* c, int o) {
         // The first and third draws share a texture but cannot be joined, since the one between
         // must land between them.
         PfDrawImage(0, 0, c[0], 1);
         PfDrawImage(0, 0, o, 1);
         PfDrawImage(0, 0, c[1], 1);
       },
       3},
      {"subtractive between",
       [](const int* c, int) {
         PfSetBlend(2, 255);
         PfDrawImage(0, 0, c[0], 1);
         PfSetBlend(3, 255);
         PfDrawImage(0, 0, c[0], 1);
         PfSetBlend(2, 255);
         PfDrawImage(0, 0, c[0], 1);
       },
       3},
      {"filter and clip changes",
       [](const int* c, int) {
         // Four draws make three calls: the filter change and the new clip each break the batch,
         // and the last draw joins the third.
         PfSetFilter(1);
         PfDrawImage(0, 0, c[0], 1);
         PfSetFilter(0);
         PfDrawImage(0, 0, c[0], 1);
         PfSetClipArea(0, 0, 100, 100);
         PfDrawImage(0, 0, c[0], 1);
         PfSetClipArea(0, 0, 100, 100);  // the same clip again does not break
         PfDrawImage(0, 0, c[0], 1);
       },
       3},
      {"a state changed and changed back with nothing drawn between",
       [](const int* c, int) {
         // State counts when something is drawn, not when it is set. Both draws see blend 0,
         // filter 1 and the full clip, so a setter that flushed at once would give more calls.
         PfDrawImage(0, 0, c[0], 1);
         PfSetBlend(3, 255);
         PfSetClipArea(10, 10, 20, 20);
         PfSetFilter(0);
         PfSetBlend(0, 255);
         PfSetClipArea(0, 0, 640, 480);
         PfSetFilter(1);
         PfDrawImage(0, 0, c[1], 1);
       },
       1},
      {"3D triangles between quads of one sheet",
       [](const int* c, int) {
         const PfVertex3D v[3] = {{300, 200, 0, 255, 255, 255, 255, 0, 0},
                                  {340, 200, 0, 255, 255, 255, 255, 1, 0},
                                  {340, 240, 0, 255, 255, 255, 255, 1, 1}};
         // A quad, then the triangle, then two quads that share a call: three in all, although one
         // sheet serves them.
         PfDrawImage(0, 0, c[0], 1);
         PfDrawTriangles3D(v, 1, c[2], 1);
         PfDrawImage(20, 0, c[1], 1);
         PfDrawImage(40, 0, c[3], 1);
       },
       3},
      {"a clip past the target's edge, then the same clip inside it",
       [](const int* c, int) {
         // Cut to the 640x480 target, this clip equals the next one, so the batch goes on.
         PfSetClipArea(0, 0, 900, 700);
         PfDrawImage(0, 0, c[0], 1);
         PfSetClipArea(0, 0, 640, 480);
         PfDrawImage(0, 0, c[1], 1);
       },
       1},
  };
  for (const Case& c : cases) {
    // Closes the frame left by the previous case, so its draws are not counted here. The state is
    // then reset, because cases leave their own blend, filter and clip behind.
    PfPresentFrame();
    PfSetBlend(0, 255);
    PfSetBright(255, 255, 255);
    PfSetFilter(1);
    PfSetClipArea(0, 0, 640, 480);
    c.draw(cells, other);
    PfPresentFrame();
    EXPECT_EQ(PfDrawCallsLastFrame(), c.calls) << c.name;
    // Presenting also starts the running count again from zero.
    EXPECT_EQ(PfDrawCallsThisFrame(), 0);
  }
}

// The same picture drawn in one batch and one draw call at a time comes out the same.
TEST_F(GlTest, BatchingDoesNotChangeThePicture) {
  int cells[13];
  ASSERT_EQ(Sheet(this, cells, Path("bullets.png")), 0);
  // A fully transparent pixel on another texture: it breaks the batch without changing the
  // picture.
  int breaker = Image(1, 1, {0, 0, 0, 0});
  std::vector<uint8_t> one, many;
  for (int pass = 0; pass < 2; ++pass) {
    PfClearDrawTarget();
    for (int i = 0; i < 300; ++i) {
      // The squares overlap and mix two blend codes, so a batch that reordered its draws would
      // come out different.
      PfSetBlend(i % 3 == 0 ? 2 : 1, 60 + i % 190);
      PfDrawImageRotated(100 + (i * 37) % 400, 100 + (i * 53) % 300, 1 + (i % 3) * 0.5, i * 0.7,
                         cells[i % 13], 1, 0);
      if (pass == 1) PfDrawImage(0, 0, breaker, 1);  // forces a flush after each
    }
    ASSERT_TRUE(PfHeadlessReadScreen(pass == 0 ? &one : &many));
  }
  EXPECT_TRUE(one == many);
}

// Held draws are counted as the calls they would be but leave the screen alone.
TEST_F(GlTest, HeldDrawsAreCountedButNotDrawn) {
  int cells[13];
  ASSERT_EQ(Sheet(this, cells, Path("bullets.png")), 0);
  int other = Image(4, 4, {255, 255, 255, 255});
  std::vector<uint8_t> before, after;
  // Gives a known screen and an empty frame before the reference is read.
  PfClearDrawTarget();
  PfPresentFrame();
  ASSERT_TRUE(PfHeadlessReadScreen(&before));
  PfHeadlessHoldDraws(true);
  PfDrawImage(0, 0, cells[0], 1);
  PfDrawImage(0, 0, other, 1);
  PfDrawImage(4, 4, cells[1], 1);
  PfPresentFrame();
  PfHeadlessHoldDraws(false);
  // Three because the other texture lies between two cells, just as if they had been drawn.
  EXPECT_EQ(PfDrawCallsLastFrame(), 3);
  ASSERT_TRUE(PfHeadlessReadScreen(&after));
  EXPECT_TRUE(before == after);
  // One draw after the hold is lifted must show, which also proves that the comparison can detect
  // a change.
  PfDrawImage(0, 0, other, 0);
  PfPresentFrame();
  ASSERT_TRUE(PfHeadlessReadScreen(&after));
  EXPECT_FALSE(before == after);
}

TEST_F(GlTest, PresentRunsTheHookAndCountsDebugLines) {
  // No frame has this number, so the check below fails if the hook never runs.
  int presented = -1;
  PfHeadlessSetHooks({nullptr, [&](int frame) { presented = frame; }});
  PfDebugPrint("line %d\n", 7);
  PfPumpMessages();
  PfPumpMessages();
  EXPECT_EQ(PfPresentFrame(), 0);
  EXPECT_EQ(presented, 1);
  // The line is counted without its newline, and at() throws if it was not recorded.
  EXPECT_EQ(PfHeadlessDebugCounts().at("line 7"), 1);
  EXPECT_TRUE(pfi::DebugLines().empty());
  // The hook refers to a local variable, so it must be removed before the test returns; a later
  // present would write to a dead one.
  PfHeadlessSetHooks({});
}
