#include "stage/enemy.h"

EnRecord En[kEnCount];

void SpawnEnemies() {}
void UpdateEnemies() {}
