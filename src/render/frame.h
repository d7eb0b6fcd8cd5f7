// Composition of every frame: wallpaper, play field, board, menu screens, fades and
// the counters drawn over everything.
#pragma once

extern int SceneFrames;     // frames drawn since FuncState last changed
extern int LastFuncState;

// A drawn frame is these three, in this order. StepFrame advances what the picture is
// made from (the scene counters, StateFrames, the wallpaper cross-fade, the
// background's motion, the enemies' facing, the title's lights, the menu fade-in);
// DrawFrame only draws, so it may run again for the same frame; CountDrawnFrame
// counts the frame as shown (the bars' shimmer, the notices' time left, how long each
// picture on demand has gone undrawn).
void StepFrame();
void DrawFrame();
void CountDrawnFrame();

// The layers DrawFrame puts together, in its order.
void DrawBackground();      // the wallpaper and, in play, the field backdrop
void DrawWallpaper();
void DrawTimeSlowOverlay();
void DrawEmblem();
void DrawScreenFade();

// The wallpaper handle and brightness multiplier of a screen (0..4), from the saved
// settings: no picture for a wallpaper number outside 0..49 or a screen outside the
// table, and the brightness kept to 0..100 percent.
int WallpaperOf(int screen);
int BrightnessOf(int screen);
