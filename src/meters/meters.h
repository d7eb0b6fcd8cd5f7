// The player's two specials, time-slow and kika: their gauges, their start and end,
// and the bullet-rate meter. They read the boss and put every pool's clock back on
// whole frames, so they sit above the boss, and below the hits that end a time-slow.
#pragma once

#include <cstdint>

#include "core/play_state.h"

// Counts down while the time-slow gauge sits at its cap; each time it runs out the
// score gains a point. 0 whenever the gauge is below the cap.
extern int32_t SlowOverflow;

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
