/*
 * Requests a spell circle at the boss's position when called, passing kSeSpellCircle along.
 */
#include "boss/pattern_kit.h"

#include "core/effect_requests.h"

void SpellCircleAtBoss() { RequestSpellCircle(Boss.x, Boss.y, kSeSpellCircle); }
