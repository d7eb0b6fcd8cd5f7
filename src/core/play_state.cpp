/*
 * One call raises both the current window's bullet count and BulletsFired.
 */
#include "core/play_state.h"

#include "core/game_state.h"

double GameSpeed = 1.0;
BulletRateCounts RateCounts;
int32_t BulletRate;

void CountBulletCreated() {
  ++RateCounts.rateNow;
  ++BulletsFired;
}
