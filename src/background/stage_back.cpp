#include "background/stage_back.h"

int StageBackHandle[100];
