#include "menu/result.h"

#include "effect/effect.h"

uint32_t PlayTimeMs;
double ResultPercent;
int ResultRank;
int ClearFlags;

void ResultStep(int state) {
  // Leaving a play: no effect or pending request carries over to the menus.
  if (state == 203) ClearEffects();
}
