/*
 * Start-up tables are built inside the test process and the globals they fill are compared with
 * fixed values, while the last test runs the headless runner as a child process and searches its
 * JSON output. The table builder depends on what came before it: the lights use the generator
 * where the save mask left it, and the music level uses the saved volume. Tests therefore set up
 * that state first and call the builder second. The globals outlive a test, so a new test should
 * set what it reads.
 */
#include <cmath>
#include <cstring>

#include "core/game_state.h"
#include "platform/platform.h"
#include "core/save.h"
#include "core/sound.h"
#include "app/harness.h"
#include "menu/tables.h"

namespace {

TEST(StartUpTables, StageRecordsListsAndBlendCodes) {
  BuildSaveMask();
  BuildTables();
  for (int s = 0; s < kStageCount; ++s) {
    const StageInfoRecord& r = StageInfo[s];
    if (s == 0) {
      EXPECT_EQ(r.bgm, 1);
      EXPECT_EQ((std::vector<int>{r.level[0], r.level[1], r.level[2]}), (std::vector<int>{1, 4, 11}));
    } else if (s == 42) {
      EXPECT_EQ(r.bgm, 42);
      EXPECT_EQ((std::vector<int>{r.level[0], r.level[1], r.level[2]}), (std::vector<int>{5, 8, 14}));
    } else {
      // The OR is zero only if the four fields are all zero, so one check covers them.
      EXPECT_EQ(r.bgm | r.level[0] | r.level[1] | r.level[2], 0) << "stage " << s;
    }
    EXPECT_LT(std::strlen(r.name1), sizeof r.name1);
    EXPECT_LT(std::strlen(r.name2), sizeof r.name2);
  }
  EXPECT_EQ((std::vector<int>(MusicList, MusicList + kMusicListCount)),
            (std::vector<int>{0, 1, 35, 42, 65}));
  EXPECT_EQ(StageList[0], 0);
  EXPECT_EQ(StageList[1], 42);
  // Stage 0 is itself a list entry, so a zero here cannot be told from it by value alone.
  for (int i = 2; i < kStageCount; ++i) EXPECT_EQ(StageList[i], 0);
  // Codes 0 to 11 map to themselves. The second twelve differ from a plain repeat in their first
  // four: 12 gives 10, 13 gives 1, 14 gives 3 and 15 gives 2.
  const int blend[kBlendCodeCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                      10, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ((std::vector<int>(BlendCode, BlendCode + kBlendCodeCount)),
            (std::vector<int>(blend, blend + kBlendCodeCount)));
}

TEST(StartUpTables, SharedStateStartsFresh) {
  // Values other than the fresh ones are planted first, so a field that the builder fails to reset
  // shows up below.
  FuncState = kSceneLoading;
  FrameCount = 500;
  CaptureNotice = 12;
  ScreenFade.active = 1;
  BackNo = 4;
  StateFrames = 9;
  Stage = 42;
  Difficulty = 2;
  PracticeMode = 1;
  // These two start at 9, so here zero is the stale value.
  BulletSpeedLevel = FireSpeedLevel = 0;
  BgmNo = 65;
  BuildTables();
  EXPECT_EQ(FrameCount, 0);
  EXPECT_EQ(CaptureNotice, 0);
  EXPECT_EQ(ScreenFade.active, 0);
  EXPECT_EQ(BackNo, 0);
  EXPECT_EQ(StateFrames, 0);
  EXPECT_EQ(Stage, 0);
  EXPECT_EQ(Difficulty, 0);
  EXPECT_EQ(PracticeMode, 0);
  EXPECT_EQ(BulletSpeedLevel, 9);
  EXPECT_EQ(FireSpeedLevel, 9);
  EXPECT_EQ(BgmNo, 0);
  EXPECT_EQ(Bgm[0].state, 0);
}

TEST(StartUpTables, MusicLevelFollowsTheSavedVolumeWithinItsRange) {
  // The level is volume * 255 / 100 after clamping to 0..100: 5 gives 12.75, 120 counts as 100 and
  // -5 as 0.
  const std::pair<int32_t, double> cases[] = {{80, 204.0}, {5, 12.75}, {0, 0.0}, {100, 255.0},
                                              {120, 255.0}, {-5, 0.0}};
  for (const auto& [volume, level] : cases) {
    BgmVolume = volume;
    BuildTables();
    EXPECT_DOUBLE_EQ(BgmLevel, level) << volume;
  }
  BgmVolume = 80;
}

// The lights take eight draws each, in a fixed order, from the generator exactly as
// the save mask left it.
TEST(StartUpTables, DriftingLightsDrawFromTheGeneratorAfterTheMask) {
  BuildSaveMask();
  std::vector<double> draws;
  for (int i = 0; i < 16; ++i) draws.push_back(PfRand(10000));
  // Building the mask again brings the generator back to the same point, so the builder meets the
  // sixteen values recorded above.
  BuildSaveMask();
  BuildTables();
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 2; ++k) {
    const DriftLightRecord& d = DriftLight[k];
    const double* r = &draws[k * 8];
    // A draw of 0 gives -30, 5000 gives 320 and 10000 gives 670, which are the bounds checked
    // further down.
    EXPECT_DOUBLE_EQ(d.x, r[0] * 700 / 10000 - 350 + 320);
    EXPECT_DOUBLE_EQ(d.y, r[1] * 540 / 10000 - 270 + 240);
    EXPECT_DOUBLE_EQ(d.pace, r[2] * 0.5 / 10000 - 0.25 + 1);
    EXPECT_DOUBLE_EQ(d.heading, r[3] * 2 * pi / 10000 - pi);
    EXPECT_DOUBLE_EQ(d.turnDrift, r[4] * (2 * pi / 3000) / 10000 - pi / 3000);
    EXPECT_DOUBLE_EQ(d.paceDriftChange, r[5] * 0.0004 / 10000 - 0.0002);
    EXPECT_DOUBLE_EQ(d.turn, r[6] * (2 * pi / 90) / 10000 - pi / 90);
    EXPECT_DOUBLE_EQ(d.paceDrift, r[7] * 0.02 / 10000 - 0.01);
  }
  for (const DriftLightRecord& d : DriftLight) {
    EXPECT_GE(d.x, -30);
    EXPECT_LE(d.x, 670);
    EXPECT_GE(d.y, -30);
    EXPECT_LE(d.y, 510);
    EXPECT_GE(d.pace, 0.75);
    EXPECT_LE(d.pace, 1.25);
    EXPECT_EQ(d.count, 0);
  }
}

// The runner's report holds the shell's state and never the save mask.
using Report = ScratchDir;

TEST_F(Report, NamesTheShellStateAndTheSavedRecords) {
  BuildSaveMask();
  SetSaveDefaults();
  // The index is 127, the key expected in the report. The score is above the signed 32-bit
  // maximum, so printing it as signed would fail.
  BestScore[42 * 3 + 1] = 3000000000u;
  HitTotal[7] = 4;
  ASSERT_EQ(WriteSave(), 0);
  // The child process cannot see this memory; it gets the two records through the save file.
  SetSaveDefaults();
  std::string out = dir_ / "report.json";
  std::string command = std::string(ORVELLE_SIM) + " --frames 70 > " + out;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string json = ReadFile(out);
  for (const char* key :
       {"\"FuncState\":10", "\"FrameCount\":", "\"StateFrames\":", "\"MeanFrameMs\":",
        "\"Stage\":0", "\"Difficulty\":0", "\"PracticeMode\":0", "\"BulletSpeedLevel\":9",
        "\"FireSpeedLevel\":9", "\"KeyConf\":[1,200,205,208,203,44,45,42,44,45,30,25]",
        "\"PadConf\":[14,3,2,0,1,4,5,10,4,11,7,13]", "\"WindowMode\":1", "\"SeVolume\":100",
        "\"BgmVolume\":80", "\"Wallpaper\":[0,1,2,3,0]", "\"Brightness\":[100,100,100,100,100]",
        "\"CenterMarkMode\":1", "\"GrazeCircleMode\":0", "\"WallUnlock\":[1,1,1,",
        "\"BestScore\":{\"127\":3000000000}", "\"ParRecord\":{}", "\"ClearMarks\":{}",
        "\"HitTotal\":{\"7\":4}", "\"FiredTotal\":{}", "\"CaptureNotice\":0", "\"messageBox\":\"\""}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
  }
  // A bare substring is searched, so a key with this word anywhere in its name fails.
  EXPECT_EQ(json.find("Mask"), std::string::npos);
  EXPECT_EQ(json.find("Seed"), std::string::npos);
}

}  // namespace
