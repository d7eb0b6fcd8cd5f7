// Whole practice plays of both boss stages on every difficulty, with the shipped data
// and no input: the player never fires, so every attack runs its whole time at full
// health, and the play ends after the last. Each play runs once and every check is made
// on it: the boss's entry and glide, each attack's transition, time, sounds and
// bullets, the clearing of the field when the boss comes, and the end of the play.
// That the same play gives the same frames every time is shown by the golden replays
// and by the whole runs of tests/e2e/full_runs_test.cpp.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <map>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "core/sound.h"
#include "platform/headless.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

namespace {

// The state after one play frame.
struct Seen {
  double gameTime;
  int funcState, present, state, attack, transFrames, hidden, facing, defeated;
  double x, y, timeLeft, hp;
  int fired;  // BulletsFired, counted from the play's start
  int items, enemies, groupBullets;  // the last two -1 away from the boss's entry
  bool barrierSound, namedSound;
  double itemWeight;
};

// The longest of the plays (stage 42) reaches its result screen well within this.
constexpr int kMaxFrames = 20000;

struct StagePlay {
  int stage, difficulty;
};

void PrintTo(const StagePlay& p, std::ostream* os) {
  *os << "stage " << p.stage << " difficulty " << p.difficulty;
}

std::string Name(const ::testing::TestParamInfo<StagePlay>& info) {
  return "Stage" + std::to_string(info.param.stage) + "_" + "ENH"[info.param.difficulty];
}

class BossStagePlay : public ScratchDir, public ::testing::WithParamInterface<StagePlay> {
 protected:
  // The play, frame by frame from its first frame to the first of the result screen's
  // fade-in (state 201). Just before the boss comes, an enemy that never fires and a
  // bullet of its group are put on the field.
  std::vector<Seen> Play(int stage, int difficulty) {
    std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
    RequestDirectPlay(stage, difficulty, 1, 9, 9);
    std::vector<Seen> seen;
    bool played = false, done = false;
    PfHeadlessOptions options;
    options.video = false;
    PfUseHeadless(options);
    const uint8_t noKeys[256] = {};
    // Each pump sees the state left by the frame before it.
    PfHeadlessSetHooks({[&](int frame) {
                          if (done || frame >= kMaxFrames) return true;
                          PfHeadlessSetInput(noKeys, 0);
                          if (FuncState == 100) played = true;
                          if (!played || (FuncState != 100 && FuncState != 200 && FuncState != 201)) return false;
                          if (GameTime == BossRow(stage, difficulty).appearTime - 1) {
                            En[3].flag = 1;
                            En[3].hp = En[3].hpMax = 1e6;
                            En[3].fireAt = 1 << 30;
                            En[3].x = 300;
                            En[3].y = 200;
                            Shot[1].flag = 1;
                            Shot[1].enemy = 3;
                            Shot[1].bullets[7].flag = 2;
                            Shot[1].bullets[7].x = 250;
                            Shot[1].bullets[7].y = 300;
                          }
                          int items = 0, groupBullets = -1, enemies = -1;
                          for (const RecoveryItemRecord& r : RecoveryItem) items += r.flag != 0;
                          // The enemies' pools are read only around the boss's entry,
                          // where they are checked: they are large.
                          if (std::abs(GameTime - BossRow(stage, difficulty).appearTime) <= 1) {
                            groupBullets = enemies = 0;
                            for (const ShotRecord& g : Shot)
                              for (const Bullet& b : g.bullets) groupBullets += b.flag > 0;
                            for (const EnRecord& e : En) enemies += e.flag == 1;
                          }
                          seen.push_back({GameTime, FuncState, Boss.present, Boss.state, Boss.attack,
                                          Boss.transFrames, Boss.hidden, Boss.facing, Boss.BossDefeated, Boss.x,
                                          Boss.y, Boss.timeLeft, Boss.hp, BulletsFired, items, enemies,
                                          groupBullets, SeFlag[12] != 0 && SeFlag[13] != 0, SeFlag[16] != 0,
                                          Ch.itemWeight});
                          done = FuncState == 201;
                          return false;
                        },
                        {}});
    RunGame();
    PfHeadlessSetHooks({});
    return seen;
  }
};

TEST_P(BossStagePlay, EveryAttackRunsItsWholeTimeFromTheEntryToTheEnd) {
  const int stage = GetParam().stage, difficulty = GetParam().difficulty;
  // The counts live as long as the process: an earlier test of the same run may have
  // left lines of its own, so this play's are what it adds.
  const std::map<std::string, int> debugBefore = PfHeadlessDebugCounts();
  const std::vector<Seen> seen = Play(stage, difficulty);
  const BossEntry& row = BossRow(stage, difficulty);
  ASSERT_FALSE(seen.empty());
  ASSERT_EQ(seen.back().funcState, 201) << "the play never reached the result screen";
  EXPECT_EQ(PfHeadlessDebugCounts(), debugBefore) << "a debug line showed";

  // The boss comes at its time and clears the field: the stage's enemies and their
  // bullets, and the enemy and the bullet put there the frame before, are gone.
  size_t appear = 0;
  while (appear < seen.size() && seen[appear].present == 0) ++appear;
  ASSERT_LT(appear, seen.size());
  ASSERT_GT(appear, 0u);
  EXPECT_EQ(seen[appear].gameTime, row.appearTime);
  EXPECT_GE(seen[appear - 1].enemies, 1);
  EXPECT_GE(seen[appear - 1].groupBullets, 1);
  EXPECT_EQ(seen[appear].enemies, 0);
  EXPECT_EQ(seen[appear].groupBullets, 0);

  // The entry glide: from (320, -56) down to 1/60^2 short of (320, 100), facing 0.
  EXPECT_EQ(seen[appear].x, 320);
  EXPECT_EQ(seen[appear].y, -56);
  for (size_t f = appear + 1; f < appear + 60; ++f) {
    EXPECT_GT(seen[f].y, seen[f - 1].y);
    EXPECT_EQ(seen[f].facing, 0);
  }
  EXPECT_NEAR(seen[appear + 59].y, 100 - 156.0 / 3600, 1e-9);
  EXPECT_EQ(seen[appear + 60].y, seen[appear + 59].y);
  EXPECT_EQ(seen[appear + 60].facing, 1);

  // Each attack: a transition of 120 frames (180 when named), then its whole time down
  // to 0 frames left at full health, with bullets made in it.
  struct Attack {
    int frames = 0, fired = 0;
    double lastTimeLeft = -1, lastHp = -1;
  };
  std::vector<Attack> attacks;
  for (size_t f = 1; f < seen.size(); ++f) {
    const Seen& s = seen[f];
    if (s.present != 1 || s.state != 2 || s.attack < 0 || s.attack >= 50) continue;
    if (static_cast<int>(attacks.size()) <= s.attack) attacks.resize(s.attack + 1);
    Attack& a = attacks[s.attack];
    a.frames += 1;
    a.fired += s.fired - seen[f - 1].fired;
    a.lastTimeLeft = s.timeLeft;
    a.lastHp = s.hp;
  }
  ASSERT_EQ(attacks.size(), static_cast<size_t>(row.lastAttack + 1));
  std::string line = Name({GetParam(), 0}) + " bullets per attack:";
  size_t change = appear;
  int named = 0, barriers = 0;
  for (int k = 0; k <= row.lastAttack; ++k) {
    SCOPED_TRACE(testing::Message() << "attack " << k);
    const Attack& a = attacks[k];
    EXPECT_EQ(a.frames, row.attackTime[k]);
    EXPECT_EQ(a.lastTimeLeft, 0);
    EXPECT_EQ(a.lastHp, row.attackHp[k]);
    EXPECT_GT(a.fired, 0);
    line += " " + std::to_string(a.fired);

    const int trans = row.attackId[k] != 0 ? 180 : 120;
    ASSERT_LT(change + trans, seen.size());
    EXPECT_EQ(seen[change].attack, k);
    EXPECT_EQ(seen[change].transFrames, 1);
    EXPECT_EQ(seen[change + trans - 1].state, 1);
    EXPECT_EQ(seen[change + trans].state, 2);
    EXPECT_EQ(seen[change + trans].timeLeft, row.attackTime[k] - 1);
    if (row.attackId[k] != 0) {
      EXPECT_TRUE(seen[change + 89].namedSound);
    }
    const size_t end = change + trans + static_cast<size_t>(row.attackTime[k]);
    ASSERT_LT(end, seen.size());
    EXPECT_EQ(seen[end - 1].state, 2);
    EXPECT_EQ(seen[end].state, 1);
    EXPECT_EQ(seen[end].timeLeft, 0);
    change = end;
    named += row.attackId[k] != 0;
  }
  std::printf("%s\n", line.c_str());
  RecordProperty("bullets", line);

  // Stage 42's first attack fires N bullets a frame for the first 240 frames of each
  // 330: three whole cycles and 210 frames of a fourth. Its fourth fires a fan pair
  // every 4 frames, bank groups every 5 in phases 110..135, and fountains (Easy every
  // 5, Normal every 3 in phases 110..169) or bouncing fans (Hard, one of four every
  // frame of phases 0..59), over five whole cycles. Neither depends on anything random.
  if (stage == 42) {
    const int swing[3] = {3 * 930, 5 * 930, 7 * 930};
    const int bank[3] = {5 * (750 + 6 * 10 + 12 * 2), 5 * (750 + 6 * 20 + 20 * 2), 5 * (750 + 6 * 28 + 60 * 4)};
    EXPECT_EQ(attacks[0].fired, swing[difficulty]);
    EXPECT_EQ(attacks[3].fired, bank[difficulty]);
  }

  // A timed-out attack leaves no items; every attack end but the last sounds the
  // barrier, and each named attack its name, once.
  for (const Seen& s : seen) {
    barriers += s.barrierSound;
    named -= s.namedSound;
    EXPECT_EQ(s.items, 0);
    EXPECT_EQ(s.itemWeight, 0);
  }
  EXPECT_EQ(named, 0);
  EXPECT_EQ(barriers, row.lastAttack);

  // The end: hidden from frame 90 of the final transition, the play over 300 frames
  // after the last attack ended.
  EXPECT_EQ(seen[change].defeated, 1);
  EXPECT_EQ(seen[change + 88].hidden, 0);
  EXPECT_EQ(seen[change + 89].hidden, 1);
  ASSERT_LT(change + 300, seen.size());
  EXPECT_EQ(seen[change + 299].funcState, 100);
  EXPECT_EQ(seen[change + 300].funcState, 200);
}

INSTANTIATE_TEST_SUITE_P(BothStagesEveryDifficulty, BossStagePlay,
                         ::testing::Values(StagePlay{0, 0}, StagePlay{0, 1}, StagePlay{0, 2}, StagePlay{42, 0},
                                           StagePlay{42, 1}, StagePlay{42, 2}),
                         Name);

}  // namespace
