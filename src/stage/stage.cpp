#include "stage/stage.h"

double LevelFactor[19];

void StartStage() {}
void LoadStageScript(int) {}
