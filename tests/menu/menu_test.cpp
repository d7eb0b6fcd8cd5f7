// Title menu, stage and difficulty select, play settings and the how-to pages.
#include "menu_fixture.h"

namespace {

using Menu = MenuFixture;
using Ints = std::vector<int>;

TEST_F(Menu, AScreenEnteredAfreshIgnoresInputForFifteenFrames) {
  // A tap on the n-th frame after the title was entered (StateFrames 0 .. n - 1 before).
  for (int quiet : {0, 5, 14}) {
    // Enter also sets every cursor's prev to -1, so each round starts as a real change of scene
    // would, with StateFrames at 0.
    Enter(10, 0);
    C(kCursorTitle).cur = 0;
    Frames(quiet);
    Tap(kDown);
    EXPECT_EQ(C(kCursorTitle).cur, 0) << "tap at StateFrames " << quiet;
  }
  // After fifteen frames the press is stepped with StateFrames at 15, one past the last refused
  // value of 14, so the loop and this part pin the limit from both sides.
  Enter(10, 0);
  C(kCursorTitle).cur = 0;
  Frames(15);
  Tap(kDown);
  EXPECT_EQ(C(kCursorTitle).cur, 1);
}

TEST_F(Menu, HeldDirectionRepeatsAtTheScreensPace) {
  struct Case {
    int state, cursor, action, count;
    Ints heldValues;  // the held-frame values at which the cursor moves
  };
  // The title moves on the press, at held frame 16 and then every 8 frames; the other screens move
  // on the press, at 15 and then every 5.
  const Case cases[] = {
      {10, kCursorTitle, kDown, 7, {1, 16, 24, 32}},
      {20, kCursorStage, kDown, 3, {1, 15, 20, 25, 30}},
      {21, kCursorLevel, kRight, 3, {1, 15, 20, 25, 30}},
      {70, kCursorList, kDown, 10, {1, 15, 20, 25, 30}},
  };
  for (const Case& c : cases) {
    Enter(c.state);
    C(c.cursor).cur = 0;
    Hold({c.action});
    Ints moved;
    // The run takes in the title's move at 32 and ends before the next one due at 35 on the faster
    // screens.
    for (int held = 1; held <= 33; ++held) {
      int before = C(c.cursor).cur;
      Frame();
      if (C(c.cursor).cur != before) {
        moved.push_back(held);
        EXPECT_EQ(C(c.cursor).cur, (before + 1) % c.count);
        EXPECT_EQ(Sounds(), Ints{14});
      }
    }
    // The empty frame brings the key count back to 0; without it the next case using the same key
    // would begin at 34 instead of 1.
    Release();
    Frame();
    EXPECT_EQ(moved, c.heldValues) << "state " << c.state;
  }
}

TEST_F(Menu, CursorsWrapAroundBothWays) {
  struct Case {
    int state, cursor, action, from, to;
  };
  // Each case crosses an end of its list: the title has rows 0 to 6, so up from 0 gives 6. The
  // play settings move with left and right, because up and down change the values there.
  const Case cases[] = {
      {10, kCursorTitle, kUp, 0, 6},   {10, kCursorTitle, kDown, 6, 0},
      {20, kCursorStage, kUp, 0, 2},   {20, kCursorStage, kDown, 2, 0},
      {21, kCursorLevel, kLeft, 0, 2}, {21, kCursorLevel, kRight, 2, 0},
      {22, kCursorSetting, kLeft, 0, 3}, {22, kCursorSetting, kRight, 3, 0},
      {50, kCursorList, kUp, 0, 2},    {60, kCursorMusic, kUp, 0, 5},
      {60, kCursorMusic, kDown, 5, 0}, {70, kCursorList, kUp, 0, 9},
  };
  for (const Case& c : cases) {
    Enter(c.state);
    C(c.cursor).cur = c.from;
    Tap(c.action);
    EXPECT_EQ(C(c.cursor).cur, c.to) << "state " << c.state << " from " << c.from;
    // The row left behind stays in prev through the release frame.
    EXPECT_EQ(C(c.cursor).prev, c.from);
  }
}

TEST_F(Menu, CancelOnTheTitleJumpsToQuitThenQuits) {
  C(kCursorTitle).cur = 2;
  EXPECT_EQ(TapSounds(kCancel), Ints{28});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(C(kCursorTitle).cur, 6);
  EXPECT_EQ(C(kCursorTitle).prev, 2);
  EXPECT_EQ(TapSounds(kCancel), Ints{28});
  EXPECT_EQ(FuncState, 999);
}

TEST_F(Menu, TitleChoicesLeadToTheirScreens) {
  struct Case {
    int entry, state, back;
    bool resetsStateFrames;
  };
  const Case cases[] = {
      {0, 20, 1, true}, {1, 30, 0, false}, {3, 50, 3, true},
      {4, 60, 3, true}, {5, 70, 3, true},  {6, 999, 0, false},
  };
  for (const Case& c : cases) {
    Enter(10);
    // Cleared for each case, so a value left by the case before cannot pass for one set by this
    // choice.
    BackNo = 0;
    BackFade = 0;
    C(kCursorTitle).cur = c.entry;
    Hold({kOk});
    // A single frame instead of Tap, because a release frame would already step the new screen and
    // replace the sounds and counters checked below.
    Frame();
    Release();
    EXPECT_EQ(FuncState, c.state) << "entry " << c.entry;
    EXPECT_EQ(Sounds(), Ints{15});
    EXPECT_EQ(BackNo, c.back);
    // The fixture adds one after the step, so a reset shows as 0 + 1 = 1 and an untouched counter
    // goes from 15 to 16.
    EXPECT_EQ(StateFrames, c.resetsStateFrames ? 1 : 16);
    if (c.back != 0) {
      EXPECT_EQ(BackPrev, 0);
      EXPECT_EQ(BackFade, 255);
      EXPECT_EQ(BackFadeStep, -5);
    }
    // Runs with OK released, so that the next case's OK is a new press.
    Frame();
  }
}

TEST_F(Menu, TitleEntryTwoDoesNothingSilently) {
  C(kCursorTitle).cur = 2;
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(C(kCursorTitle).cur, 2);
}

TEST_F(Menu, FromTheTitleToAPlayWithTheChosenSettings) {
  Tap(kOk);  // start
  ASSERT_EQ(FuncState, 20);
  // Choosing start has set StateFrames back to 0, so the stage select must first get through its
  // quiet frames.
  Frames(15);
  Tap(kDown);
  Tap(kOk);  // stage 42
  ASSERT_EQ(FuncState, 21);
  EXPECT_EQ(Stage, 42);
  Taps(kRight, 2);  // the difficulty select takes input at once: Hard
  Tap(kOk);
  ASSERT_EQ(FuncState, 22);
  EXPECT_EQ(Difficulty, 2);
  Tap(kRight);  // practice mode
  Tap(kUp);
  Tap(kRight);  // bullet speed
  // Both speed levels begin at 9, so three steps up give 12 here and the one step down below gives
  // 8.
  Taps(kUp, 3);
  Tap(kRight);  // fire speed
  Tap(kDown);
  // Back from row 3 to row 0, the row on which OK starts the play.
  Taps(kLeft, 3);
  EXPECT_EQ(C(kCursorSetting).cur, 0);
  // Marks the title track as playing, so that there is something to fade: the step turns 2 into 3.
  Bgm[BgmNo].state = 2;
  Tap(kOk);
  EXPECT_EQ(FuncState, 97);
  EXPECT_EQ(PracticeMode, 1);
  EXPECT_EQ(BulletSpeedLevel, 12);
  EXPECT_EQ(FireSpeedLevel, 8);
  EXPECT_EQ(Bgm[BgmNo].state, 3);  // the title track fades during the white-out
  EXPECT_EQ(ScreenFade.active, 1);
  EXPECT_EQ(ScreenFade.mode, 2);
  EXPECT_EQ(ScreenFade.counter, 0);
  EXPECT_EQ(ScreenFade.x2, 640);
  EXPECT_EQ(C(kCursorTitle).frames, 0);
}

TEST_F(Menu, CancelWalksBackFromThePlaySettingsToTheTitle) {
  Enter(22);
  // No quiet frames are run between these taps, so each screen reached by cancel must answer the
  // next one at once.
  Tap(kCancel);
  EXPECT_EQ(FuncState, 21);
  Tap(kCancel);
  EXPECT_EQ(FuncState, 20);
  EXPECT_EQ(TapSounds(kCancel), Ints{28});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(BackNo, 0);
  EXPECT_EQ(BackFadeStep, -5);
}

TEST_F(Menu, SpeedLevelsStopAtTheirEndsSilentlyAndPracticeTogglesEitherWay) {
  Enter(22);
  C(kCursorSetting).cur = 2;
  BulletSpeedLevel = 18;
  EXPECT_EQ(TapSounds(kUp), Ints{});
  EXPECT_EQ(BulletSpeedLevel, 18);
  C(kCursorSetting).cur = 3;
  FireSpeedLevel = 0;
  EXPECT_EQ(TapSounds(kDown), Ints{});
  EXPECT_EQ(FireSpeedLevel, 0);
  EXPECT_EQ(TapSounds(kUp), Ints{14});
  EXPECT_EQ(FireSpeedLevel, 1);
  // Practice mode has only 0 and 1, and up and down both flip it, so unlike the speed levels it
  // has no end at which a key goes silent.
  C(kCursorSetting).cur = 1;
  PracticeMode = 0;
  Tap(kUp);
  EXPECT_EQ(PracticeMode, 1);
  EXPECT_EQ(TapSounds(kDown), Ints{14});
  EXPECT_EQ(PracticeMode, 0);
}

TEST_F(Menu, DifficultyAndSettingsCountTheirOwnFrames) {
  Enter(20);
  C(kCursorStage).cur = 0;
  Tap(kOk);
  EXPECT_EQ(C(kCursorLevel).entered, 1);  // 0 on entry, then one step of 21
  Tap(kOk);
  EXPECT_EQ(C(kCursorSetting).entered, 1);
  // Two more frames have run since the count was 1, the press and the release, and both were
  // counted: moving on to the settings does not clear it.
  EXPECT_EQ(C(kCursorLevel).entered, 3);
}

TEST_F(Menu, HowToPagesTurnOnOkAndReturnToTheTitleWithoutSound) {
  C(kCursorTitle).cur = 1;
  Tap(kOk);
  ASSERT_EQ(FuncState, 30);
  EXPECT_EQ(TapSounds(kCancel), Ints{});
  EXPECT_EQ(FuncState, 30);
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(FuncState, 31);
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(FuncState, 10);
  // No reset of StateFrames: the title takes input again at once.
  Tap(kDown);
  EXPECT_EQ(C(kCursorTitle).cur, 2);
}

}  // namespace
