// The end of a play, whichever way it ended (quit key, death, the boss's last attack
// over): the result is computed and saved at once, the play field darkens and
// brightens back under the after-play menu, and leaving empties the play state.
#include "menu/result.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "core/game_state.h"
#include "core/input.h"
#include "core/save.h"
#include "core/sound.h"
#include "effect/effect.h"
#include "menu/cursor.h"
#include "platform/platform.h"
#include "meters/meters.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

uint32_t PlayTimeMs;
double ResultPercent;
int ResultRank;
int ClearFlags;

namespace {

constexpr int kRecords = 300;

// Grade 0 (best) for 100 percent or more, one grade per 10 percent below, 11 when
// there is nothing to rate.
void RatePlay() {
  const uint32_t score = static_cast<uint32_t>(Score);
  const uint32_t par = static_cast<uint32_t>(ParScore);
  if (score == 0 || par == 0) {
    ResultRank = 11;
    ResultPercent = 0;
    return;
  }
  ResultPercent = static_cast<double>(score) * 100 / par;
  // Held at 100 before it becomes an integer: far above par it would not fit.
  const int n = static_cast<int>(std::trunc(std::min(ResultPercent, 100.0)));
  ResultRank = 10 - n / 10;
}

int ComputeClearFlags() {
  if (Boss.BossDefeated == 0) return kClearLost;
  const bool clean = SpecialCount == 0 && TimesHit == 0 && SlowFrames == 0;
  int flags = 0;
  if (clean) flags = ShotHits == 0 ? 0xF80 : 0xB40;
  if (PracticeMode == 0) {
    if (SpecialCount == 0) flags |= kClearNoSpecial;
    if (TimesHit == 0) flags |= kClearNoHit;
    if (ShotHits == 0) flags |= kClearNoShotHit;
    if (SlowFrames == 0) flags |= kClearNoSlow;
    flags |= kClearNormal;
  } else {
    flags |= kClearPractice;
  }
  return flags;
}

// Totals over many plays stop at the largest value the record holds.
int32_t AddHeld(int32_t total, int32_t add) {
  const int64_t sum = static_cast<int64_t>(total) + add;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void RecordPlay() {
  const int64_t i = static_cast<int64_t>(Stage) * 3 + Difficulty;
  // The points of the frame that ended the play have not been through the meter step.
  HiScoreStep();
  ClearFlags = ComputeClearFlags();
  if (i < 0 || i >= kRecords) return;
  if (BestScore[i] < static_cast<uint32_t>(HiScore)) BestScore[i] = static_cast<uint32_t>(HiScore);
  ClearMarks[i] |= ClearFlags;
  ParRecord[i] = ParScore;
  HitTotal[i] = AddHeld(HitTotal[i], TimesHit);
  FiredTotal[i] = AddHeld(FiredTotal[i], BulletsFired);
}

void PlayEnded() {
  FadeOutBgm();
  SetScreenFade(162, 16, 478, 464, 255, 255, 255, 255, kPfBlendSubtract);
  MenuCursorRecord& c = MenuCursor[kCursorResult];
  c.cur = 0;
  c.prev = -1;
  c.frames = 0;
  PlayTimeMs = static_cast<uint32_t>(PfNowMs()) - static_cast<uint32_t>(PlayStartMs);
  RatePlay();
  RecordPlay();
  WriteSave();
}

void Darken() {
  ScreenFade.counter += 1;
  ScreenFade.r = ScreenFade.g = ScreenFade.b = ScreenFade.counter * 4 + 15;
}

void MoveResultCursor(int to) {
  MenuCursorRecord& c = MenuCursor[kCursorResult];
  c.prev = c.cur;
  c.cur = to;
  c.frames = 0;
  SeFlag[kSeSelect] = 1;
}

void AfterPlayMenu() {
  MenuCursorRecord& c = MenuCursor[kCursorResult];
  // The menu waits until the play field has brightened back.
  if (ScreenFade.active != 0) {
    if (ScreenFade.counter > 0) {
      ScreenFade.counter -= 1;
      ScreenFade.r = ScreenFade.g = ScreenFade.b = ScreenFade.counter * 4 + 5;
    } else {
      ScreenFade.active = 0;
    }
    c.frames += 1;
    return;
  }
  // Two entries that do not wrap: a held key is enough and moves once.
  if (MenuAction(kActionDown) > 0 && c.cur < 1) MoveResultCursor(1);
  if (MenuAction(kActionUp) > 0 && c.cur > 0) MoveResultCursor(0);
  if (MenuAction(kActionOk) == 1) {
    StateFrames = 0;
    SeFlag[kSeDecide] = 1;
    if (c.cur == 0) {
      BackPrev = BackNo;
      BackFade = 255;
      BackFadeStep = -5;
      BackNo = 1;
      FuncState = kSceneResultLeave;
    } else {
      // The same stage again, through the white-out.
      MenuCursor[kCursorTitle].frames = 0;
      SetScreenFade(0, 0, kPfScreenW, kPfScreenH, 255, 255, 255, 0, kPfBlendAdd);
      FadeOutBgm();
      FuncState = kSceneWhiteOut;
    }
  }
  c.frames += 1;
}

// The same play state the stage start clears, but the stage's background sets.
void EmptyPlayState() {
  ClearPlayCounters();
  Ch = ChRecord{};
  std::memset(En, 0, sizeof En);
  std::memset(EnOrder, 0, sizeof EnOrder);
  EnOrderRows = 0;
  std::memset(Shot, 0, sizeof Shot);
  std::memset(ChShot, 0, sizeof ChShot);
  ClearEffects();
  Boss = BossRecord{};
  std::memset(&BossShot, 0, sizeof BossShot);
  ClearLasers();
  ClearItems();
  ClearMarkers();
  ScreenFade = ScreenFadeRecord{};
}

}  // namespace

void ResultStep(int state) {
  switch (state) {
    case kScenePlayEnd: PlayEnded(); break;
    case kSceneDarkening: Darken(); break;
    case kSceneResult: AfterPlayMenu(); break;
    case kSceneResultLeave: EmptyPlayState(); break;
    default: break;
  }
}
