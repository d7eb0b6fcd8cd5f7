// Composition of every frame.
#pragma once

void DrawFrame();
