// orvelle-sim end to end: frames as PNG, the report, the trace, determinism and the
// checks of its command line.
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/gl/png_io.h"
#include "draw_fixture.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string rather than an error.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a game directory of its own holding just a loading picture, and runs the runner
// there as a separate process. The test name and process id in the path keep tests running side by
// side apart.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("orvelle_sim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(getpid()));
    // A directory left by an earlier process with the same id would bring old output into this
    // test.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dat" / "img");
    // A loading picture of our own: a left half and a right half.
    std::vector<uint8_t> px = Fill(kPfScreenW, kPfScreenH, {30, 60, 90, 255});
    for (int y = 0; y < kPfScreenH; ++y)
      for (int x = kPfScreenW / 2; x < kPfScreenW; ++x) Put(&px, kPfScreenW, x, y, {200, 150, 100, 255});
    ASSERT_TRUE(WriteTestPng((dir_ / "dat/img/loading.png").string(), kPfScreenW, kPfScreenH, px));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the runner in dir_ with the arguments; returns its exit status.
  int Run(const std::string& args, std::string* out = nullptr) {
    // The arguments go through the shell unquoted, so a value with a space, such as a date with a
    // time, needs its own quotes. Relative paths in them land in dir_ because of the cd.
    const std::string cmd = "cd '" + dir_.string() + "' && SDL_AUDIODRIVER=dummy '" ORVELLE_SIM "' " +
                            args + " > sim.out 2> sim.err";
    int status = std::system(cmd.c_str());
    if (out) *out = ReadText(dir_ / "sim.out");
    // Exit statuses run from 0 to 255, so -1 can't be confused with one the runner returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
};

}  // namespace

// The first frame presented shows the loading picture.
TEST_F(SimTest, ShotShowsTheLoadingPictureAndReportIsJson) {
  std::string out;
  ASSERT_EQ(Run("--frames 5 --shot 0:f.png", &out), 0) << ReadText(dir_ / "sim.err");
  // This fixes the order of the leading fields as well as their values; the clock reading after
  // them is left open.
  EXPECT_EQ(out.rfind("{\"frames\":5,\"exitCode\":0,\"ended\":false,\"nowMs\":", 0), 0u) << out;
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(out[out.size() - 2], '}');
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(pfi::DecodePngFile((dir_ / "f.png").string().c_str(), &px, &w, &h));
  ASSERT_EQ(w, kPfScreenW);
  ASSERT_EQ(h, kPfScreenH);
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_THAT(at(0, 0), NearRgb(Rgba{30, 60, 90, 255}));
  // Pixels 319 and 320 lie on either side of the seam between the halves, so a picture shifted or
  // scaled by one column would show.
  EXPECT_THAT(at(319, 479), NearRgb(Rgba{30, 60, 90, 255}));
  EXPECT_THAT(at(320, 0), NearRgb(Rgba{200, 150, 100, 255}));
  EXPECT_EQ(at(639, 479).a, 255);
}

TEST_F(SimTest, TwoRunsAreByteIdentical) {
  // Key 44 is held on frames 0 to 5, key 45 on 2 to 4, and pad bit 4 from frame 4 on. The
  // temporary stream closes at the end of the statement, so the file is complete before the runner
  // reads it.
  std::ofstream(dir_ / "in.txt") << "# a little input\n0 key down 44\n2 tap 45 3\n\n4 pad down 4\n6 key up 44\n";
  const std::string args = "--frames 8 --input in.txt --shot 1:a.png --shot 6:b.png --trace t.jsonl --report r.json";
  ASSERT_EQ(Run(args), 0) << ReadText(dir_ / "sim.err");
  // The second run writes to the same paths, so the first results must be in memory before it
  // starts.
  const std::string r1 = ReadText(dir_ / "r.json"), t1 = ReadText(dir_ / "t.jsonl");
  const std::string a1 = ReadText(dir_ / "a.png"), b1 = ReadText(dir_ / "b.png");
  ASSERT_EQ(Run(args), 0);
  // Two missing files would both read as empty and compare equal, so these must hold something.
  EXPECT_FALSE(r1.empty());
  EXPECT_FALSE(a1.empty());
  EXPECT_EQ(r1, ReadText(dir_ / "r.json"));
  EXPECT_EQ(t1, ReadText(dir_ / "t.jsonl"));
  EXPECT_EQ(a1, ReadText(dir_ / "a.png"));
  EXPECT_EQ(b1, ReadText(dir_ / "b.png"));
  // Without video the game runs the same, frame for frame; only the count of GL
  // draw calls, which there are none of, differs.
  ASSERT_EQ(Run("--frames 8 --input in.txt --video none --trace t.jsonl --report r.json"), 0);
  // A plain scan rather than <regex>: GCC's sanitizer build warns inside libstdc++'s
  // regex and the warnings are errors.
  auto noCalls = [](std::string s) {
    // Turns each count after the key into 0, so "drawCalls":57 becomes "drawCalls":0. The search
    // goes on behind the key just handled, which lets the loop end.
    const std::string key = "\"drawCalls\":";
    for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at)) {
      at += key.size();
      size_t end = at;
      while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
      s.replace(at, end - at, "0");
    }
    return s;
  };
  // Only the run with video is normalised: the run without it must already report 0 calls.
  EXPECT_EQ(noCalls(r1), ReadText(dir_ / "r.json"));
  EXPECT_EQ(noCalls(t1), ReadText(dir_ / "t.jsonl"));
}

TEST_F(SimTest, TraceHasOneObjectPerFrameWithScalarsOnly) {
  ASSERT_EQ(Run("--frames 4 --clock 5000 --trace t.jsonl --report -"), 0);
  std::istringstream lines(ReadText(dir_ / "t.jsonl"));
  std::string line;
  int n = 0;
  long lastNow = 5000;
  while (std::getline(lines, line)) {
    // Frames are numbered from 0 while the second field counts those done, so the first line
    // starts with frame 0 and frames 1.
    EXPECT_EQ(line.rfind("{\"frame\":" + std::to_string(n) + ",\"frames\":" + std::to_string(n + 1) + ",", 0), 0u)
        << line;
    size_t at = line.find("\"nowMs\":");
    ASSERT_NE(at, std::string::npos) << line;
    // The key with its quotes and colon is 8 characters long, and stol stops at the first
    // character after the digits.
    long now = std::stol(line.substr(at + 8));
    EXPECT_GE(now, lastNow) << "the virtual clock starts at --clock and only moves on";
    lastNow = now;
    EXPECT_EQ(line.find("\"debug\""), std::string::npos) << "nested objects stay out of the trace";
    EXPECT_EQ(line.find('['), std::string::npos) << "arrays stay out of the trace";
    ++n;
  }
  EXPECT_EQ(n, 4);
}

// Frames 0, 1 and 2 are run and the close on frame 3 stops the game before that one counts, hence
// 3 in the report and not 100.
TEST_F(SimTest, CloseEventEndsTheRunBeforeTheLimit) {
  std::ofstream(dir_ / "in.txt") << "3 close\n";
  std::string out;
  ASSERT_EQ(Run("--frames 100 --input in.txt --video none", &out), 0);
  EXPECT_NE(out.find("\"frames\":3,"), std::string::npos) << out;
  EXPECT_NE(out.find("\"ended\":true"), std::string::npos) << out;
}

TEST_F(SimTest, DirOptionAndPathsFromTheStartingDirectory) {
  fs::create_directories(dir_ / "out");
  // Started from out/ rather than dir_, which Run can't do. The game is found through --dir, yet
  // the picture and the report must land in out/, where the command was given.
  const std::string cmd = "cd '" + (dir_ / "out").string() + "' && SDL_AUDIODRIVER=dummy '" ORVELLE_SIM
                          "' --dir .. --frames 2 --shot 0:f.png --report r.json";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  EXPECT_TRUE(fs::exists(dir_ / "out/f.png"));
  EXPECT_TRUE(fs::exists(dir_ / "out/r.json"));
}

// A save file of 8192 equal junk bytes makes the start fail. The report keeps the game's -1, while
// the process status holds only its low 8 bits, which is 255.
TEST_F(SimTest, FailedStartGivesExitStatus255) {
  std::vector<char> junk(8192, 0x5A);
  std::ofstream(dir_ / "save.dat", std::ios::binary).write(junk.data(), static_cast<std::streamsize>(junk.size()));
  std::string out;
  EXPECT_EQ(Run("--frames 3 --video none", &out), 255);
  EXPECT_NE(out.find("\"exitCode\":-1,\"ended\":true"), std::string::npos) << out;
}

// The screenshot key saves the frame just presented, named by the virtual date.
TEST_F(SimTest, ScreenshotIsTheShownFrameNamedByTheVirtualDate) {
  // The tap and the --shot share frame 5, so the bitmap and the PNG should hold the same picture.
  std::ofstream(dir_ / "in.txt") << "5 tap 25\n";  // P, the default screenshot key
  ASSERT_EQ(Run("--frames 8 --input in.txt --date \"2030-06-15 12:30:00\" --shot 5:s.png"), 0)
      << ReadText(dir_ / "sim.err");
  std::vector<fs::path> shots;
  // Iterating a directory that doesn't exist throws; with this check a missing one fails the count
  // below instead.
  if (fs::is_directory(dir_ / "ss"))
    for (const auto& e : fs::directory_iterator(dir_ / "ss")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  const std::string name = shots[0].filename().string();
  EXPECT_EQ(name.rfind("2030y06m15d12h30m", 0), 0u) << name;
  const std::string bmp = ReadText(shots[0]);
  // 54 bytes of headers and 24-bit pixels. A row is 640 * 3 = 1920 bytes, already a multiple of 4,
  // so the format adds no padding.
  ASSERT_EQ(bmp.size(), 54u + 640 * 480 * 3);
  std::vector<uint8_t> png;
  int w = 0, h = 0;
  ASSERT_TRUE(pfi::DecodePngFile((dir_ / "s.png").string().c_str(), &png, &w, &h));
  int differ = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Bitmap rows run from the bottom up, so y = 0 is read from stored row 479. Its bytes are
      // blue, green, red, which is why b[0] is held against p[2].
      const uint8_t* b = reinterpret_cast<const uint8_t*>(&bmp[54 + (static_cast<size_t>(h - 1 - y) * w + x) * 3]);
      const uint8_t* p = &png[(static_cast<size_t>(y) * w + x) * 4];
      differ += b[0] != p[2] || b[1] != p[1] || b[2] != p[0];
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(SimTest, BadCommandLinesAndScriptsAreRefused) {
  std::ofstream(dir_ / "bad1.txt") << "0 key down NOSUCHKEY\n";
  std::ofstream(dir_ / "bad2.txt") << "x key down 3\n";
  std::ofstream(dir_ / "bad3.txt") << "0 pad down 32\n";
  std::ofstream(dir_ / "bad4.txt") << "0 jump\n";
  const char* bad[] = {
      "--frames -1", "--frames x", "--video vulkan", "--shot 2", "--shot x:f.png",
      "--shot 2:f.png --video none", "--clock abc", "--date 2026-13-01", "--date \"2026-01-01 25:00:00\"",
      "--play 1", "--play 0:3", "--play 0:0:2", "--play 0:0:0:19:0", "--play 0:0:0:9", "--bogus 1",
      "--frames", "--input missing.txt", "--input bad1.txt", "--input bad2.txt", "--input bad3.txt",
      "--input bad4.txt", "--dir no/such/dir",
  };
  // Status 2 means the command line or script was refused, apart from the 255 of a game that
  // failed to start.
  for (const char* args : bad) EXPECT_EQ(Run(args), 2) << args;
  // The accepted counterpart: five fields with 18 in the fourth pass, where 19 is refused above.
  EXPECT_EQ(Run("--frames 1 --date \"2030-06-15 12:30:00\" --play 3:2:1:18:0 --video none"), 0)
      << ReadText(dir_ / "sim.err");
  EXPECT_EQ(Run("--help"), 0);
}
