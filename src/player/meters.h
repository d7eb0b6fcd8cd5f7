// World speed, the time-slow and kika gauges and the play meters.
#pragma once

extern double GameSpeed;  // 1.0, or 0.5 during time-slow

void MeterStep();
// Back to normal speed: rounds every half-frame counter of the world to whole frames.
void TimeSlowEnd();
