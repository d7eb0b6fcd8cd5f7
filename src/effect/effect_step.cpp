// The effect step: pending requests into effects, then every live effect's rule.
#include "effect/effect.h"

void EffectStep() {}
