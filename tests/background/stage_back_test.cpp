// The stage background sets: what each stage loads, what the end of a play leaves
// behind, and the overlay driven by the boss.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/harness.h"
#include "background/objects.h"
#include "background/stage_back.h"
#include "boss/boss.h"
#include "core/game_state.h"
#include "platform/headless.h"

namespace {

bool Live(int handle) { return PfGetImageSize(handle, nullptr, nullptr) == 0; }

int Loaded() {
  int n = 0;
  for (int h : StageBackHandle) n += h != 0;
  return n;
}

// What the end of a play does with the stage's images.
void EndOfPlay() {
  for (int& h : StageBackHandle) {
    if (h != 0) PfReleaseHandle(h);
    h = 0;
  }
}

// The game's own pictures, loaded by a platform without video (sizes, no pixels).
class StageBack : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(ORVELLE_GAME_DIR);
    PfHeadlessOptions options;
    options.video = false;
    PfUseHeadless(options);
    ASSERT_EQ(PfInit(), 0);
    Boss = BossRecord{};
    GameTime = 1;
    FrameCount = 0;
  }
  void TearDown() override {
    EndOfPlay();
    Boss = BossRecord{};
    PfEnd();
    std::filesystem::current_path(home_);
  }
  std::filesystem::path home_;
};

}  // namespace

TEST_F(StageBack, EachStageLoadsItsSetAndNoneNamesTheLastPlaysImages) {
  struct Case {
    int previous, stage;
  };
  std::vector<Case> cases;
  for (int stage = 0; stage < kStageBackSets; ++stage) cases.push_back({0, stage});
  cases.push_back({42, 7});
  cases.push_back({42, 99});
  for (const Case& c : cases) {
    LoadStageBack(c.previous);
    const int oldBackdrop = Backdrop;
    EndOfPlay();
    LoadStageBack(c.stage);
    const int objects = c.stage == 0 ? 6 : c.stage == 42 ? 5 : 0;
    const int images = c.stage == 0 ? 5 : c.stage == 42 ? 64 : 0;
    EXPECT_EQ(ObjectCount, objects) << c.stage;
    EXPECT_EQ(Loaded(), images) << c.stage;
    EXPECT_EQ(OverlayOn + OverlayFrames + OverlayFade, 0) << c.stage;
    EXPECT_FALSE(Live(oldBackdrop)) << c.stage;
    for (int h : StageBackHandle) EXPECT_TRUE(h == 0 || Live(h)) << c.stage;
    // Every handle the drawing reads is a live one of this stage, or none at all.
    EXPECT_EQ(Backdrop != 0, objects > 0) << c.stage;
    EXPECT_TRUE(Backdrop == 0 || Live(Backdrop)) << c.stage;
    for (int h : BackImages) EXPECT_TRUE(h == 0 || Live(h)) << c.stage;
    for (int k = 0; k < ObjectCount; ++k) EXPECT_TRUE(Live(Object[k].image)) << c.stage;
  }
}

TEST_F(StageBack, ImagesAreListedInLoadingOrder) {
  LoadStageBack(0);
  const int set0[5] = {BackImages[0], BackImages[1], Backdrop, Object[0].image, Object[1].image};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StageBackHandle[i], set0[i]) << i;
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(Object[k].image, Object[1].image);

  LoadStageBack(42);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(StageBackHandle[i], BackImages[i]) << i;
  EXPECT_EQ(StageBackHandle[60], Backdrop);
  EXPECT_EQ(StageBackHandle[61], Object[0].image);
  EXPECT_EQ(StageBackHandle[62], Object[1].image);
  EXPECT_EQ(StageBackHandle[62], Object[2].image);
  EXPECT_EQ(StageBackHandle[63], Object[3].image);
  EXPECT_EQ(StageBackHandle[63], Object[4].image);
  int w = 0, h = 0;
  PfGetImageSize(Object[1].image, &w, &h);
  EXPECT_EQ(w, 1024);
}

TEST_F(StageBack, AStageStartedAgainWithoutTheEndOfAPlayLeavesNothingBehind) {
  LoadStageBack(42);
  int first[64];
  for (int i = 0; i < 64; ++i) first[i] = StageBackHandle[i];
  LoadStageBack(42);
  for (int h : first) EXPECT_FALSE(Live(h));
  EXPECT_EQ(Loaded(), 64);
}

// The overlay of each set, from the boss's last transition to the fade-out after it
// is beaten. Set 0 grows by 1 a frame to 60, set 42 by 3 to 180.
TEST_F(StageBack, OverlayGrowsFromTheLastTransitionAndFadesOutAfterTheBoss) {
  struct Case {
    int stage, rate, full;
  } cases[] = {{0, 1, 60}, {42, 3, 180}};
  for (const Case& c : cases) {
    LoadStageBack(c.stage);
    Boss.remaining = 1;
    for (Boss.transFrames = 0; Boss.transFrames < 200; ++Boss.transFrames) {
      StageBackStep[c.stage]();
    }
    EXPECT_EQ(OverlayOn, 0) << "attacks remain: " << c.stage;

    Boss.remaining = 0;
    for (Boss.transFrames = 0; Boss.transFrames < 90; ++Boss.transFrames) {
      StageBackStep[c.stage]();
      ASSERT_EQ(OverlayOn, 0) << c.stage << " at " << Boss.transFrames;
    }
    StageBackStep[c.stage]();  // transFrames 90: the first frame drawn
    EXPECT_EQ(OverlayOn, 1);
    EXPECT_EQ(OverlayFrames, 1);
    EXPECT_EQ(OverlayFade, 0) << c.stage;
    for (int f = 1; f <= 60; ++f) {
      ++Boss.transFrames;
      StageBackStep[c.stage]();
      if (f == 30) {
        EXPECT_EQ(OverlayFade, 30 * c.rate) << c.stage;
      }
    }
    EXPECT_EQ(OverlayFade, c.full) << "60 frames on: " << c.stage;
    for (int f = 0; f < 300; ++f) StageBackStep[c.stage]();
    EXPECT_EQ(OverlayFade, c.full) << "holds while the last attack lasts: " << c.stage;

    Boss.BossDefeated = 1;
    int drawn = 0;
    while (OverlayOn == 1 && drawn < 1000) {
      const int before = OverlayFrames;
      StageBackStep[c.stage]();
      if (OverlayFrames > before) ++drawn;
    }
    EXPECT_EQ(drawn, 59) << "the 60th step of the fade-out reaches 0 and is not drawn: " << c.stage;
    EXPECT_EQ(OverlayFade, 0);
    const int frames = OverlayFrames;
    Boss.transFrames = 90;  // no second trigger while the stage is over
    for (int f = 0; f < 10; ++f) StageBackStep[c.stage]();
    EXPECT_EQ(OverlayFrames, frames);
    EXPECT_EQ(OverlayOn, 0);
    Boss = BossRecord{};
  }
}

namespace {

}  // namespace

// Through the runner: a play of each stage with a set reports its planes, a stage
// without one (reachable only this way) none, and no plane complains.
TEST(StageBackSim, PlaysReportTheirPlanesAndStagesWithoutASetNone) {
  const std::string out =
      (std::filesystem::temp_directory_path() / ("orvelle-back-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(out);
  struct Case {
    const char* play;
    int objects;
  } cases[] = {{"0:1", 6}, {"42:2", 5}, {"7:0", 0}};
  for (const Case& c : cases) {
    const std::string report = out + "/report.json";
    const std::string command = std::string(ORVELLE_SIM) + " --dir " + ORVELLE_GAME_DIR +
                                " --play " + c.play + " --frames 400 --video none --report " + report;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string json = ReadFile(report);
    EXPECT_EQ(ReportField(json, "FuncState"), 100) << c.play;
    EXPECT_EQ(ReportField(json, "ObjectCount"), c.objects) << c.play;
    EXPECT_EQ(ReportField(json, "OverlayOn"), 0) << c.play;
    EXPECT_EQ(json.find("Object["), std::string::npos) << json;
    EXPECT_EQ(json.find("オブジェクト"), std::string::npos) << json;
  }
  std::filesystem::remove_all(out);
}
