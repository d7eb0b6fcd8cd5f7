// Key bindings and the held-frame counts of the twelve actions.
#pragma once

#include <cstdint>

// The twelve actions, numbered as the entries of a key.txt or pad.txt line.
enum ActionId : int {
  kActionQuit = 0,  // pause in play, back out of the menus and the replays
  kActionUp = 1,
  kActionRight = 2,
  kActionDown = 3,
  kActionLeft = 4,
  kActionOk = 5,
  kActionCancel = 6,
  kActionFocus = 7,  // slow, precise movement while held
  kActionShot = 8,
  kActionKika = 9,
  kActionTimeSlow = 10,
  kActionScreenshot = 11,
};
constexpr int kActionCount = 12;

extern uint32_t KeyCount[256];
extern uint32_t PadCount[16];
// As read from key.txt / pad.txt: a code outside 0..255 (keys) or 0..15 (pad bits)
// is kept, and simply never counts as held.
extern int32_t KeyConf[kActionCount];
extern int32_t PadConf[kActionCount];

// The bindings files, in the settings folder (PfConfigDir).
constexpr const char* kKeyFileName = "key.txt";
constexpr const char* kPadFileName = "pad.txt";
// The lines written when key.txt or pad.txt is missing (no line end).
extern const char kDefaultKeyLine[];
extern const char kDefaultPadLine[];

// Names of the key codes ("ESC", "Z", "↑", ...), "" where a code has none.
extern const char KeyName[256][16];
// The code of a key name, -1 when no code has that name. Plain-letter names match
// without regard to case, and the seven keys shown with other names also answer to
// their plain names (ESCAPE, LSHIFT, RSHIFT, UP, LEFT, RIGHT, DOWN), so input
// scripts can be written in ASCII.
int KeyCodeFromName(const char* name);

// key.txt, then pad.txt. A missing or empty file gives the defaults and is written
// anew; one that cannot be read, is not a regular file, or does not begin with a
// code gives the defaults and is left alone (a line on stderr says which). A leading
// UTF-8 byte-order mark is passed over.
void ReadKeyConfig();
// Parses up to twelve comma-separated integers into conf the way
// sscanf("%d,%d,...") does; entries after the first mismatch keep their values.
// Returns the number of entries parsed.
int ParseConfigLine(const char* text, int32_t conf[kActionCount]);
// Bindings given directly, as if read from the files (tests, tools).
void SetBindings(const int32_t keys[kActionCount], const int32_t pads[kActionCount]);
void SampleInput();     // keyboard, then pad
// Frames the action has been held (1 on the first frame), 0 when not held or before
// the bindings have been read.
uint32_t Action(int action);
// While set, Action() answers these values instead of the held-frame counts (a
// replay being watched plays its own actions); nullptr gives the counts back.
void SetActionOverride(const uint32_t values[kActionCount]);
// An action's value as the menus read it: Action's, except that kActionOk also
// answers to the pad's Start button (kPfPadStartBit), which no binding holds by
// default, so Start goes on from a menu the way a player expects.
uint32_t MenuAction(int action);
// Menu cursor repeat: at once, then from 15 frames every `every` frames (5; title 8).
bool MenuRepeat(uint32_t value, uint32_t every = 5);
// Held-frame counters and bindings back to zero, bindings unread (the state before
// start-up).
void ResetInput();
