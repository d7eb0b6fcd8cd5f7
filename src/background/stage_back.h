// Per-stage background sets: a flat backdrop, the 3D planes, and an overlay that
// takes over the field when the boss's last attack begins.
#pragma once

constexpr int kStageBackSets = 100;
constexpr int kBackImages = 60;

// Every image a set loads, in loading order, so the end of the play can release
// them all; 0 = none.
extern int StageBackHandle[100];

// The backdrop drawn at the field's corner before the set's draw; 0 = none (black).
extern int Backdrop;
// The set's 2D overlay pictures.
extern int BackImages[kBackImages];

// The overlay: on from 90 frames into the boss's last transition until it has faded
// out after the boss is beaten. OverlayFade is its current strength.
extern int OverlayOn;
extern int OverlayFrames;
extern int OverlayFade;

// One load, one step and one draw function per stage number. The step runs once per
// drawn play frame, before the draw; the draw only draws, while the play field's
// surface is the draw target. Stages without a set share a function that does
// nothing.
using StageBackFn = void (*)();
extern StageBackFn StageBackLoad[kStageBackSets];
extern StageBackFn StageBackStep[kStageBackSets];
extern StageBackFn StageBackDraw[kStageBackSets];

// Stage start: releases what the last set left loaded, empties the backdrop, the
// overlay pictures, the planes and the overlay state, then runs the load of `stage`
// (nothing for a number outside the table).
void LoadStageBack(int stage);

// The overlay of a set: StepOverlay steps its state from the boss (rate: strength
// gained or lost per frame; cap: full strength); DrawOverlay calls `draw` (which reads
// OverlayFade and OverlayFrames) while it is on.
void StepOverlay(int rate, int cap);
void DrawOverlay(void (*draw)());

// Loads an image into the next free entry of StageBackHandle and returns it.
int LoadBackImage(const char* path, bool plane);

// The two sets (back_sets.cpp).
void LoadSet0();
void StepSet0();
void DrawSet0();
void LoadSet42();
void StepSet42();
void DrawSet42();
