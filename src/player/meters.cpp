/*
 * Defines the shared world speed, which starts at 1.0, normal.
 */
#include "player/meters.h"

double GameSpeed = 1.0;

void MeterStep() {}
void TimeSlowEnd() {}
