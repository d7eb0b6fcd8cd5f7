#include "boss/pattern_kit.h"

#include "effect/effect.h"

void SpellCircleAtBoss() { RequestSpellCircle(Boss.x, Boss.y, kSeSpellCircle); }
