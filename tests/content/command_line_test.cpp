// The content tool's command line: help, refusals with the usage and status 2, and
// never a folder named after an option; --icons draws the desktop icons from the
// window icon's own art.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "images_png.h"
#include "platform/window/icon.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// missing output file fails the text checks instead of stopping the test.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ContentCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder;
    // clearing it first drops leftovers from an earlier process with the same id.
    dir_ = fs::temp_directory_path() / ("orvelle_content_cli_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "cwd");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the tool in dir_/cwd; its output goes to dir_/out and dir_/err.
  int Tool(const std::string& args) {
    // The captured output lands beside cwd, not in it, so an empty cwd proves the tool wrote
    // nothing there. `args` stays unquoted for the shell to split: "one two" arrives as two
    // arguments and "" as none.
    const std::string cmd = "cd '" + (dir_ / "cwd").string() + "' && '" ORVELLE_CONTENT "' " + args + " >'" +
                            (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it must be unpacked before
    // comparing with 2 or 0. -1 matches neither.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
};

struct Refusal {
  const char* args;
  const char* err;  // part of the message before the usage
};

TEST_F(ContentCommandLine, RefusesWithTheUsageAndWritesNothing) {
  const Refusal cases[] = {
      {"--bogus", "unrecognized option '--bogus'"},
      {"-x", "invalid option -- 'x'"},
      {"--contact-sheet", "requires an argument"},
      {"", "missing OUTDIR"},
      {"one two", "too many arguments"},
      {"--sound --icons out", "choose one of"},
      {"--help=yes out", "doesn't allow an argument"},
  };
  // The cases share one cwd, so a file left by one also fails the later ones; out and err are
  // overwritten on each run.
  for (const Refusal& c : cases) {
    EXPECT_EQ(Tool(c.args), 2) << c.args;
    const std::string err = Slurp(dir_ / "err");
    EXPECT_NE(err.find(c.err), std::string::npos) << c.args << ": " << err;
    EXPECT_NE(err.find("usage: orvelle-content"), std::string::npos) << c.args << ": " << err;
    EXPECT_TRUE(fs::is_empty(dir_ / "cwd")) << c.args << " wrote something";
  }
  EXPECT_EQ(Tool("--help"), 0);
  // rfind from position 0 matches only at the very start, so help must open standard output with
  // the usage line.
  EXPECT_EQ(Slurp(dir_ / "out").rfind("usage: orvelle-content", 0), 0u);
  EXPECT_TRUE(fs::is_empty(dir_ / "cwd")) << "--help wrote something";
}

TEST_F(ContentCommandLine, IconsAreTheWindowIconsArtAtEveryHicolorSize) {
  ASSERT_EQ(Tool("--icons icons"), 0) << Slurp(dir_ / "err");
  std::vector<uint8_t> window;
  int windowSize = 0;
  pfi::MakeWindowIcon(&window, &windowSize);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    PngPicture pic;
    ASSERT_TRUE(ReadPng((dir_ / "cwd/icons/hicolor" / (side + "x" + side) / "apps/orvelle.png").string(), &pic)) << size;
    EXPECT_EQ(pic.w, size);
    EXPECT_EQ(pic.h, size);
    // Transparent corners, an opaque centre.
    EXPECT_EQ(pic.At(0, 0)[3], 0) << size;
    EXPECT_EQ(pic.At(size / 2, size / 2)[3], 255) << size;
    // Only the size the window icon is made at can be compared byte for byte; the other sizes get
    // the checks above alone.
    if (size == windowSize) {
      EXPECT_EQ(pic.rgba, window) << "the 32 px icon is not the window's";
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "cwd/icons/dat")) << "--icons wrote game data";
}

}  // namespace
