// Curved lasers that leave the boss: the start they share, and the one on a bowed
// path that ends where the player is.
#pragma once

#include "boss/laser.h"

// A claimed curved laser made live with its head and its whole trail at the boss, and
// its sound asked for; mode 0 flies free, 1 follows the path the caller then sets.
void StartCurvedLaserAtBoss(CurvedLaserRecord& c, int mode, int colour);

// sigma spreads the bow to either side, kappa weighs it at the boss's end. Returns the
// index of the laser, or -1 when the pool is full (then nothing is drawn at random).
int CurvedShotAtPlayer(int colour, int grace, double sigma, double kappa);
