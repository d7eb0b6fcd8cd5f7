// Composition of every frame: wallpaper, play field, board, menu screens, fades and
// the counters drawn over everything.
#pragma once

extern int SceneFrames;     // frames drawn since FuncState last changed
extern int LastFuncState;

void DrawFrame();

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
