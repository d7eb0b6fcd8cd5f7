// Drawing only draws: a frame drawn a second time leaves every field of the runner's
// report as it was, and a run whose every frame is drawn twice is the same run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/main_loop.h"
#include "background/objects.h"
#include "core/game_state.h"
#include "core/notice.h"
#include "menu/cursor.h"
#include "menu/tables.h"
#include "render/board.h"
#include "render/frame.h"
#include "sim/report.h"
#include "stage/enemy.h"

namespace {

constexpr int kEsc = 1, kDown = 208, kZ = 44, kX = 45;

// The report's fields, and what the frame drawing could touch that no field shows:
// the enemies' facing and last positions, the background planes, the title's lights,
// the shimmer of the bars, the cursors and the write notice's time.
std::string State(int frame) {
  std::string s = BuildReport(RunInfo{frame, 0, false}).Text();
  auto bytes = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
  bytes(En, sizeof En);
  bytes(Object, sizeof Object);
  bytes(DriftLight, sizeof DriftLight);
  bytes(&Shimmer, sizeof Shimmer);
  bytes(MenuCursor, sizeof MenuCursor);
  const int left = WriteNoticeFramesLeft();
  bytes(&left, sizeof left);
  return s;
}

// Where two states part: the report text around the first difference, or which of
// the records behind it differs.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  const size_t from = i > 60 ? i - 60 : 0;
  std::string around = a.substr(from, 120) + "  /  " + b.substr(from, 120);
  for (char& c : around)
    if (c < 32 && c >= 0) c = '.';
  return "at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + ": " + around;
}

struct Walk {
  int frames;
  bool play;  // a direct play of stage 0 on Normal instead of the title
  std::vector<std::pair<int, int>> taps;  // (frame, key) held for that frame alone
  int holdFrom;                           // Z held from here on (-1: never)
};

// What a walk left: the state after every presented frame, the scenes it went
// through, the enemies seen, and the first change a second drawing made ("" none).
struct Seen {
  std::vector<std::string> states;
  std::set<int> scenes;
  int enemies = 0;
  std::string change;
};

// The walk in a process of its own, so that both runs start from the program's
// start-up state; with `twice`, each frame is drawn once more after it was presented.
Seen Walked(const Walk& w, bool twice) {
  // A folder of its own too: the run writes its save and replays.
  static int runs = 0;
  const std::string dir = "run" + std::to_string(runs++);
  std::filesystem::create_directory(dir);
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", dir + "/dat");
  const std::string out = dir + "/walk.bin";
  const pid_t child = fork();
  if (child == 0) {
    std::filesystem::current_path(dir);
    Seen seen;
    if (w.play) RequestDirectPlay(0, 1, 0, 9, 9);
    RunFrames(
        w.frames,
        [&](int frame, Keys& keys, uint32_t&) {
          for (const auto& [at, key] : w.taps)
            if (at == frame) keys.k[key] = 1;
          if (w.holdFrom >= 0 && frame >= w.holdFrom) keys.k[kZ] = 1;
          // The notices count their frames while they show.
          if (frame == 30) CaptureNotice = 200;
          if (frame == 31) ReportWriteFailure("save.dat", EACCES);
        },
        {}, false,
        [&](int frame) {
          const std::string before = State(frame);
          if (twice && seen.change.empty()) {
            DrawFrame();
            const std::string after = State(frame);
            if (after != before)
              seen.change = "frame " + std::to_string(frame) + " in scene " + std::to_string(FuncState) +
                            ", " + FirstDifference(before, after);
          }
          seen.states.push_back(before);
          seen.scenes.insert(FuncState);
          for (const EnRecord& e : En) seen.enemies += e.flag == 1;
        });
    std::string bytes;
    auto put = [&bytes](const std::string& v) { bytes += std::to_string(v.size()) + ":" + v; };
    put(seen.change);
    put(std::to_string(seen.enemies));
    std::string scenes;
    for (int sc : seen.scenes) scenes += std::to_string(sc) + ",";
    put(scenes);
    for (const std::string& st : seen.states) put(st);
    WriteFile("walk.bin", bytes);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string bytes = ReadFile(out);
  std::vector<std::string> parts;
  for (size_t at = 0; at < bytes.size();) {
    const size_t colon = bytes.find(':', at);
    const size_t n = std::stoul(bytes.substr(at, colon - at));
    parts.push_back(bytes.substr(colon + 1, n));
    at = colon + 1 + n;
  }
  Seen seen;
  if (parts.size() < 3) return seen;
  seen.change = parts[0];
  seen.enemies = std::stoi(parts[1]);
  for (size_t at = 0; at < parts[2].size();) {
    const size_t comma = parts[2].find(',', at);
    seen.scenes.insert(std::stoi(parts[2].substr(at, comma - at)));
    at = comma + 1;
  }
  seen.states.assign(parts.begin() + 3, parts.end());
  return seen;
}

class DrawTwice : public ScratchDir {};

TEST_F(DrawTwice, NoFieldChangesAndTheRunStaysTheSame) {
  const Walk walks[] = {
      // The title, both how-to pages over it, then the options while the title's
      // wallpaper and lights fade out, and back.
      {330, false, {{40, kDown}, {50, kZ}, {70, kZ}, {90, kZ},
                    {110, kDown}, {120, kDown}, {130, kDown}, {140, kDown}, {160, kZ}, {260, kX}},
       -1},
      // A play firing at the first enemies, quit into its end, the darkening and the
      // result over the veiled field.
      {900, true, {{640, kEsc}}, 200},
  };
  std::set<int> scenes;
  int enemies = 0;
  for (const Walk& w : walks) {
    const Seen once = Walked(w, false);
    const Seen twice = Walked(w, true);
    EXPECT_EQ(twice.change, "") << "a second drawing changed the state";
    ASSERT_EQ(once.states.size(), static_cast<size_t>(w.frames));
    ASSERT_EQ(once.states.size(), twice.states.size());
    for (size_t f = 0; f < once.states.size(); ++f)
      ASSERT_EQ(FirstDifference(once.states[f], twice.states[f]), "") << "frame " << f;
    scenes.insert(twice.scenes.begin(), twice.scenes.end());
    enemies += twice.enemies;
  }
  // The walks saw what the drawing once changed: every kind of scene, and enemies.
  for (int s : {kSceneTitle, kSceneHowToKeys, kSceneHowToPlay, kSceneOptions, kSceneWhiteOut,
                kSceneStageHold, kScenePlay, kSceneDarkening, kSceneResult})
    EXPECT_EQ(scenes.count(s), 1u) << s;
  EXPECT_GT(enemies, 0);
}

}  // namespace
