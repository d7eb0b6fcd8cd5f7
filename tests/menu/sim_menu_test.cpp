// The menus played through the headless runner with input scripts, as a player at
// the keyboard or with a game controller alone would: the per-frame trace shows what
// each key did.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"

namespace {

// One scalar of a JSON line ("key":number).
struct SimRun {
  std::vector<std::string> frames;  // trace lines, by iteration
  std::string report;
  int status = 0;

  double At(int frame, const std::string& key) const { return ReportField(frames.at(frame), key); }
  double Last(const std::string& key) const { return ReportField(report, key); }
  // Iterations at which the value differs from the one before.
  std::vector<int> Changes(const std::string& key) const {
    std::vector<int> out;
    for (size_t f = 1; f < frames.size(); ++f)
      if (ReportField(frames[f], key) != ReportField(frames[f - 1], key)) out.push_back(static_cast<int>(f));
    return out;
  }
  // The scene states in the order they were seen.
  std::vector<int> States() const {
    std::vector<int> out;
    for (const std::string& f : frames) {
      int s = static_cast<int>(ReportField(f, "FuncState"));
      if (out.empty() || out.back() != s) out.push_back(s);
    }
    return out;
  }
};

class MenuSim : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
  }
  SimRun Play(const std::string& script, int frames, const std::string& extra = "--video none") {
    WriteFile("in.txt", script);
    const std::string command = std::string(ORVELLE_SIM) +
                                " --dir . " + extra + " --input in.txt --trace trace.jsonl"
                                " --report report.json --frames " + std::to_string(frames);
    SimRun run;
    run.status = std::system(command.c_str());
    run.report = ReadFile("report.json");
    std::istringstream lines(ReadFile("trace.jsonl"));
    std::string line;
    while (std::getline(lines, line)) run.frames.push_back(line);
    EXPECT_EQ(run.frames.size(), static_cast<size_t>(std::min<int>(frames, ReportField(run.report, "frames"))));
    return run;
  }
};

using Ints = std::vector<int>;

// The title's first frame is iteration 2 (after the two loading frames), so it takes
// input from iteration 17; a menu entered at iteration F takes it from F + 15.
TEST_F(MenuSim, EveryFreshScreenIgnoresItsFirstFifteenFrames) {
  struct Case {
    int tapAt, cur;
  };
  for (const Case c : {Case{164, 0}, Case{165, 1}}) {
    SimRun run = Play("150 tap Z\n" + std::to_string(c.tapAt) + " tap DOWN\n", 180);
    ASSERT_EQ(run.At(150, "FuncState"), 20);
    EXPECT_EQ(run.Last("MenuCursor.stage.cur"), c.cur) << "tap at " << c.tapAt;
  }
  SimRun title = Play("16 tap DOWN\n17 tap UP\n", 30);
  EXPECT_EQ(title.Changes("MenuCursor.title.cur"), Ints{17});
}

TEST_F(MenuSim, AHeldKeyRepeatsOnTheTitleEveryEightAndElsewhereEveryFive) {
  SimRun title = Play("100 key down DOWN\n140 key up DOWN\n", 150);
  EXPECT_EQ(title.Changes("MenuCursor.title.cur"), (Ints{100, 115, 123, 131, 139}));
  EXPECT_EQ(title.Last("MenuCursor.title.cur"), 5 % 7);
  SimRun stage = Play("100 tap Z\n200 key down DOWN\n230 key up DOWN\n", 240);
  EXPECT_EQ(stage.Changes("MenuCursor.stage.cur"), (Ints{200, 214, 219, 224, 229}));
  EXPECT_EQ(stage.Last("MenuCursor.stage.cur"), 5 % 3);  // round the three entries
}

TEST_F(MenuSim, CancelOnTheTitleGoesToQuitAndASecondCancelQuits) {
  SimRun run = Play("100 tap X\n110 tap X\n", 200);
  EXPECT_EQ(run.At(100, "MenuCursor.title.cur"), 6);
  EXPECT_EQ(run.At(100, "FuncState"), 10);
  EXPECT_NE(run.report.find("\"ended\":true"), std::string::npos);
  EXPECT_EQ(run.Last("exitCode"), 0);
  EXPECT_EQ(run.frames.size(), 111u);
  EXPECT_TRUE(std::filesystem::exists("save.dat"));
}

TEST_F(MenuSim, EntryTwoOfTheTitleIsSilent) {
  SimRun run = Play("100 tap DOWN\n110 tap DOWN\n120 tap Z\n", 130);
  EXPECT_EQ(run.Last("MenuCursor.title.cur"), 2);
  EXPECT_EQ(run.Last("FuncState"), 10);
  // Two select sounds and no decide sound.
  EXPECT_NE(run.report.find("\"14\":2,\"15\":0,"), std::string::npos) << run.report;
}

// The whole way from the title into a play, once with the keyboard and once with the
// default pad bindings alone (button 1 OK, the pad's directions).
TEST_F(MenuSim, FromTheTitleIntoAPlayByKeyboardOrPad) {
  const char* keys =
      "100 tap Z\n"                    // start
      "120 tap DOWN\n130 tap Z\n"      // stage 42
      "140 tap RIGHT\n150 tap Z\n"     // Normal
      "160 tap RIGHT\n170 tap UP\n"    // practice on
      "180 tap RIGHT\n190 tap DOWN\n"  // bullet speed -1
      "200 tap RIGHT\n210 tap UP\n220 tap UP\n"
      "230 tap RIGHT\n240 tap Z\n";
  // Pad bits: 0 down, 1 left, 2 right, 3 up, 4 button 1.
  auto pad = [](int f, int bit) {
    return std::to_string(f) + " pad down " + std::to_string(bit) + "\n" + std::to_string(f + 1) +
           " pad up " + std::to_string(bit) + "\n";
  };
  const std::string pads = pad(100, 4) + pad(120, 0) + pad(130, 4) + pad(140, 2) + pad(150, 4) +
                           pad(160, 2) + pad(170, 3) + pad(180, 2) + pad(190, 0) + pad(200, 2) +
                           pad(210, 3) + pad(220, 3) + pad(230, 2) + pad(240, 4);
  for (const std::string& script : {std::string(keys), pads}) {
    SimRun run = Play(script, 420);
    EXPECT_EQ(run.States(), (Ints{1, 10, 20, 21, 22, 97, 98, 99, 100}));
    EXPECT_EQ(run.Last("Stage"), 42);
    EXPECT_EQ(run.Last("Difficulty"), 1);
    EXPECT_EQ(run.Last("PracticeMode"), 1);
    EXPECT_EQ(run.Last("BulletSpeedLevel"), 8);
    EXPECT_EQ(run.Last("FireSpeedLevel"), 11);
  }
}

TEST_F(MenuSim, TheHowToPagesTurnOnOk) {
  SimRun run = Play("100 tap DOWN\n110 tap Z\n120 tap Z\n130 tap Z\n140 tap DOWN\n", 150);
  EXPECT_EQ(run.States(), (Ints{1, 10, 30, 31, 10}));
  EXPECT_EQ(run.Changes("FuncState"), (Ints{1, 110, 120, 130}));
  EXPECT_EQ(run.Last("MenuCursor.title.cur"), 2) << "the title takes input at once";
}

TEST_F(MenuSim, OptionsChangeBrightnessAndVolumeAtOnceAndLeavingSaves) {
  SimRun run = Play(
      "100 tap UP\n110 tap UP\n120 tap Z\n"       // options
      "140 tap DOWN\n150 tap LEFT\n"             // effect volume 95
      "160 tap DOWN\n170 tap DOWN\n180 tap DOWN\n190 tap DOWN\n"
      "200 tap LEFT\n210 tap LEFT\n"             // title brightness 90
      "220 tap X\n",
      240);
  EXPECT_EQ(run.At(150, "SeVolume"), 95);
  EXPECT_EQ(run.At(149, "SeVolume"), 100);
  EXPECT_EQ(run.Changes("FuncState"), (Ints{1, 120, 220}));
  EXPECT_NE(run.report.find("\"Brightness\":[90,100,100,100,100]"), std::string::npos)
      << run.report;
  EXPECT_EQ(run.Last("FuncState"), 10);
}

// Leaving the options with another display mode switches it and loads every picture
// and font again: the title after it is drawn as before.
TEST_F(MenuSim, ADisplayModeSwitchReloadsThePictures) {
  const std::string into = "100 tap UP\n110 tap UP\n120 tap Z\n";
  SimRun same = Play(into + "150 tap X\n", 201, "--shot 200:same.png");
  SimRun other = Play(into + "140 tap LEFT\n150 tap X\n", 201, "--shot 200:other.png");
  EXPECT_EQ(same.Last("WindowMode"), 1);
  EXPECT_EQ(other.Last("WindowMode"), 0);
  EXPECT_EQ(other.Last("EntryWindowMode"), 0);
  const std::string a = ReadFile("same.png"), b = ReadFile("other.png");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the title drawn after the reload matches the one without it";
}

TEST_F(MenuSim, GalleryPagesAndAFirstViewMarkedViewed) {
  SimRun run = Play(
      "100 tap DOWN\n110 tap DOWN\n120 tap DOWN\n130 tap Z\n"  // records
      "150 tap Z\n"                                          // gallery
      "170 tap DOWN\n180 tap RIGHT\n190 tap RIGHT\n200 tap LEFT\n210 tap LEFT\n"
      "220 tap DOWN\n230 tap RIGHT\n240 tap Z\n",            // wallpaper 1
      260);
  EXPECT_EQ(run.States(), (Ints{1, 10, 50, 51, 52}));
  EXPECT_EQ(run.Changes("MenuCursor.value.cur"), (Ints{130, 150, 180, 190, 200, 210}));
  EXPECT_EQ(run.At(190, "MenuCursor.value.cur"), 2);
  EXPECT_EQ(run.At(240, "Wallpaper.4"), -1e300);  // an array in the report, not in the trace
  EXPECT_NE(run.report.find("\"Wallpaper\":[0,1,2,3,1]"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("\"WallUnlock\":[1,2,1,"), std::string::npos) << run.report;
}

TEST_F(MenuSim, MusicRoomCancelFadesTheTrackThenLeaves) {
  const std::string script =
      "100 tap UP\n110 tap UP\n120 tap UP\n130 tap Z\n"  // music room
      "150 tap X\n"                                       // fade the title track
      "160 tap X\n";                                      // during the fade: nothing
  SimRun fading = Play(script, 170);
  EXPECT_EQ(fading.Last("FuncState"), 60);
  EXPECT_NE(fading.report.find("{\"record\":0,\"state\":3"), std::string::npos) << fading.report;
  SimRun left = Play(script + "200 tap X\n", 210);  // the fade has run its 40 frames
  EXPECT_EQ(left.Changes("FuncState"), (Ints{1, 130, 200}));
  EXPECT_EQ(left.Last("BgmNo"), 0);
  EXPECT_NE(left.report.find("{\"record\":0,\"state\":2"), std::string::npos) << left.report;
}

}  // namespace
