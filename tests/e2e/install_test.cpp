// The installed game: `cmake --install` into a DESTDIR and the Debian package's tree,
// each started from / by an ordinary user, play from the title to a result and write
// only into that user's XDG folders. A portable folder the player cannot write keeps
// its save and tells the player.
#include <cerrno>
#include <cstring>

#include "e2e/installed_game.h"

namespace {

namespace fs = std::filesystem;
using namespace installed;
using e2e::WorkDir;

const char* const kIconSizes[] = {"16", "22", "24", "32", "48", "64", "128", "256", "512"};

// The files an install puts under the prefix, besides dat/.
std::vector<std::string> InstalledFiles() {
  std::vector<std::string> files = {
      "games/orvelle",
      "share/games/orvelle/dat/csv/storyE000.csv",
      "share/games/orvelle/dat/img/loading.png",
      "share/applications/org.orvelle.Orvelle.desktop",
      "share/metainfo/org.orvelle.Orvelle.metainfo.xml",
      "share/man/man6/orvelle.6.gz",
      "share/doc/orvelle/copyright",
      "share/doc/orvelle/LICENSE",
  };
  for (const char* s : kIconSizes)
    files.push_back(std::string("share/icons/hicolor/") + s + "x" + s + "/apps/orvelle.png");
  return files;
}

class Installed : public PlayerSession {
 protected:
  // The installed game in prefix, started from / as nobody: the title, a play to its
  // result, and everything written in the XDG folders under a home of its own.
  void PlaysFromTheInstalledTree(const fs::path& prefix, const fs::path& home) {
    MakeOwned(home);
    const fs::path config = home / "config/orvelle", data = home / "data/orvelle";
    const auto treeBefore = Listing(prefix), rootBefore = Listing("/", false);

    StartAsPlayer(prefix / "games/orvelle", "/", home, home.parent_path() / "stderr");
    ASSERT_TRUE(WaitForShot(data / "ss", [](const Shot& s) { return MeanBrightness(s) > 8; }, 60, "the title"))
        << ReadText(home.parent_path() / "stderr");
    const std::string firstSave = ReadText(data / "save.dat");
    ASSERT_EQ(firstSave.size(), 8192u) << "the first start writes the defaults";
    ASSERT_TRUE(PlayToResult([&] { return ReadText(data / "save.dat") != firstSave; }));
    ASSERT_TRUE(Quit()) << ReadText(home.parent_path() / "stderr");

    // Nothing failed to be written, so no picture shows the notice.
    EXPECT_EQ(ReadText(home.parent_path() / "stderr").find("could not write"), std::string::npos);
    for (const auto& e : fs::directory_iterator(data / "ss")) {
      Shot pic;
      ASSERT_TRUE(e2e::ReadBmpPicture(e.path(), &pic));
      EXPECT_FALSE(ShowsWriteNotice(pic)) << e.path();
    }
    EXPECT_TRUE(fs::exists(config / "key.txt"));
    EXPECT_TRUE(fs::exists(config / "pad.txt"));
    EXPECT_TRUE(fs::exists(data / "orvelle.lock"));
    EXPECT_EQ(FileMode(config), 0700);
    EXPECT_EQ(FileMode(data), 0700);
    EXPECT_EQ(Listing(prefix), treeBefore) << "the game wrote into its install tree";
    EXPECT_EQ(Listing("/", false), rootBefore) << "the game wrote into its working directory";
    // In its home only the two folders of its own (and whatever the GL driver caches).
    for (const auto& e : fs::directory_iterator(home)) {
      const std::string name = e.path().filename();
      EXPECT_TRUE(name == "config" || name == "data" || name == "cache") << e.path();
    }
  }
};

TEST_F(Installed, CmakeInstallIntoADestdirPlaysAsAnotherUser) {
  WorkDir work;
  const fs::path destdir = work / "root";
  ASSERT_TRUE(Shell("DESTDIR='" + destdir.string() + "' cmake --install '" ORVELLE_BUILD_DIR "' --prefix /usr",
                  work / "install.log"))
      << ReadText(work / "install.log");
  const fs::path prefix = destdir / "usr";
  for (const std::string& f : InstalledFiles()) EXPECT_TRUE(fs::is_regular_file(prefix / f)) << f;
  EXPECT_FALSE(fs::exists(prefix / "share/games/orvelle/dat/.stamp"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/games/orvelle/dat/bgm/orvelle_title.ogg"));
  PlaysFromTheInstalledTree(prefix, work / "home");
}

TEST_F(Installed, TheDebianPackageHoldsTheFilesAndItsTreePlays) {
  if (!HaveTool("cpack") || !HaveTool("dpkg-deb") || !HaveTool("dpkg-shlibdeps"))
    GTEST_SKIP() << "cpack or dpkg-dev missing (scripts/install-deps brings them)";
  WorkDir work;
  ASSERT_TRUE(Shell("cpack -G DEB --config '" ORVELLE_BUILD_DIR "/CPackConfig.cmake' -B '" + (work / "pkg").string() +
                      "'",
                  work / "cpack.log"))
      << ReadText(work / "cpack.log");
  fs::path deb;
  for (const auto& e : fs::directory_iterator(work / "pkg"))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << ReadText(work / "cpack.log");

  ASSERT_TRUE(Shell("dpkg-deb -c '" + deb.string() + "'", work / "contents"));
  const std::string contents = ReadText(work / "contents");
  for (const std::string& f : InstalledFiles())
    EXPECT_NE(contents.find(" ./usr/" + f + "\n"), std::string::npos) << f;
  ASSERT_TRUE(Shell("dpkg-deb -f '" + deb.string() + "' Depends Section", work / "fields"));
  const std::string fields = ReadText(work / "fields");
  EXPECT_NE(fields.find("libsdl2-2.0-0"), std::string::npos) << fields;
  EXPECT_NE(fields.find("libpng16"), std::string::npos) << fields;
  EXPECT_NE(fields.find("fonts-ipafont-gothic"), std::string::npos) << fields;
  EXPECT_NE(fields.find("Section: games"), std::string::npos) << fields;

  ASSERT_TRUE(Shell("dpkg-deb -x '" + deb.string() + "' '" + (work / "root").string() + "'", work / "x.log"));
  PlaysFromTheInstalledTree(work / "root/usr", work / "home");
}

TEST_F(PlayerSession, AReadOnlyPortableFolderKeepsItsSaveAndTellsThePlayer) {
  // The game and its data in a folder of root's: portable, and not the player's to write.
  WorkDir work;
  const fs::path game = work / "game";
  fs::create_directories(game);
  fs::copy_file(ORVELLE_GAME, game / "orvelle");
  fs::create_directory_symlink(fs::path(ORVELLE_GAME_DIR) / "dat", game / "dat");
  // A save of an earlier run, and bindings; only the screenshot folder is the player's.
  ASSERT_TRUE(Shell("'" ORVELLE_SIM "' --dir '" + game.string() + "' --frames 5 --report -", work / "sim.log", true))
      << ReadText(work / "sim.log");
  const std::string save = ReadText(game / "save.dat");
  ASSERT_EQ(save.size(), 8192u);
  MakeOwned(game / "ss");
  MakeOwned(work / "home");
  const auto before = Listing(game);

  StartAsPlayer(game / "orvelle", "/", work / "home", work / "stderr");
  ASSERT_TRUE(WaitForShot(game / "ss", [](const Shot& s) { return MeanBrightness(s) > 8; }, 60, "the title"))
      << ReadText(work / "stderr");
  const std::string failed = "orvelle: could not write " + (game / "save.dat").string() + ": ";
  ASSERT_TRUE(PlayToResult([&] { return ReadText(work / "stderr").find(failed) != std::string::npos; }))
      << ReadText(work / "stderr");
  EXPECT_TRUE(WaitForShot(game / "ss", ShowsWriteNotice, 20, "the write-failure notice"));
  ASSERT_TRUE(Quit()) << ReadText(work / "stderr");

  EXPECT_EQ(ReadText(game / "save.dat"), save) << "the old save changed";
  EXPECT_NE(ReadText(work / "stderr").find(std::string(std::strerror(EACCES))), std::string::npos)
      << ReadText(work / "stderr");
  for (const auto& [path, stamp] : Listing(game)) {
    if (path == (game / "ss").string() || fs::path(path).parent_path() == game / "ss") continue;
    EXPECT_EQ(before.count(path) ? before.at(path) : "new", stamp) << path;
  }
  // Only what the GL driver caches may be in the player's home.
  for (const auto& e : fs::directory_iterator(work / "home"))
    EXPECT_EQ(e.path().filename(), "cache") << "a portable game wrote into the player's home";
}

}  // namespace
