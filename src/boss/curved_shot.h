// A curved laser that leaves the boss on a bowed path and ends where the player is.
#pragma once

// sigma spreads the bow to either side, kappa weighs it at the boss's end. Returns the
// index of the laser, or -1 when the pool is full (then nothing is drawn at random).
int CurvedShotAtPlayer(int colour, int grace, double sigma, double kappa);
