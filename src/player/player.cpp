#include "player/player.h"

ChRecord Ch;
ChShotRecord ChShot[kChShotCount];

void ChStageStart() {}
void ChMove() {}
void ChShotStep() {}
