/*
 * Holds the input tables; name lookup gives -1 and Action gives 0 for every argument.
 */
#include "app/input.h"

uint32_t KeyCount[256];
uint32_t PadCount[16];
int32_t KeyConf[12];
int32_t PadConf[12];

const char KeyName[256][16] = {};
int KeyCodeFromName(const char*) { return -1; }

void ReadKeyConfig() {}
void SampleInput() {}
uint32_t Action(int) { return 0; }
// With every at 5, true at 1, 15, 20, 25.
bool MenuRepeat(uint32_t value, uint32_t every) { return value == 1 || (value > 14 && every && value % every == 0); }
