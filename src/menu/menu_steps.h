// The steps of the single screens and what they share; the menu files and the scene
// table (app/scenes.cpp) use it.
#pragma once

#include "core/input.h"
#include "core/sound.h"
#include "menu/cursor.h"

// The held direction moves a cursor this frame (at once, then from 15 frames every
// 5; the title menu every 8).
bool Moves(int action, unsigned every = 5);
// OK or cancel pressed this frame (the first held frame only).
bool Pressed(int action);

// prev = the old entry, frames restart, and the select sound.
void MoveCursor(MenuCursorRecord& c, int to);
// cur and prev set, frames restart; no sound.
void ResetCursor(MenuCursorRecord& c, int cur);
void Sound(int index);

void BackToTitle();
void ChangeBackground(int back, int step);

// State of the track that plays now (4, released, when BgmNo names no record).
int CurrentBgmState();

void TitleStep();
void StageSelectStep();
void DifficultyStep();
void PlaySettingsStep();
void HowToStep();
void RecordsStep();
void GalleryStep();
void ViewerStep();
void DialogStep();
void MusicRoomStep();
void OptionsStep();
