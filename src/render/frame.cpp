#include "render/frame.h"

int SceneFrames;
int LastFuncState;

void DrawFrame() {}
