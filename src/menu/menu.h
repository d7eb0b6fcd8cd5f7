// Menu logic of the out-of-game screens: which input moves what, what each choice
// sets, the sounds and where each screen leads.
#pragma once

// Once per frame in the menu states, before the frame drawing. Ignores input while
// StateFrames is 14 or less, so a screen entered afresh takes none for 15 frames.
void MenuStep();

// EntryWindowMode, the display mode the options screen compares with on leaving, is
// kept with the saved settings (core/save.h): loading a save sets it too.
