// The game's command line: a table of options, one row each, and what they asked for.
#pragma once

#include <string>
#include <utility>
#include <vector>

// What the command line asked for. A new option adds its field here and its row to
// the table in command_line.cpp.
struct CommandLine {
  bool help = false;
  bool version = false;
  // The display for this run, over orvelle.ini (docs/display.md): the display mode
  // (1 windowed, 0 full screen, -1 as saved) and each display setting given, by its
  // orvelle.ini name, with its value as typed. A display value is checked where it is
  // used: a bad one is told there and the game starts all the same.
  int windowMode = -1;
  std::vector<std::pair<std::string, std::string>> display;
  std::string replay;  // --replay FILE: watch this replay instead of playing
};

// Reads argv[1..argc-1] into out. Returns "" when every argument was understood, else
// a one-line reason (an unknown option, a missing or unwanted value, a stray word);
// the caller then prints it with the usage and ends with status 2. Plain `orvelle`
// with no arguments leaves out as default-constructed.
std::string ParseCommandLine(int argc, const char* const* argv, CommandLine* out);

// The usage text with one line per option of the table, and the version line.
std::string UsageText();
std::string VersionText();
// The game's version alone ("1.0.0"), as replays record it.
const char* GameVersion();
