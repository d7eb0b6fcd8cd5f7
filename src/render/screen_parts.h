// What the menu screens draw alike: the slide-in and pulse of a screen, the highlight
// of a cursor's entries, the grade labels and clear marks of a record.
#pragma once

#include <cstdint>

#include "core/angles.h"
#include "menu/cursor.h"

// The common quantities of a screen, from StateFrames.
struct ScreenPace {
  int a;        // min(StateFrames, 30): the slide-in and header fade
  double x0;    // left edge of the item column: -442 .. 48 over 30 frames
  int pulse;    // 0..48 over each 30 frames
  int header;   // additive parameter of the headers: a * 255 / 30
};
ScreenPace CurrentPace();

// min(frames, 8): how far a cursor's highlight has moved on.
int CursorT(const MenuCursorRecord& c);
// Additive parameter of entry k: bright and pulsing on cur, fading on prev.
int Highlight(const MenuCursorRecord& c, int k, int pulse);
// How far entry k of a column is pushed aside: 20 px on cur, easing back on prev.
double EntryShift(const MenuCursorRecord& c, int k, double reach = 20);

// Handle of cell n of a sheet of count cells; 0 (draws nothing) outside it, so a saved
// value can never reach past a sheet.
int Cell(const int* sheet, int count, int n);

void Additive(int param);
void Opaque();
// An image at a fractional top-left position, with transparency.
void Put(double x, double y, int image);

// The grade label of a record's clear marks at (x, y) and its four bonus labels at
// bonus[0..3] = (x, y) pairs; cells of the 120x17 label sheet.
void DrawGradeLabels(int32_t marks, int x, int y, const int bonus[8]);
// The clear-mark icons of a record with their corner at (x, y).
void DrawClearMarks(int32_t marks, double x, double y);
// A speed level 0..18 as its signed difference from 9, the way the board shows it.
void DrawSignedLevel(int level, double signX, double digitsX, double y, int alpha);

// A Shift-JIS content text (track titles and notes).
void ScreenText(int x, int y, uint32_t color, int font, const char* sjis);
