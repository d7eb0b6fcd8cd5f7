// The play: its start, which puts every subsystem back to its starting state, and
// its frame, the one place that says which subsystem steps when. It sits above the
// subsystems so that none of them has to reach the others to start or step a play.
#pragma once

#include <cstdint>

void StartStage();
// The seed the current play was started with (from the clock at its stage start).
extern uint32_t PlaySeed;
// The next stage start seeds with this instead of the clock, once (a replay).
void SeedNextStage(uint32_t seed);
void LoadStageScript(int stage);

// The par score of `rows` complete script rows against the boss row of
// (PlayStage, Difficulty).
int ComputeParScore(int rows);

// One frame of play (scene 100): the replay, the clocks, the meters, the player, the
// enemies, the boss, the hits, the effects, then the drawing and the music.
void PlayFrame();
