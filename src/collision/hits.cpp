#include "collision/hits.h"

void ShotsVsTargets() {}
void KikaSweep() {}
void BulletsVsPlayer() {}
void CollectItems() {}
