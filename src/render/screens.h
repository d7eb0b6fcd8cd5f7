// The out-of-game screens drawn over the wallpaper. The frame drawing calls the one
// that belongs to the current FuncState; the screens' cursors and data live with the
// menus.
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
void DrawDriftingLights(int masterAlpha);
void DrawRecordPanel(int blendParam, int stage, int difficulty);
