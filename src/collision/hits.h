// What follows a hit, a graze or a pick-up.
#pragma once

void ShotsVsTargets();
void KikaSweep();
void BulletsVsPlayer();
void CollectItems();
