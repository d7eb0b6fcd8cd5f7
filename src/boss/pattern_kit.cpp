#include "boss/pattern_kit.h"

void SpellCircleAtBoss() {}
