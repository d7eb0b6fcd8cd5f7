/*
 * Gives the screen-drawing functions empty bodies, so a call to one of them draws nothing and
 * changes no state.
 */
#include "render/screens.h"

void DrawTitleMenu() {}
void DrawHowTo() {}
void DrawStageSelect() {}
void DrawDifficultySelect() {}
void DrawPlaySettings() {}
void DrawRecords() {}
void DrawGallery() {}
void DrawWallpaperDialog() {}
void DrawMusicRoom() {}
void DrawOptions() {}
void DrawResult() {}
void DrawDriftingLights(int) {}
void DrawRecordPanel(int, int, int) {}
