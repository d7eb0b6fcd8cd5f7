#include "meters/meters.h"

#include <cmath>

#include "core/assets.h"
#include "core/game_state.h"
#include "core/input.h"
#include "platform/platform.h"
#include "core/sound.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "core/effect_requests.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

int32_t SlowOverflow;

namespace {

constexpr double kGaugeMax = 100;
constexpr double kSlowDrain = 0.1;
constexpr double kSlowFillIdle = 0.01;
constexpr double kSlowFillBusy = 0.0011111111111111111;  // 1/900
constexpr double kSlowStartMin = 10;
constexpr int kKikaFrames = 150;
constexpr int kStandardLevel = 9;

// What the player saw, from the frame presented last (the frame in the making has
// only just been cleared), into the picture loaded from window_temp.png; a failed
// load leaves the failure value there, and the capture then does nothing.
void CapturePlayField() { PfCaptureLastFrameArea(162, 16, 478, 464, WindowTempImage); }

// Time-slow and the kika may start only while no boss is on the field or while it
// attacks: never during its entry or between attacks.
bool BossAllowsSpecials() { return Boss.present == 0 || Boss.state == 2; }

double RoundHalfFrames(double v) { return std::trunc(v + 0.5); }

void BulletRateStep() {
  // The play's first frame counts 1: the frame that entered the play drew it already,
  // and the windows have always been timed from that drawing.
  if (++RateCounts.frames % 60 != 59) return;
  BulletRate = (RateCounts.rateNow + RateCounts.ratePrev + RateCounts.ratePrev2) / 3;
  RateCounts.ratePrev2 = RateCounts.ratePrev;
  RateCounts.ratePrev = RateCounts.rateNow;
  RateCounts.rateNow = 0;
}

void SlowGaugeStep() {
  const bool dir = Action(kActionUp) != 0 || Action(kActionRight) != 0 ||
                   Action(kActionDown) != 0 || Action(kActionLeft) != 0;
  const bool busy = dir && Action(kActionShot) != 0;
  if (GameSpeed == 0.5) {
    ++SlowFrames;
    Ch.slowGauge -= kSlowDrain;
  } else {
    Ch.slowGauge += busy ? kSlowFillBusy : kSlowFillIdle;
  }
  if (Ch.slowGauge > kGaugeMax) {
    // A full gauge pays out instead: a point every 2 frames, every 6 while busy.
    Ch.slowGauge = kGaugeMax;
    SlowOverflow -= busy ? 3 : 9;
    if (SlowOverflow <= 0) {
      Score += 1;
      SlowOverflow += 18;
    }
  } else {
    SlowOverflow = 0;
    if (Ch.slowGauge < 0) Ch.slowGauge = 0;
  }
}

void TimeSlowStart() {
  if (Action(kActionTimeSlow) != 1 || GameSpeed != 1.0 || Ch.normalElapsed <= 60 ||
      Ch.slowGauge < kSlowStartMin || !BossAllowsSpecials())
    return;
  CapturePlayField();
  GameSpeed = 0.5;
  Ch.slowElapsed = 0;
  Ch.normalElapsed = 0;
  SeFlag[kSeSlowStart] = 1;
}

void KikaStep() {
  if (Ch.kikaGauge > kGaugeMax) Ch.kikaGauge = kGaugeMax;
  if (Ch.kikaLeft > 0) --Ch.kikaLeft;
  if (Action(kActionKika) != 1 || Ch.kikaLeft != 0 || Ch.kikaGauge < kGaugeMax ||
      !BossAllowsSpecials())
    return;
  Ch.kikaGauge = 0;
  ++SpecialCount;
  Ch.kikaX = Ch.x;
  Ch.kikaY = Ch.y;
  SeFlag[kSeKika] = 1;
  RequestKikaFlash();
  Ch.kikaLeft = kKikaFrames;
  Ch.counterShots = 0;
}

}  // namespace

void HiScoreStep() {
  // Only standard speed levels outside practice count for the record.
  if (static_cast<uint32_t>(Score) > static_cast<uint32_t>(HiScore) &&
      BulletSpeedLevel == kStandardLevel && FireSpeedLevel == kStandardLevel && PracticeMode == 0)
    HiScore = Score;
}

void ClearMeters() {
  RateCounts = BulletRateCounts{};
  BulletRate = 0;
  SlowOverflow = 0;
}

void MeterStep() {
  BulletRateStep();
  ChBookkeeping();
  if (GameSpeed == 0.5)
    ++Ch.slowElapsed;
  else
    ++Ch.normalElapsed;
  if (Boss.BossDefeated == 0) {
    SlowGaugeStep();
    TimeSlowStart();
    // The start above zeroed slowElapsed, so the same press cannot also end it.
    if ((Action(kActionTimeSlow) == 1 && GameSpeed == 0.5 && Ch.slowElapsed > 30) ||
        Ch.slowGauge <= 0)
      TimeSlowEnd();
    KikaStep();
  }
  ChInvincibleStep();
  HiScoreStep();
}

void TimeSlowEnd() {
  if (GameSpeed == 1.0) return;
  CapturePlayField();
  GameSpeed = 1.0;
  Ch.slowElapsed = 0;
  Ch.normalElapsed = 0;
  SeFlag[kSeSlowEnd] = 1;
  // Every world clock went up in halves; put them back on whole frames so the exact
  // comparisons of the spawn schedule, the firing ages and the boss timers meet again.
  for (ShotRecord& g : Shot) g.frames = RoundHalfFrames(g.frames);
  for (EnRecord& e : En) e.count = RoundHalfFrames(e.count);
  if (Boss.present != 0) RoundAttackClock();
  GameTime = RoundHalfFrames(GameTime);
}
