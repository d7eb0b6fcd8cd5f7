// Stage start and the stage script.
#pragma once

extern double LevelFactor[19];

void StartStage();
void LoadStageScript(int stage);
