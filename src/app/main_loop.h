// The whole life of the program: start-up, one frame per iteration, shut-down.
#pragma once

// Returns 0 after a normal end, -1 when the save file is damaged, another instance
// is running or the platform cannot start.
int RunGame();

// For the headless runner: when the title menu would first be entered, go instead to
// the white-out of a play set up as the play-settings screen sets it. Values outside
// their ranges (stage 0..99, difficulty 0..2, practice 0..1, speeds 0..18) are
// brought to the nearest valid one.
void RequestDirectPlay(int stage, int difficulty, int practice, int bulletSpeed, int fireSpeed);

// The milliseconds the loading picture is held at least, from the start of its scene.
constexpr int kLoadingHoldMs = 2000;
// The least time between the end of the white-out and the start of play.
constexpr int kPlayHoldMs = 1000;

// One step of the screen fade of the white-out, the hold before play and the play
// (first in their frame).
void FadeStep();
