// Key bindings and the held-frame counts of the twelve actions.
#pragma once

#include <cstdint>

extern uint32_t KeyCount[256];
extern uint32_t PadCount[16];
extern int32_t KeyConf[12];
extern int32_t PadConf[12];

// Names of the key codes ("ESC", "Z", "↑", ...), "" where a code has none.
extern const char KeyName[256][16];
// The code of a key name, -1 when no code has that name.
int KeyCodeFromName(const char* name);

void ReadKeyConfig();   // key.txt, then pad.txt
void SampleInput();     // keyboard, then pad
// Frames the action has been held (1 on the first frame), 0 when not held.
uint32_t Action(int action);
// Menu cursor repeat: at once, then from 15 frames every `every` frames (5; title 8).
bool MenuRepeat(uint32_t value, uint32_t every = 5);
