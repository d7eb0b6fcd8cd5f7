#include "boss/boss.h"

BossRecord Boss;

void BossStep() {}
