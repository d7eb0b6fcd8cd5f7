// The content tool writes the same sound bytes on every run, whatever its threads do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the content tool again into a scratch directory and compares each sound file byte for byte
// with the one already in the game directory.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AudioContent, ASecondRunWritesTheSameBytes) {
  // Must be a writable array, because mkdtemp replaces the X characters in place.
  char dir[] = "/tmp/orvelle-audio-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string cmd = std::string(ORVELLE_CONTENT) + " --sound " + dir;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int files = 0;
  for (const char* sub : {"dat/se", "dat/bgm"}) {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(dir) / sub)) {
      std::filesystem::path built = std::filesystem::path(ORVELLE_GAME_DIR) / sub / e.path().filename();
      ASSERT_TRUE(std::filesystem::exists(built)) << built;
      EXPECT_EQ(Bytes(e.path()), Bytes(built)) << e.path().filename();
      ++files;
    }
  }
  // The loop only visits files the second run wrote, so this count catches any it left out: 31
  // effects and 5 tracks.
  EXPECT_EQ(files, 31 + 5);
  std::filesystem::remove_all(dir);
}

}  // namespace
