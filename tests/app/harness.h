// Shared helpers of the app tests: a scratch working directory and a headless run of
// the whole game with per-frame input.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save.h"
#include "app/main_loop.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "platform/platform.h"

// Every test runs in a fresh temporary working directory, as the game does in its
// own folder.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    char pattern[] = "/tmp/orvelle-app-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path home_, dir_;
};

// The built game's dat/ linked into the scratch folder, the headless platform up
// (with or without video), the save at its defaults and the tables built: where a
// test of whole frames or of drawing starts.
class ShippedGame : public ScratchDir {
 protected:
  void StartShippedGame(bool video) {
    std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
    PfHeadlessOptions options;
    options.video = video;
    PfUseHeadless(options);
    PfHeadlessSetHooks({});
    ASSERT_EQ(PfInit(), 0);
    BuildSaveMask();
    SetSaveDefaults();
    BuildTables();
  }
  void TearDown() override {
    PfEnd();
    ScratchDir::TearDown();
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number after "key": in a report or trace line (-1e300 when the key is missing).
inline double ReportField(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1e300;
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What a headless run saw: per iteration, the scene state and the clock when the
// iteration started, and which iterations were presented.
struct RunLog {
  int result = 0;
  std::vector<int> stateAtPump;
  std::vector<int> nowAtPump;
  std::vector<int> stateAtPresent;  // -1 where the iteration was not presented
};

struct Keys {
  uint8_t k[256] = {};
};

// Runs RunGame headless for at most `frames` iterations (the window is "closed" at
// iteration `frames`), without video unless asked. `each` runs at the start of every iteration, before the
// frame's input is read; it may set keys and pad, poke state, or sleep to make a
// frame late. `presented` runs inside the present of every iteration.
inline RunLog RunFrames(int frames, const std::function<void(int frame, Keys&, uint32_t& pad)>& each,
                        PfHeadlessOptions options = {}, bool video = false,
                        const std::function<void(int frame)>& presented = nullptr) {
  options.video = video;
  PfUseHeadless(options);
  RunLog log;
  PfHeadlessSetHooks(
      {[&](int frame) {
         log.stateAtPump.push_back(FuncState);
         log.nowAtPump.push_back(PfNowMs());
         log.stateAtPresent.push_back(-1);
         if (frame >= frames) return true;
         Keys keys;
         uint32_t pad = 0;
         if (each) each(frame, keys, pad);
         PfHeadlessSetInput(keys.k, pad);
         return false;
       },
       [&](int frame) {
         if (frame >= 0 && frame < static_cast<int>(log.stateAtPresent.size()))
           log.stateAtPresent[frame] = FuncState;
         if (presented) presented(frame);
       }});
  log.result = RunGame();
  PfHeadlessSetHooks({});
  return log;
}
