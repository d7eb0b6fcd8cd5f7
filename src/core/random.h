// Random helpers shared by the subsystems. Every draw goes through PfRand, so a
// play's sequence of numbers belongs to its replay.
#pragma once

// A value in [-r, r) from one draw, in steps of r / 5000.
double RandSpread(double r);
