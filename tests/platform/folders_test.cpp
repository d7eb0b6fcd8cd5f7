// Where the game finds its data and puts the player's files, from where the
// executable is: beside it (portable) or in the installed data folder (installed,
// with the XDG folders), ORVELLE_HOME holding everything in either mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
 private:
  const char* name_;
  std::optional<std::string> old_;
};

class Folders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("orvelle_folders_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    PfResetFolders();
  }
  void TearDown() override {
    PfResetFolders();
    fs::remove_all(root_);
  }
  // A dat/ holding one stage script, at dir.
  void MakeData(const fs::path& dir) {
    fs::create_directories(dir / "dat/csv");
    std::ofstream(dir / "dat/csv/x.csv") << "from " << dir.string();
  }
  int Choose(const fs::path& exeDir) {
    why_[0] = 0;
    return PfChooseFolders(exeDir.c_str(), why_, sizeof why_);
  }
  static int Mode(const fs::path& p) {
    struct stat st{};
    return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  }
  fs::path root_;
  char why_[1024];
};

struct Case;
void PrintTo(const Case& c, std::ostream* os);

struct Case {
  const char* name;
  bool portable;                      // dat/ beside the executable, else installed
  std::optional<std::string> xdgConfig, xdgData, own;  // relative to root_ when not absolute-looking
  const char* config;                 // expected folders, relative to root_
  const char* data;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Under(const fs::path& root, const std::optional<std::string>& v) {
  if (!v) return "";
  return v->empty() || (*v)[0] == '!' ? v->substr(v->empty() ? 0 : 1) : (root / *v).string();
}

class FolderCases : public Folders, public ::testing::WithParamInterface<Case> {};

TEST_P(FolderCases, TheFilesGoWhereTheModeSays) {
  const Case& c = GetParam();
  const fs::path exe = c.portable ? root_ / "build/game" : root_ / "usr/games";
  fs::create_directories(exe);
  MakeData(c.portable ? exe : root_ / "usr/share/games/orvelle");
  // A dat/ in the working directory is never the one taken.
  MakeData(root_ / "cwd");
  const fs::path cwd = fs::current_path();
  fs::current_path(root_ / "cwd");

  EnvVar home("HOME", (root_ / "home").string());
  EnvVar config("XDG_CONFIG_HOME", c.xdgConfig ? std::optional(Under(root_, c.xdgConfig)) : std::nullopt);
  EnvVar data("XDG_DATA_HOME", c.xdgData ? std::optional(Under(root_, c.xdgData)) : std::nullopt);
  EnvVar own("ORVELLE_HOME", c.own ? std::optional(Under(root_, c.own)) : std::nullopt);
  ASSERT_EQ(Choose(exe), 0) << why_;
  fs::current_path(cwd);

  EXPECT_EQ(PfFolderMode(), c.portable ? kPfFoldersPortable : kPfFoldersInstalled);
  EXPECT_EQ(fs::path(PfConfigDir()), root_ / c.config);
  EXPECT_EQ(fs::path(PfUserDataDir()), root_ / c.data);
  const fs::path dataDir = c.portable ? exe : root_ / "usr/share/games/orvelle";
  EXPECT_EQ(fs::canonical(PfDataDir()), fs::canonical(dataDir));
  if (!c.portable || c.own) {
    // Made on the first start, the player's own.
    EXPECT_EQ(Mode(PfConfigDir()), 0700);
    EXPECT_EQ(Mode(PfUserDataDir()), 0700);
  }
  // Content is read from the data folder, whatever the working directory.
  int handle = PfOpenContent("dat/csv/x.csv");
  ASSERT_NE(handle, 0);
  char line[512] = {};
  PfReadContentLine(line, sizeof line, handle);
  PfCloseContent(handle);
  EXPECT_EQ(std::string(line), "from " + dataDir.string());
}

// Paths starting with '!' are taken as they are (a relative XDG value, ignored).
const Case kCases[] = {
    {"portable", true, std::nullopt, std::nullopt, std::nullopt, "build/game", "build/game"},
    {"portable_ignores_xdg", true, "xdg/config", "xdg/data", std::nullopt, "build/game", "build/game"},
    {"portable_own_home", true, std::nullopt, std::nullopt, "mine", "mine", "mine"},
    {"installed_defaults", false, std::nullopt, std::nullopt, std::nullopt, "home/.config/orvelle",
     "home/.local/share/orvelle"},
    {"installed_xdg", false, "xdg/config", "xdg/data", std::nullopt, "xdg/config/orvelle", "xdg/data/orvelle"},
    {"installed_relative_xdg_ignored", false, "!rel/config", "!rel/data", std::nullopt, "home/.config/orvelle",
     "home/.local/share/orvelle"},
    {"installed_empty_xdg_ignored", false, "!", "!", std::nullopt, "home/.config/orvelle",
     "home/.local/share/orvelle"},
    {"installed_own_home", false, "xdg/config", "xdg/data", "mine/orv", "mine/orv", "mine/orv"},
};

INSTANTIATE_TEST_SUITE_P(Modes, FolderCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Folders, NoDataBesideOrInstalledIsARefusalNamingBoth) {
  fs::create_directories(root_ / "bin");
  MakeData(root_);  // beside the folder above, which is no place the game looks
  EXPECT_EQ(Choose(root_ / "bin"), -1);
  const std::string why = why_;
  EXPECT_NE(why.find((root_ / "bin/dat").string()), std::string::npos) << why;
  EXPECT_NE(why.find("share/games/orvelle/dat"), std::string::npos) << why;
  EXPECT_EQ(PfFolderMode(), kPfFoldersWorkingDir);
  EXPECT_STREQ(PfUserDataDir(), ".");
}

TEST_F(Folders, FoldersThatExistKeepTheirModeAndARelativeOwnHomeIsMadeAbsolute) {
  fs::create_directories(root_ / "usr/games");
  MakeData(root_ / "usr/share/games/orvelle");
  fs::create_directories(root_ / "home/.local/share");
  fs::create_directories(root_ / "home/.config/orvelle");
  fs::permissions(root_ / "home/.config/orvelle", fs::perms(0755));
  {
    EnvVar home("HOME", (root_ / "home").string());
    EnvVar config("XDG_CONFIG_HOME", std::nullopt);
    EnvVar data("XDG_DATA_HOME", std::nullopt);
    EnvVar own("ORVELLE_HOME", std::nullopt);
    ASSERT_EQ(Choose(root_ / "usr/games"), 0) << why_;
  }
  EXPECT_EQ(Mode(root_ / "home/.config/orvelle"), 0755) << "the player's own folder is left as it is";
  EXPECT_EQ(Mode(root_ / "home/.local/share/orvelle"), 0700);

  const fs::path cwd = fs::current_path();
  fs::current_path(root_);
  EnvVar own("ORVELLE_HOME", "relative/own");
  ASSERT_EQ(Choose(root_ / "usr/games"), 0) << why_;
  fs::current_path(cwd);
  EXPECT_EQ(fs::path(PfUserDataDir()), root_ / "relative/own");
  EXPECT_TRUE(fs::is_directory(root_ / "relative/own"));
}

TEST_F(Folders, JoiningLeavesTheWorkingDirectoryImplicit) {
  char out[64];
  EXPECT_STREQ(PfJoinPath(out, sizeof out, ".", "save.dat"), "save.dat");
  EXPECT_STREQ(PfJoinPath(out, sizeof out, "/a/b", "save.dat"), "/a/b/save.dat");
  EXPECT_STREQ(PfJoinPath(out, 8, "/a/b", "save.dat"), "/a/b/sa");
}

}  // namespace
