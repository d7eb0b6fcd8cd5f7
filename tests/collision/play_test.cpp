// Hits, grazes, death and the end of a play inside the real game, on small fixture
// scripts: a still enemy shot at by a held shot key, an enemy firing one aimed
// bullet at the idle player.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "collision/hits.h"
#include "core/input.h"
#include "core/save.h"
#include "core/sound.h"
#include "menu/cursor.h"
#include "menu/result.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

namespace {

// Default bindings (key.txt is written with them in the fresh working directory).
constexpr int kKeyEsc = 1, kKeyZ = 44, kKeyDown = 208;

// A 10-hp enemy that stays at (320, 150.4), straight above the player, never firing.
const char kStillEnemy[] = "10,9,0,50,30,0,0,0,40,0,10,0,10000,0\n";
// An enemy above the player that fires one aimed bullet (kind 0, speed 3) at age 30.
const char kOneAimedBullet[] = "10,9,0,50,30,0,30,0,0,0,10,0,10000,0\n";

// A centre shot will be within the 32 of the two radii of the still enemy after its
// next 20-pixel step.
bool VolleyArrivesNextFrame() {
  for (const ChShotRecord& s : ChShot)
    if (s.flag == 1 && s.kind == 2 && s.y - 20 - 150.4 < 32) return true;
  return false;
}

class PlayEnd : public ScratchDir {
 protected:
  // A play of stage 0 on Easy. `each` runs before every iteration with the play
  // frame about to run (1 for the first, 0 outside play) and sets the held keys;
  // `after` sees the state at the start of every iteration.
  RunLog Play(int iterations, const char* script,
              const std::function<void(int frame, int n, Keys&)>& each, int practice = 0) {
    std::filesystem::create_directories("dat/csv");
    // The sound effects, so that their plays are counted.
    if (!std::filesystem::exists("dat/se"))
      std::filesystem::copy(std::filesystem::path(ORVELLE_GAME_DIR) / "dat/se", "dat/se");
    WriteFile("dat/csv/storyE000.csv", std::string("header\nheader\n") + script);
    RequestDirectPlay(0, 0, practice, 9, 9);
    int n = 0;
    return RunFrames(iterations, [&](int frame, Keys& keys, uint32_t&) {
      n = FuncState == 100 ? n + 1 : 0;
      states.push_back(FuncState);
      if (each) each(frame, n, keys);
    });
  }
  // The first iteration that started in `state`, or -1.
  int FirstIn(int state, int from = 0) const {
    for (size_t f = from; f < states.size(); ++f)
      if (states[f] == state) return static_cast<int>(f);
    return -1;
  }
  std::vector<int> states;
};

TEST_F(PlayEnd, HeldShotsKillTheEnemyOnTheTwelfthHit) {
  int hitsAtKill = -1, scoreAtKill = -1, defeats = 0, bar = -1;
  std::vector<int> hitsSeen;
  Play(1200, kStillEnemy, [&](int, int n, Keys& keys) {
    if (n > 0) keys.k[kKeyZ] = 1;
    if (n > 0 && defeats == 0 && DefeatCount == 1) {
      hitsAtKill = ShotHits;
      scoreAtKill = Score;
      bar = BarHidden;
    }
    if (n > 0 && (hitsSeen.empty() || hitsSeen.back() != ShotHits)) hitsSeen.push_back(ShotHits);
    defeats = DefeatCount;
  });
  // A volley is two side shots and the centre shot, all three on the enemy; the
  // fourth volley's last shot brings it below 0, and the rest of that volley
  // finds nothing to hit.
  EXPECT_EQ(hitsSeen, (std::vector<int>{0, 3, 6, 9, 12}));
  EXPECT_EQ(hitsAtKill, 12);
  EXPECT_EQ(scoreAtKill, 12 + 22);
  EXPECT_EQ(bar, 1);
  EXPECT_EQ(PfHeadlessSoundPlays()[SeHandle[11]], 1);
}

TEST_F(PlayEnd, OneAimedBulletGrazesAndHitsTheIdlePlayer) {
  int graze = 0, hit = 0, grazeFrame = -1, hitFrame = -1;
  double hp = 0, gauge = 0;
  int invincible = -1;
  Play(1200, kOneAimedBullet, [&](int, int n, Keys&) {
    if (n == 0) return;
    // Once it moves, the bullet is made fast enough to jump from 200 above the
    // player to well below it in one frame: both sweeps find it on that frame.
    for (ShotRecord& g : Shot)
      for (Bullet& b : g.bullets)
        if (b.flag >= 2 && b.speed == 3) b.speed = 300;
    if (GrazeCount > graze && grazeFrame < 0) grazeFrame = n;
    if (TimesHit > hit && hitFrame < 0) {
      hitFrame = n;
      hp = Ch.hp;
      gauge = Ch.kikaGauge;
      invincible = Ch.invincible;
    }
    graze = GrazeCount;
    hit = TimesHit;
  });
  ASSERT_GT(hitFrame, 0);
  EXPECT_EQ(grazeFrame, hitFrame);  // one frame: grazed, then hit
  EXPECT_EQ(graze, 1);
  EXPECT_EQ(hit, 1);
  EXPECT_DOUBLE_EQ(hp, 85);
  EXPECT_DOUBLE_EQ(gauge, 3);
  // The count-down of the frame ran before its hit.
  EXPECT_EQ(invincible, 60);
}

TEST_F(PlayEnd, DeathInPracticeRefillsAndPlayGoesOn) {
  int hitFrame = -1;
  double hpAfter = 0;
  Play(1200, kOneAimedBullet, [&](int, int n, Keys&) {
    if (n == 1) Ch.hp = 10;
    if (n > 0 && TimesHit == 1 && hitFrame < 0) {
      hitFrame = n;
      hpAfter = Ch.hp;
    }
  }, 1);
  ASSERT_GT(hitFrame, 0);
  EXPECT_DOUBLE_EQ(hpAfter, 100);
  EXPECT_EQ(FirstIn(200), -1);
  EXPECT_EQ(PfHeadlessSoundPlays()[SeHandle[3]], 1);
}

// Death outside practice: 200 for one frame, 60 frames of darkening in 201, the
// result screen in 202 whose menu takes input after the field brightens back; down
// and OK retry the stage through the white-out.
TEST_F(PlayEnd, DeathLeadsToTheResultScreenAndARetry) {
  int menuFrom = -1;
  bool first = true;
  Play(1600, kOneAimedBullet, [&](int frame, int n, Keys& keys) {
    if (n == 1 && first) Ch.hp = 10;
    if (n > 1) first = false;
    if (FuncState == 202 && menuFrom < 0 && ScreenFade.active == 0) menuFrom = frame;
    if (menuFrom > 0 && frame >= menuFrom + 2 && frame < menuFrom + 5) keys.k[kKeyDown] = 1;
    if (menuFrom > 0 && frame == menuFrom + 6) keys.k[kKeyZ] = 1;
  });
  const int end = FirstIn(200);
  ASSERT_GT(end, 0);
  EXPECT_EQ(states[end - 1], 100);
  EXPECT_EQ(states[end + 1], 201);
  const int result = FirstIn(202);
  EXPECT_EQ(result - end, 61);  // the 200 frame darkens once, then 60 frames of 201
  // 62 frames of fade back; the 63rd takes input.
  EXPECT_EQ(menuFrom - result, 62);
  const int retry = FirstIn(97, result);
  EXPECT_EQ(retry, menuFrom + 7);
  EXPECT_GT(FirstIn(100, retry), retry);
  EXPECT_EQ(Stage, 0);
  EXPECT_EQ(Difficulty, 0);
  // The ended play's record: not beaten, one hit.
  EXPECT_EQ(ClearMarks[0], 0x1);
  EXPECT_EQ(HitTotal[0], 1);
  EXPECT_GT(FiredTotal[0], 0);
}

// The quit key ends a play like a death; on the frame a kill scores, its points
// reach the best score. The quit key then leaves the result screen for the stage
// select, and the play state is emptied.
TEST_F(PlayEnd, QuitSavesTheResultAndLeavesForTheStageSelect) {
  int quitAt = -1, scoreAtQuit = -1, leaveAt = -1;
  Play(1400, kStillEnemy, [&](int frame, int n, Keys& keys) {
    if (n > 0 && quitAt < 0) keys.k[kKeyZ] = 1;
    // Quit in the frame of the kill: after 9 hits the next volley to arrive kills.
    if (n > 0 && quitAt < 0 && ShotHits == 9 && VolleyArrivesNextFrame()) {
      keys.k[kKeyEsc] = 1;
      quitAt = frame;
    }
    if (quitAt > 0 && frame == quitAt + 1) scoreAtQuit = Score;
    if (FuncState == 202 && ScreenFade.active == 0 && leaveAt < 0) {
      keys.k[kKeyEsc] = 1;
      leaveAt = frame;
    }
  });
  ASSERT_GT(quitAt, 0);
  EXPECT_EQ(states[quitAt + 1], 200);
  EXPECT_EQ(states[quitAt + 2], 201);
  EXPECT_EQ(scoreAtQuit, 34) << "the quit frame's shots killed the enemy";
  EXPECT_EQ(BestScore[0], 34u);
  EXPECT_EQ(ClearMarks[0], 0x1);
  EXPECT_EQ(HitTotal[0], 0);
  ASSERT_GT(leaveAt, 0);
  EXPECT_EQ(states[leaveAt + 1], 203);
  EXPECT_EQ(states[leaveAt + 2], 20);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(ShotHits, 0);
  // The save holds the record.
  SetSaveDefaults();
  ASSERT_EQ(LoadSave(), 0);
  EXPECT_EQ(BestScore[0], 34u);
}

// A clear of stage 0: every attack of the boss is beaten at once (its health
// emptied as soon as it attacks) while the player cannot be hit. The play ends 300
// frames after the last attack, and the clear flags reach the record.
TEST_F(PlayEnd, AClearRecordsItsFlags) {
  struct Case {
    int practice;
    bool fire;
    int flags;
  } cases[] = {
      {0, false, 0xF84},  // beaten without a special, a hit, time-slow or a shot hit
      {1, false, 0xF82},
      {0, true, 0xB44},   // the same with shot hits
  };
  for (const Case& c : cases) {
    states.clear();
    std::filesystem::remove(kSavePath);  // each clear starts from no records
    Play(4000, "", [&](int, int n, Keys& keys) {
      if (n == 0) return;
      Ch.invincible = 2;
      if (Boss.state == 2) Boss.hp = 0;
      if (c.fire) keys.k[kKeyZ] = 1;
    }, c.practice);
    SCOPED_TRACE(c.flags);
    ASSERT_GT(FirstIn(202), 0);
    EXPECT_EQ(ClearFlags, c.flags);
    EXPECT_EQ(ClearMarks[0], c.flags);
    EXPECT_EQ(DefeatCount, 6);  // six attacks, each beaten with time left
    EXPECT_EQ(ShotHits > 0, c.fire);
    EXPECT_EQ(HitTotal[0], 0);
    // The bonus of the six attacks and the stage clear are in the best score only
    // outside practice.
    if (c.practice == 0)
      EXPECT_EQ(BestScore[0], static_cast<uint32_t>(Score));
    else
      EXPECT_EQ(BestScore[0], 0u);
  }
}

}  // namespace
