// Play-wide state that every subsystem of the play reads or counts into: the world
// speed and the bullet counts. They sit below the subsystems so that the stage, the
// boss and the meters can all reach them without reaching each other.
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

// Every bullet, laser and curved-laser allocation counts here (and in BulletsFired).
void CountBulletCreated();
