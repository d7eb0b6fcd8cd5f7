#include "player/player.h"

ChRecord Ch;
ChShotRecord ChShot[kChShotCount];

void ChMove() {}
void ChShotStep() {}
