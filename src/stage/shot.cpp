#include "stage/shot.h"

BulletKindRecord BulletKind[kBulletKindCount];
ShotRecord Shot[kShotCount];

void FillBulletKinds() {}
void UpdateShotRecords() {}
