#include "menu/tables.h"

StageInfoRecord StageInfo[kStageCount];

void BuildTables() {}
