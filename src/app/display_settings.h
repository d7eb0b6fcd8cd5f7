// How the picture reaches the screen, as the player sets it: orvelle.ini in the
// settings folder, overridden for one run by the command line; and the full-screen
// key. The game's own display mode (WindowMode, the options screen) stays in save.dat.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

struct DisplaySettings {
  PfDisplayOptions options;  // filter, v-sync, scale, the window's last size and place
  int borderless = 0;        // 1: the undecorated window of the picture's own size
  int windowMode = -1;       // for this run only: 1 windowed, 0 full screen, -1 as saved
};

// orvelle.ini's text read into settings (on top of the defaults). Every line that
// cannot be used adds a message naming the key and the value; that key keeps its
// default and the rest of the file still counts.
DisplaySettings ParseDisplaySettings(const std::string& text, std::vector<std::string>* messages);

// One setting by its name in orvelle.ini ("filter", "vsync", "scale", "borderless",
// "window_width", ...). False when the key is unknown or the value is not one it
// takes: the setting is left as it was and whyNot says so ("is not pixel, sharp or
// smooth; using sharp"), for a message that names the key and the value.
bool SetDisplaySetting(DisplaySettings* s, const std::string& key, const std::string& value,
                       std::string* whyNot);

// The display options of the command line over the file's settings, for this run:
// the display mode (0 full screen, 1 windowed, else as saved) and settings by their
// orvelle.ini names ("--filter blurry" is {"filter", "blurry"}). Each bad value adds
// a message naming the option and the value and leaves that setting as it was.
void ApplyDisplayOptions(int windowMode, const std::vector<std::pair<std::string, std::string>>& given,
                         DisplaySettings* s, std::vector<std::string>* messages);

// The file's text with the window's size and place put in: the lines of those keys are
// rewritten, every other line (comments, the other keys, even bad values) kept; a new
// file gets every key with its default and a word on each.
std::string WithWindowPlacement(const std::string& text, int x, int y, int w, int h);

// The settings of this run (defaults until LoadDisplaySettings).
DisplaySettings& CurrentDisplaySettings();
// Reads orvelle.ini from the settings folder (a missing file is the defaults), with a
// message for each line it cannot use.
void LoadDisplaySettings(std::vector<std::string>* messages);

// What RunGame does with the settings: the window's style and the present options
// before the platform starts; the one-run display mode after the save file is read;
// Alt+Enter / F11 in every frame; the window's place saved at the end, and a one-run
// display mode the player did not change left out of the save file.
void ApplyDisplaySettings();
void ApplyRunDisplayMode();
void ToggleDisplayModeWhenAsked();
void EndDisplaySettings();
