// orvelle.ini and the display options of the command line: what each good value sets,
// and that each bad one is named with its key and value and leaves the default.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/display_settings.h"

namespace {

// One row: the settings text to parse, the values expected from it and the text its message must
// contain.
struct FileCase {
  const char* text;
  int filter, vsync, scale, borderless, windowW, windowH, hasPosition;
  const char* message;  // "" when the file is good
};

// Parses each row's text from scratch, compares the resulting settings, then checks the messages:
// none for a good row, exactly one for a bad one.
TEST(DisplaySettings, FileValuesGoodAndBad) {
  const FileCase cases[] = {
      {"", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, ""},
      {"filter = pixel\nvsync = off\nscale = 2\nborderless = 1\n", kPfFilterPixel, kPfVsyncOff, 2, 1, 0, 0, 0, ""},
      {"  FILTER=Smooth \r\nvsync=ON\r\n", kPfFilterSmooth, kPfVsyncOn, 0, 0, 0, 0, 0, ""},
      {"# a comment\n; another\n[display]\nscale = auto\nborderless = yes\n", kPfFilterSharp, kPfVsyncAuto, 0, 1, 0, 0, 0, ""},
      {"window_width = 1000\nwindow_height = 700\nwindow_x = -20\nwindow_y = 40\n", kPfFilterSharp, kPfVsyncAuto, 0, 0,
       1000, 700, 1, ""},
      // A size needs both of its sides.
      {"window_width = 1000\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, ""},
      {"filter = blurry\nvsync = off\n", kPfFilterSharp, kPfVsyncOff, 0, 0, 0, 0, 0,
       "orvelle.ini: filter = \"blurry\" is not pixel, sharp or smooth; using sharp"},
      {"vsync = 2\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: vsync = \"2\" is not auto, on or off; using auto"},
      {"scale = 17\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: scale = \"17\""},
      {"scale = 2x\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: scale = \"2x\""},
      {"scale = -1\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: scale = \"-1\""},
      {"borderless = maybe\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: borderless = \"maybe\" is not 0 or 1"},
      {"window_width = 100\nwindow_height = 700\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0,
       "orvelle.ini: window_width = \"100\""},
      {"window_x = 99999999999999\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: window_x = \"99999999999999\""},
      {"filter\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: filter = \"\""},
      {"colour = red\n", kPfFilterSharp, kPfVsyncAuto, 0, 0, 0, 0, 0, "orvelle.ini: colour = \"red\" is no setting"},
  };
  for (const FileCase& c : cases) {
    // A new list per row, so the count checked below belongs to this row's text alone.
    std::vector<std::string> messages;
    const DisplaySettings s = ParseDisplaySettings(c.text, &messages);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(s.options.filter, c.filter);
    EXPECT_EQ(s.options.vsync, c.vsync);
    EXPECT_EQ(s.options.scale, c.scale);
    EXPECT_EQ(s.borderless, c.borderless);
    EXPECT_EQ(s.options.windowW, c.windowW);
    // A refused side drops the good one with it: width 100 with height 700 is expected to give 0 x
    // 0, not 0 x 700.
    EXPECT_EQ(s.options.windowH, c.windowH);
    // Only the flag is compared here; the row with x -20 and y 40 expects 1, and the one whose x
    // is too large expects 0.
    EXPECT_EQ(s.options.hasPosition, c.hasPosition);
    if (*c.message == '\0') {
      EXPECT_TRUE(messages.empty()) << messages.front();
    } else {
      // An assertion that ends the test, because the next line indexes the first message.
      ASSERT_EQ(messages.size(), 1u);
      // A substring match, so a row may give just the start of a long message, such as the key and
      // the quoted value.
      EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    }
  }
}

// The bad line stands between two good ones, so the test shows that parsing goes on after it as
// well as that the line before it holds.
TEST(DisplaySettings, OneBadLineLeavesTheOthers) {
  std::vector<std::string> messages;
  const DisplaySettings s = ParseDisplaySettings("filter = pixel\nscale = huge\nvsync = off\n", &messages);
  EXPECT_EQ(s.options.filter, kPfFilterPixel);
  EXPECT_EQ(s.options.vsync, kPfVsyncOff);
  EXPECT_EQ(s.options.scale, 0);
  EXPECT_EQ(messages.size(), 1u);
}

// The windowMode expected is -1 when neither window option is given, 0 for --fullscreen and 1 for
// --windowed.
struct ArgCase {
  std::vector<const char*> args;
  int filter, vsync, scale, windowMode;
  const char* message;  // "" when every value is good
};

TEST(DisplaySettings, CommandLineOverridesGoodAndBad) {
  // The file said pixel, on, scale 3: each option overrides one setting for the run;
  // a bad value is named and the game goes on with the file's setting.
  const ArgCase cases[] = {
      {{}, kPfFilterPixel, kPfVsyncOn, 3, -1, ""},
      {{"--fullscreen"}, kPfFilterPixel, kPfVsyncOn, 3, 0, ""},
      {{"--fullscreen", "--windowed"}, kPfFilterPixel, kPfVsyncOn, 3, 1, ""},
      {{"--filter", "smooth", "--vsync", "off", "--scale", "1"}, kPfFilterSmooth, kPfVsyncOff, 1, -1, ""},
      {{"--filter=sharp", "--vsync=auto"}, kPfFilterSharp, kPfVsyncAuto, 3, -1, ""},
      {{"--scale", "auto"}, kPfFilterPixel, kPfVsyncOn, 0, -1, ""},
      {{"--filter", "blurry"}, kPfFilterPixel, kPfVsyncOn, 3, -1,
       "orvelle: --filter \"blurry\" is not pixel, sharp or smooth; using pixel"},
      {{"--vsync", "sometimes", "--windowed"}, kPfFilterPixel, kPfVsyncOn, 3, 1, "--vsync \"sometimes\" is not auto, on or off"},
      {{"--scale", "0.5"}, kPfFilterPixel, kPfVsyncOn, 3, -1, "--scale \"0.5\""},
      {{"--scale=", "--filter", "pixel"}, kPfFilterPixel, kPfVsyncOn, 3, -1, "--scale \"\""},
  };
  for (const ArgCase& c : cases) {
    std::vector<std::string> messages;
    // None of these three values is a default (sharp, auto, 0), so a setting kept from the file
    // can be told from one that was reset.
    DisplaySettings s = ParseDisplaySettings("filter = pixel\nvsync = on\nscale = 3\n", &messages);
    // The program's name takes the first place, and the row's options follow it.
    std::vector<const char*> argv{"orvelle"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine line;
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    // Bad values pass this step: "--filter blurry" still parses with an empty error, and its
    // message comes from ApplyDisplayOptions below.
    ASSERT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line), "");
    // Adds to the list the file's parse used; that text is good, so the one message a bad row
    // expects comes from the options.
    ApplyDisplayOptions(line.windowMode, line.display, &s, &messages);
    EXPECT_EQ(s.options.filter, c.filter);
    EXPECT_EQ(s.options.vsync, c.vsync);
    EXPECT_EQ(s.options.scale, c.scale);
    // With both window options given the later one wins: --fullscreen then --windowed expects 1.
    EXPECT_EQ(s.windowMode, c.windowMode);
    if (*c.message == '\0') {
      EXPECT_TRUE(messages.empty()) << messages.front();
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    }
  }
  // A missing value is the command line's own refusal, as for every option.
  const char* noValue[] = {"orvelle", "--filter"};
  CommandLine line;
  // Unlike "--scale=" in the table, which carries an empty value and parses, an option at the end
  // of the arguments with nothing after it gives an error text.
  EXPECT_NE(ParseCommandLine(2, noValue, &line), "");
}

TEST(DisplaySettings, TheWindowsPlaceIsWrittenAndTheRestKept) {
  const std::string mine = "# mine\nfilter = blurry\nwindow_width = 10\nvsync = off\nwindow_width = 11\n";
  // The arguments run x, y, width, height.
  const std::string out = WithWindowPlacement(mine, -5, 30, 1000, 700);
  // The first window_width is rewritten where it stands, the second is dropped, and the three
  // missing keys are appended. The bad filter line stays as it was.
  EXPECT_EQ(out, "# mine\nfilter = blurry\nwindow_width = 1000\nvsync = off\n"
                 "window_height = 700\nwindow_x = -5\nwindow_y = 30\n");
  // A new file holds every key; read back, it is the defaults with this window.
  std::vector<std::string> messages;
  const DisplaySettings s = ParseDisplaySettings(WithWindowPlacement("", 12, 34, 1280, 960), &messages);
  // An empty list shows that the parser accepts every line the writer produced.
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(s.options.filter, kPfFilterSharp);
  EXPECT_EQ(s.options.vsync, kPfVsyncAuto);
  EXPECT_EQ(s.options.scale, 0);
  EXPECT_EQ(s.borderless, 0);
  EXPECT_EQ(s.options.windowW, 1280);
  EXPECT_EQ(s.options.windowH, 960);
  // The coordinates themselves are checked here, not just the flag that a position was given.
  EXPECT_EQ(s.options.windowX, 12);
  EXPECT_EQ(s.options.windowY, 34);
}

}  // namespace
