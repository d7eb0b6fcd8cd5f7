// World speed, the time-slow and kika gauges and the play meters.
#pragma once

#include <cstdint>

extern double GameSpeed;  // 1.0, or 0.5 during time-slow

// Bullets created in the current and the two previous 60-frame windows, and the
// value the score board shows. frames counts the play frames of the stage, this one
// included; a window closes on its frames 59, 119, 179, ...
struct BulletRateCounts {
  int32_t rateNow, ratePrev, ratePrev2;
  int32_t frames;
};
extern BulletRateCounts RateCounts;
extern int32_t BulletRate;

// Counts down while the time-slow gauge sits at its cap; each time it runs out the
// score gains a point. 0 whenever the gauge is below the cap.
extern int32_t SlowOverflow;

// Every bullet, laser and curved-laser allocation counts here (and in BulletsFired).
void CountBulletCreated();

// Clears the bullet-rate counts, BulletRate and the overflow counter.
void ClearMeters();

// First of the play updates: player bookkeeping, both gauges, time-slow start and
// end, the kika trigger, the bullet-rate meter and the high score.
void MeterStep();
// HiScore follows Score under the standard settings outside practice. The end of a
// play applies it once more, so the points of its last frame reach the record.
void HiScoreStep();
// Back to normal speed: rounds every half-frame counter of the world to whole frames.
// Does nothing at normal speed, so any code may call it.
void TimeSlowEnd();
