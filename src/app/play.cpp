// The play's start and its frame: every pool and counter of the play back to its
// starting state, the stage's images, its script and the par score; then each
// frame's steps in their order.
#include "app/play.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/main_loop.h"
#include "app/replay.h"
#include "app/scene_steps.h"
#include "background/stage_back.h"
#include "boss/boss.h"
#include "boss/boss_table.h"
#include "collision/hits.h"
#include "core/game_state.h"
#include "core/play_state.h"
#include "core/save.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "menu/tables.h"
#include "platform/platform.h"
#include "player/player.h"
#include "render/frame.h"
#include "meters/meters.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

uint32_t PlaySeed;

namespace {

uint32_t NextSeed;
bool NextSeedSet = false;

// Item pick-up runs only in the window after a boss attack, while the boss's
// transFrames lies in 41..119.
bool BossItemWindowOpen() { return Boss.transFrames >= 41 && Boss.transFrames <= 119; }

void ReleaseStageImages() {
  for (int& h : BannerHandle) {
    if (h > 0) PfReleaseHandle(h);
    h = 0;
  }
  // The boss sheet is loaded anew for every stage too; releasing it keeps a long
  // session of retries from piling up images.
  for (int& h : BossSheetHandle) {
    if (h > 0) PfReleaseHandle(h);
    h = 0;
  }
  if (StageTitleHandle > 0) PfReleaseHandle(StageTitleHandle);
  StageTitleHandle = 0;
}

void LoadStageImages(int stage) {
  char path[64];
  int cells = BossRow(PlayStage, Difficulty).bannerCells;
  // Banner cells past the handle table have nowhere to go and are not loaded.
  if (cells > kBannerSlots) cells = kBannerSlots;
  if (cells > 0) {
    std::snprintf(path, sizeof path, "dat/img/danmaku%03d.png", stage);
    PfLoadImageCells(path, cells, 1, cells, 319, 49, BannerHandle);
  }
  std::snprintf(path, sizeof path, "dat/img/boss%03d.png", stage);
  PfLoadImageCells(path, 3, 3, 1, 64, 64, BossSheetHandle);
  std::snprintf(path, sizeof path, "dat/img/stagetitle%03d.png", stage);
  StageTitleHandle = PfLoadImage(path);
}

}  // namespace

int ComputeParScore(int rows) {
  if (rows < 0) rows = 0;
  if (rows > kEnOrderCount) rows = kEnOrderCount;
  double h = 0;
  for (int r = 0; r < rows; ++r) h += EnOrder[r].hp;
  double e = std::trunc(3 * h / 0.9);

  const BossEntry& boss = BossRow(PlayStage, Difficulty);
  double b = 0;
  // A stage without a boss has no attacks to count, though its empty row reads as
  // one attack of no health and no time.
  if (boss.appearTime != 0) {
    int last = boss.lastAttack < kBossAttacks ? boss.lastAttack : kBossAttacks - 1;
    double hpSum = 0, s3 = 0;
    for (int k = 0; k <= last; ++k) {
      hpSum += boss.attackHp[k];
      s3 += boss.attackId[k] > 0 ? boss.attackTime[k] + 60 : boss.attackTime[k] + 40;
    }
    double s2 = hpSum / 0.9;
    b = std::trunc(s2) + std::trunc(3 * (s3 - s2));
    double v = boss.appearTime * 0.0033333333333333335 + 50 + s2 * 0.0033333333333333335 +
               (s3 - s2) * 0.01;
    if (v > 100) b += std::trunc((v - 100) / 0.02);
  }
  // A script of huge hit points would overflow the score word: it is held at the
  // largest value it can show.
  double par = e + b + 12000;
  if (par > 2147483647.0) par = 2147483647.0;
  if (par < -2147483648.0) par = -2147483648.0;
  return static_cast<int>(par);
}

void LoadStageScript(int stage) {
  std::memset(EnOrder, 0, sizeof EnOrder);
  EnOrderRows = 0;
  ParScore = 0;
  ReleaseStageImages();
  LoadStageImages(stage);

  char path[64];
  StageScriptPath(stage, Difficulty, path, sizeof path);
  int handle = PfOpenContent(path);
  if (handle == 0) {
    PfDebugPrint("read error\n");
    return;
  }
  EnOrderRows = ParseStageScript(handle);
  ParScore = ComputeParScore(EnOrderRows);
}

void StartStage() {
  ClearPlayCounters();
  RateCounts = BulletRateCounts{};
  BulletRate = 0;
  std::memset(En, 0, sizeof En);
  std::memset(EnOrder, 0, sizeof EnOrder);
  EnOrderRows = 0;
  std::memset(Shot, 0, sizeof Shot);
  Boss = BossRecord{};
  ClearBossPools();
  ClearEffects();
  RequestStageTitle();
  BarEnemy = 0;
  BarHidden = 1;

  LoadStageBack(Stage);
  // Decoded now, inside the stage's loading, so the first frame of play never waits on
  // it; the menus' wallpapers go once play has not drawn them for a moment.
  WallpaperOf(2);

  GameTime = 1.0;
  ChStageStart();
  ClearMeters();

  // The stage's music starts with the next music step.
  if (Stage >= 0 && Stage < kStageCount && StageInfo[Stage].bgm >= 0 &&
      StageInfo[Stage].bgm < kBgmCount) {
    BgmNo = StageInfo[Stage].bgm;
    Bgm[BgmNo].state = 0;
  }
  BgmLevel = BgmVolume * 255.0 / 100;

  PlayStage = Stage;
  FillLevelFactor();
  PlaySeed = NextSeedSet ? NextSeed : static_cast<uint32_t>(PfNowMs());
  NextSeedSet = false;
  PfSeedRand(PlaySeed);
}

void SeedNextStage(uint32_t seed) {
  NextSeed = seed;
  NextSeedSet = true;
}

void PlayFrame() {
  ReplayPlayFrame();
  GameTime += GameSpeed;
  FadeStep();
  MeterStep();
  ChMove();
  // Once the stage is cleared the player's shots fly on but no new ones start, and
  // the script's enemies stop coming while the boss is on the field.
  ChShotStep(Boss.BossDefeated == 0);
  if (Boss.present == 0) SpawnEnemies();
  UpdateEnemies();
  UpdateShotGroups();
  BossStep();
  ShotsVsTargets();
  KikaSweepAndBulletsVsPlayer();
  if (BossItemWindowOpen()) CollectItems();
  if (EffectStep()) Score += StageClearBonus();
  DrawAndMusic();
}
