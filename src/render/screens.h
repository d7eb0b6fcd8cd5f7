// The out-of-game screens drawn over the wallpaper. The scene table (app/scenes.cpp)
// names the one that belongs to each scene; the screens' cursors and data live with
// the menus.
#pragma once

void DrawTitleMenu();         // 10 and 30..39
void DrawHowTo();             // 30..39
void DrawStageSelect();       // 20
void DrawDifficultySelect();  // 21, 22
void DrawPlaySettings();      // 22
void DrawRecords();           // 50
void DrawGallery();           // 51
void DrawWallpaperDialog();   // 53
void DrawMusicRoom();         // 60
void DrawOptions();           // 70
void DrawResult();            // 202
// The title's lights at a strength (nothing below 1); drawing does not move them.
void DrawDriftingLights(int masterAlpha);
// One frame of the lights' drift (a frame that shows them moves them once).
void MoveDriftingLights();
// Their strength rising over the title and the how-to pages, and fading with the
// title's wallpaper on the other menus, from StateFrames.
int LightsRisingAlpha();
int LightsFadingAlpha();
void DrawRecordPanel(int blendParam, int stage, int difficulty);
