// The one pi of the game. Angles are in radians, y down, 0 along +x.
#pragma once

// The double nearest to pi: every angle the play computes starts from this value.
constexpr double kPi = 3.14159265358979323846;
