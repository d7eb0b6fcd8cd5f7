// World speed, the time-slow and kika gauges and the play meters.
#pragma once

#include <cstdint>

extern double GameSpeed;  // 1.0, or 0.5 during time-slow

// Bullets created in the current and the two previous 60-frame windows, and the
// value the score board shows.
struct BulletRateCounts {
  int32_t rateNow, ratePrev, ratePrev2;
};
extern BulletRateCounts RateCounts;
extern int32_t BulletRate;

// Every bullet, laser and curved-laser allocation counts here (and in BulletsFired).
void CountBulletCreated();

void MeterStep();
// Back to normal speed: rounds every half-frame counter of the world to whole frames.
void TimeSlowEnd();
