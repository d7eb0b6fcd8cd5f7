// Helpers shared by the effect files.
#pragma once

#include "core/angles.h"

// A cell number clamped into a sheet of `cells` cells: a boss with more attacks than
// the barrier sheet has cells still shows a picture.
int ClampCell(int cell, int cells);

// The picture of cell `colour` of a 13-cell sheet coloured by an enemy or a bullet,
// or kPfFail for a colour outside the sheet: the effect is made and lives as usual
// (its slot, its random draws, its frames) but has nothing to show.
int ColourCell(const int* sheet, int colour);
