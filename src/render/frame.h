// Composition of every frame.
#pragma once

extern int SceneFrames;     // frames drawn since FuncState last changed
extern int LastFuncState;

void DrawFrame();
