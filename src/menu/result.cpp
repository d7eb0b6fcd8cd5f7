#include "menu/result.h"

uint32_t PlayTimeMs;
double ResultPercent;
int ResultRank;
int ClearFlags;

void ResultStep(int) {}
