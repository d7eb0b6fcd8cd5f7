// The whole life of the program: start-up, one frame per iteration, shut-down.
#pragma once

// Returns 0 after a normal end, -1 when the save file is damaged or the platform
// cannot start.
int RunGame();

// For the headless runner: when the title menu would first be entered, go instead to
// the white-out of a play set up as the play-settings screen sets it.
void RequestDirectPlay(int stage, int difficulty, int practice, int bulletSpeed, int fireSpeed);
