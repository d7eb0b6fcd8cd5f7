// Per-stage background sets.
#pragma once

// Handles of the stage background images, by stage background slot; 0 = none.
extern int StageBackHandle[100];

// One load and one draw function per stage number. The draw runs while the play
// field's surface is the draw target; stages without a set share a function that
// does nothing.
using StageBackFn = void (*)();
constexpr int kStageBackSets = 100;
extern StageBackFn StageBackLoad[kStageBackSets];
extern StageBackFn StageBackDraw[kStageBackSets];
