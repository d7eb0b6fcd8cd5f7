/*
 * Checks PfWriteFileAtomic against real files: a write replaces the whole file or returns an errno
 * value and leaves the old one. Each test works in a scratch folder that the fixture makes and
 * removes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at once apart.
    dir_ = fs::temp_directory_path() / ("orvelle_files_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Without write permission on the folder, remove_all could not delete its entries.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  int Write(const fs::path& p, const std::string& bytes) {
    return PfWriteFileAtomic(p.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  }
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  fs::path dir_;
};

TEST_F(AtomicWrite, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  fs::path p = dir_ / "save.dat";
  ASSERT_EQ(Write(p, "old"), 0);
  ASSERT_EQ(Write(p, std::string(9000, 'x')), 0);
  EXPECT_EQ(Slurp(p), std::string(9000, 'x'));
  // Only save.dat itself; a leftover temporary would make it 2.
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicWrite, ReplacesALinkInsteadOfWritingThroughIt) {
  fs::path p = dir_ / "key.txt";
  // The folder "missing" is never made, so the link dangles.
  fs::path target = dir_ / "missing" / "elsewhere.txt";
  fs::create_symlink(target, p);
  ASSERT_EQ(Write(p, "1,2,3\n"), 0);
  EXPECT_FALSE(fs::is_symlink(p));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(Slurp(p), "1,2,3\n");
}

TEST_F(AtomicWrite, AFailureNamesItsCauseAndKeepsTheOldFile) {
  EXPECT_EQ(Write(dir_ / "no_such_folder" / "save.dat", "x"), ENOENT);
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  fs::path p = dir_ / "save.dat";
  ASSERT_EQ(Write(p, "old"), 0);
  // save.dat itself stays writable, so overwriting it in place would succeed; EACCES shows that
  // the write needs a new entry in the folder.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Write(p, "new"), EACCES);
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(Slurp(p), "old");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
