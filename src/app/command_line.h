// The game's command line: a table of options, one row each, and what they asked for.
#pragma once

#include <string>

// What the command line asked for. A new option adds its field here and its row to
// the table in command_line.cpp.
struct CommandLine {
  bool help = false;
  bool version = false;
};

// Reads argv[1..argc-1] into out. Returns "" when every argument was understood, else
// a one-line reason (an unknown option, a missing or unwanted value, a stray word);
// the caller then prints it with the usage and ends with status 2. Plain `orvelle`
// with no arguments leaves out as default-constructed.
std::string ParseCommandLine(int argc, const char* const* argv, CommandLine* out);

// The usage text with one line per option of the table, and the version line.
std::string UsageText();
std::string VersionText();
