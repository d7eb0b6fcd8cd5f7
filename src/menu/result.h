// The end of a play: the result computed and saved, the play field darkening, the
// after-play menu, and the play state emptied on the way back to the stage select.
#pragma once

#include <cstdint>

// Set when a play ends, shown by the result screen.
extern uint32_t PlayTimeMs;   // from the start of play to its end
extern double ResultPercent;  // Score * 100 / ParScore, 0 when either is 0
extern int ResultRank;        // 0 (best) .. 10, or 11 without a percentage
extern int ClearFlags;        // kClear* bits below

// Bits of ClearFlags (also kept per stage and difficulty in ClearMarks).
constexpr int kClearLost = 0x1;          // the boss was not beaten; no other bit then
constexpr int kClearPractice = 0x2;      // beaten in practice
constexpr int kClearNormal = 0x4;        // beaten outside practice
constexpr int kClearPerfectShot = 0x40;  // no special, never hit, no time-slow, with shot hits
constexpr int kClearPerfect = 0x80;      // the same without a single shot hit
constexpr int kClearNoSpecial = 0x100;
constexpr int kClearNoHit = 0x200;
constexpr int kClearNoShotHit = 0x400;
constexpr int kClearNoSlow = 0x800;

// The work of the scene states 200 (the play has ended), 201 (darkening), 202 (the
// after-play menu) and 203 (back to the stage select); any other state does nothing.
void ResultStep(int state);
