// Drawing of the effect pool.
#include "effect/effect.h"

void DrawEffects() {}
