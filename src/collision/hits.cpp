#include "collision/hits.h"

int BarEnemy;
int BarHidden;

void ShotsVsTargets() {}
void KikaSweep() {}
void BulletsVsPlayer() {}
void CollectItems() {}
