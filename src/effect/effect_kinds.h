// Helpers shared by the effect files.
#pragma once

constexpr double kEffectPi = 3.14159265358979323846;

// A cell number clamped into a sheet of `cells` cells: a colour from a stage script
// or a boss with more attacks than the sheet has cells still shows a picture.
int ClampCell(int cell, int cells);
