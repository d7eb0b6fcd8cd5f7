#include "effect/effect.h"

void EffectStep() {}
void DrawEffects() {}
