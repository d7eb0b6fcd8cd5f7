#include "boss/boss.h"

void BossStep() {}
