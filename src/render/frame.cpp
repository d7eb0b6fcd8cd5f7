#include "render/frame.h"

void DrawFrame() {}
