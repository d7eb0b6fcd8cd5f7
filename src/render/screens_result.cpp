// The after-play result screen, over the board and the veiled play field.
#include "render/screens.h"

void DrawResult() {}
