// The music room and the options.
#include <climits>

#include "menu_fixture.h"

namespace {

using Options = MenuFixture;
using Ints = std::vector<int>;

TEST_F(Options, ChangesTakeEffectAtOnceAndLeavingWritesTheSave) {
  C(kCursorTitle).cur = 5;
  Tap(kOk);
  ASSERT_EQ(FuncState, 70);
  Frames(15);
  Taps(kDown, 2);  // music volume
  Bgm[BgmNo].state = 2;
  Tap(kLeft);
  EXPECT_EQ(BgmVolume, 75);
  EXPECT_DOUBLE_EQ(BgmLevel, 75 * 255 / 100.0);
  Taps(kDown, 3);  // brightness of the title screen
  Taps(kLeft, 2);
  EXPECT_EQ(Brightness[0], 90);
  EXPECT_FALSE(std::filesystem::exists(kSavePath));  // nothing written yet
  EXPECT_EQ(TapSounds(kCancel), Ints{28});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(BackNo, 0);
  SetSaveDefaults();
  ASSERT_EQ(LoadSave(), 0);
  EXPECT_EQ(BgmVolume, 75);
  EXPECT_EQ(Brightness[0], 90);
}

TEST_F(Options, RowsStepTheirSettingsWithTheSelectSoundWhenSomethingChanged) {
  struct Case {
    int row, action;
    int32_t* setting;
    int32_t from, to;
    bool sound;
  };
  const Case cases[] = {
      {1, kRight, &SeVolume, 100, 100, false},  // at the top the volume rows stay quiet
      {1, kLeft, &SeVolume, 0, 0, false},
      {1, kLeft, &SeVolume, 100, 95, true},
      {2, kRight, &BgmVolume, 95, 100, true},
      {3, kRight, &CenterMarkMode, 2, 0, true},
      {3, kLeft, &CenterMarkMode, 0, 2, true},
      {4, kRight, &GrazeCircleMode, 0, 1, true},
      {5, kRight, &Brightness[0], 100, 100, true},  // the brightness rows always answer
      {8, kLeft, &Brightness[3], 0, 0, true},
      {6, kLeft, &Brightness[1], 50, 45, true},
      // Values a save file may hold outside their ranges are brought in before the
      // step, so it never overflows and never leaves the label sheet.
      {5, kRight, &Brightness[0], INT_MAX, 100, true},
      {7, kLeft, &Brightness[2], INT_MIN, 0, true},
      {3, kRight, &CenterMarkMode, INT_MAX, 0, true},
      {4, kLeft, &GrazeCircleMode, -7, 2, true},
      {1, kRight, &SeVolume, -40, 5, true},
      {2, kLeft, &BgmVolume, 250, 95, true},
      {2, kRight, &BgmVolume, 250, 250, false},
  };
  for (const Case& c : cases) {
    Enter(70);
    C(kCursorList).cur = c.row;
    *c.setting = c.from;
    std::vector<int> s = TapSounds(c.action);
    EXPECT_EQ(*c.setting, c.to) << "row " << c.row << " from " << c.from;
    EXPECT_EQ(s, c.sound ? Ints{14} : Ints{}) << "row " << c.row << " from " << c.from;
  }
}

TEST_F(Options, DisplayModeSwitchesOnLeavingOnlyWhenItChanged) {
  WindowMode = 1;
  C(kCursorTitle).cur = 5;
  Tap(kOk);
  Frames(15);
  EXPECT_EQ(C(kCursorValue).cur, 1);
  Tap(kLeft);
  EXPECT_EQ(WindowMode, 0);
  EXPECT_EQ(EntryWindowMode, 1);  // the switch waits for the screen to be left
  EXPECT_EQ(TapSounds(kLeft), Ints{});
  C(kCursorList).cur = 9;
  EXPECT_EQ(TapSounds(kOk), Ints{15});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(WindowMode, 0);
  EXPECT_EQ(EntryWindowMode, 0);
}

TEST_F(Options, OkOnlyLeavesFromTheReturnRow) {
  Enter(70);
  C(kCursorList).cur = 4;
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(FuncState, 70);
}

class MusicRoom : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    C(kCursorTitle).cur = 4;
    Tap(kOk);
    Frames(15);
  }
  // What the music step would make of the current track: loaded and playing, or the
  // fade run out.
  static void Plays() { Bgm[BgmNo].state = 2; }
  static void FadeEnds() { Bgm[BgmNo].state = 4; }
};

TEST_F(MusicRoom, ATrackRowStartsItsTrackAtOnceWithoutASound) {
  Plays();  // the title track
  C(kCursorMusic).cur = 2;
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(BgmNo, 35);
  EXPECT_EQ(Bgm[35].state, 0);
  EXPECT_EQ(Bgm[0].state, 4);
  EXPECT_EQ(FuncState, 60);
}

TEST_F(MusicRoom, CancelFadesThePlayingTrackThenLeavesWithTheTitleTrack) {
  C(kCursorMusic).cur = 3;
  Tap(kOk);
  Plays();
  EXPECT_EQ(TapSounds(kCancel), Ints{});
  EXPECT_EQ(Bgm[42].state, 3);
  EXPECT_EQ(FuncState, 60);
  EXPECT_EQ(TapSounds(kCancel), Ints{});  // while it fades: nothing
  EXPECT_EQ(FuncState, 60);
  FadeEnds();
  EXPECT_EQ(TapSounds(kCancel), Ints{28});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(BgmNo, 0);
  EXPECT_EQ(Bgm[0].state, 0);
}

TEST_F(MusicRoom, TheReturnRowKeepsAPlayingTrackAndWaitsOutAFade) {
  C(kCursorMusic).cur = 1;
  Tap(kOk);
  Plays();
  C(kCursorMusic).cur = 5;
  EXPECT_EQ(TapSounds(kOk), Ints{15});
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(BgmNo, 1);  // the chosen track goes on over the title
  EXPECT_EQ(Bgm[1].state, 2);

  Enter(60);
  Bgm[1].state = 3;
  EXPECT_EQ(TapSounds(kOk), Ints{});
  EXPECT_EQ(FuncState, 60);
  EXPECT_EQ(BgmNo, 1);
  FadeEnds();
  Tap(kOk);
  EXPECT_EQ(FuncState, 10);
  EXPECT_EQ(BgmNo, 0);
}

}  // namespace
