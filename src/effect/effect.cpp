#include "effect/effect.h"

void EffectStep() {}
