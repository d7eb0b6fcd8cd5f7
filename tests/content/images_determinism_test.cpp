// The content tool draws the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "images_png.h"

namespace fs = std::filesystem;

namespace {

// Keys are paths relative to root, so trees in different folders can be matched name by name. Each
// value is the complete content of the file.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// The process id keeps test processes running at the same time apart, and name separates the
// folders within one process. Anything left under the same name is deleted first; the caller
// removes the folder when done.
fs::path FreshDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("orvelle_images_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(ImagesDeterminism, TwoRunsWriteByteIdenticalPictures) {
  fs::path a = FreshDir("a"), b = FreshDir("b");
  ASSERT_EQ(std::system((std::string(ORVELLE_CONTENT) + " " + a.string() + " >/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(std::system((std::string(ORVELLE_CONTENT) + " " + b.string() + " >/dev/null 2>&1").c_str()), 0);
  auto ta = ReadTree(a / "dat/img"), tb = ReadTree(b / "dat/img");
  // Without this floor, two runs that drew almost nothing would still count as identical.
  ASSERT_GT(ta.size(), 150u);
  // Equal counts, together with finding each name of ta in tb, prove that both runs wrote the same
  // set of files.
  ASSERT_EQ(ta.size(), tb.size());
  for (const auto& [name, bytes] : ta) {
    auto it = tb.find(name);
    ASSERT_NE(it, tb.end()) << name;
    // Comparing inside EXPECT_TRUE keeps the raw picture bytes out of the failure message.
    EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
  }
  // The build's own tree came from an earlier run of the same tool.
  auto built = ReadTree(fs::path(ORVELLE_GAME_DIR) / "dat/img");
  // Counts are not compared here, so a file present only in the build's tree does not fail the
  // test.
  for (const auto& [name, bytes] : ta) {
    auto it = built.find(name);
    ASSERT_NE(it, built.end()) << name;
    EXPECT_TRUE(bytes == it->second) << name << " differs from the build's tree";
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(ImagesDeterminism, ContactSheetShowsEverySheet) {
  fs::path dir = FreshDir("sheet");
  std::string file = (dir / "sheet.png").string();
  ASSERT_EQ(std::system((std::string(ORVELLE_CONTENT) + " --contact-sheet " + file + " >/dev/null 2>&1").c_str()), 0);
  PngPicture p;
  ASSERT_TRUE(ReadPng(file, &p));
  EXPECT_EQ(p.w, 2000);
  EXPECT_GT(p.h, 2000);
  fs::remove_all(dir);
}

// A bad output folder is reported, not passed over.
TEST(ImagesDeterminism, AnUnwritableOutputFails) {
  fs::path dir = FreshDir("ro");
  // A plain file named dat stops the tool from creating its dat folder, even for a user whom
  // permission bits would not stop. The temporary stream closes at the end of this statement,
  // before the tool starts.
  std::ofstream(dir / "dat") << "a file where a folder should be";
  int rc = std::system((std::string(ORVELLE_CONTENT) + " " + dir.string() + " >/dev/null 2>&1").c_str());
  EXPECT_NE(rc, 0);
  fs::remove_all(dir);
}

}  // namespace
