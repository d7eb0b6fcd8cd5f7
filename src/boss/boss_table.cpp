#include "boss/boss_table.h"

void FillBossTable() {}
