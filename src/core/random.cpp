/*
 * Maps one draw linearly around zero: 7500 with r 2 gives 1.
 */
#include "core/random.h"

#include "platform/platform.h"

double RandSpread(double r) { return PfRand(10000) * 2 * r / 10000 - r; }
