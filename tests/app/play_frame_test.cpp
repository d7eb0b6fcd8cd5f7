// The play frame's own rules: which step runs in a frame is decided here, not inside
// the subsystems, so these run whole frames on the headless screen.
#include <gtest/gtest.h>

#include <cstring>

#include "app/harness.h"
#include "app/play.h"
#include "boss/boss.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/play_state.h"
#include "core/save.h"
#include "menu/tables.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/stage.h"

namespace {

constexpr int kFire = 8;

class PlayFrames : public ShippedGame {
 protected:
  void SetUp() override {
    ShippedGame::SetUp();
    StartShippedGame(false);
    if (HasFatalFailure()) return;
    int32_t keys[kActionCount], pads[kActionCount];
    for (int a = 0; a < kActionCount; ++a) {
      keys[a] = 100 + a;
      pads[a] = 15;
    }
    SetBindings(keys, pads);
    std::memset(KeyCount, 0, sizeof KeyCount);
    std::memset(PadCount, 0, sizeof PadCount);
    Stage = 0;
    Difficulty = 1;
    StartStage();
    FuncState = kScenePlay;
  }

  static int PlayerShots() {
    int n = 0;
    for (const ChShotRecord& s : ChShot) n += s.flag != 0;
    return n;
  }
};

TEST_F(PlayFrames, ScriptEnemiesWaitWhileTheBossIsOnTheField) {
  for (int present : {1, 0}) {
    StartStage();
    // Due on the frame's clock: the frame adds GameSpeed to the start's 1.0 first.
    EnOrder[0] = EnOrderRecord{2, 9, 4, 10, 20, 0, 0, 0, 0, 7, 0, 0, 5};
    Boss.present = present;
    PlayFrame();
    EXPECT_EQ(En[0].flag, present ? 0 : 1) << present;
  }
}

TEST_F(PlayFrames, AClearedStageStopsThePlayersFireButNotItsShots) {
  KeyCount[100 + kFire] = 1;  // the first held frame fires a volley
  PlayFrame();
  ASSERT_EQ(PlayerShots(), 3);
  const double y = ChShot[247].y;

  StartStage();
  Boss.BossDefeated = 1;
  ChShot[247] = ChShotRecord{1, 0, 2, 0.9, 320, y, -1.5707963267948966, 20, 0, 0};
  KeyCount[100 + kFire] = 1;
  PlayFrame();
  EXPECT_EQ(PlayerShots(), 1);
  EXPECT_EQ(ChShot[247].y, y - 20);  // the shot already flying moves on
}

}  // namespace
