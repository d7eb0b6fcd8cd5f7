/*
 * Turns the program's arguments into a CommandLine by looking each one up in a table of options,
 * and builds the usage text from that same table, so a row added there is both parsed and listed.
 * Parsing stops at the first argument it can't accept and returns a message for it, or an empty
 * string when all went well. Nothing here prints or exits.
 */
#include "app/command_line.h"

#include <cstring>

#ifndef ORVELLE_VERSION
// A build that defines this must give a quoted string, since VersionText joins it to the literals
// beside it.
#define ORVELLE_VERSION "0"
#endif

namespace {

// One option. A row with a valueName takes a value ("--name VALUE" or "--name=VALUE")
// and apply checks it: false means the value is not one the option accepts.
struct Option {
  const char* name;       // without the leading "--"
  char shortName;         // 0: none
  const char* valueName;  // nullptr: takes no value
  const char* help;
  // Receives nullptr as value when the row has no valueName.
  bool (*apply)(CommandLine* out, const char* value);
};

// Both rows return the result of their assignment, true, so neither can be refused.
constexpr Option kOptions[] = {
    {"help", 'h', nullptr, "print this help and exit",
     [](CommandLine* out, const char*) { return out->help = true; }},
    {"version", 0, nullptr, "print the version and exit",
     [](CommandLine* out, const char*) { return out->version = true; }},
};

const Option* FindLong(const std::string& name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

const Option* FindShort(char c) {
  // Without the test for 0, a zero character would match a row that has no short name.
  for (const Option& o : kOptions)
    if (c != 0 && o.shortName == c) return &o;
  return nullptr;
}

}  // namespace

std::string ParseCommandLine(int argc, const char* const* argv, CommandLine* out) {
  *out = CommandLine{};
  // Options apply as they are met, so after an error `out` keeps what earlier ones set.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] ? argv[i] : "";
    const Option* option = nullptr;
    std::string shown = arg;
    bool inlineValue = false;
    std::string value;
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      const size_t eq = arg.find('=');
      // For "--help=1" eq is 6, so the four characters from index 2 give "help" and the value is
      // "1".
      const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      shown = "--" + name;
      option = FindLong(name);
      if (eq != std::string::npos) {
        inlineValue = true;
        value = arg.substr(eq + 1);
      }
    } else if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
      option = FindShort(arg[1]);
    } else if (arg.empty() || arg[0] != '-') {
      return "unexpected argument '" + arg + "'";
    }
    // Also reached by "-", "--" and joined short options such as "-hv", which no branch above
    // looks up.
    if (!option) return "unknown option '" + shown + "'";
    if (!option->valueName && inlineValue) return "option '" + shown + "' takes no value";
    if (option->valueName && !inlineValue) {
      if (i + 1 >= argc || !argv[i + 1]) return "option '" + shown + "' needs a value " + option->valueName;
      // Steps past the value so that the loop doesn't parse it as an option, even if it starts
      // with a dash.
      value = argv[++i];
    }
    if (!option->apply(out, option->valueName ? value.c_str() : nullptr)) {
      return "option '" + shown + "' does not take the value '" + value + "'";
    }
  }
  return "";
}

std::string UsageText() {
  std::string text = "usage: orvelle [OPTION]...\n"
                     "A bullet-curtain shooting game.\n\n"
                     "options:\n";
  for (const Option& o : kOptions) {
    std::string left = o.shortName ? std::string("  -") + o.shortName + ", " : std::string("      ");
    left += std::string("--") + o.name;
    if (o.valueName) left += std::string(" ") + o.valueName;
    // "  -h, --help" has 12 characters and is padded to 24; a longer left part gets two spaces
    // instead.
    if (left.size() < 24) left.resize(24, ' ');
    else left += "  ";
    text += left + o.help + "\n";
  }
  text +=
      "\nenvironment:\n"
      "  ORVELLE_HOME          one folder for every file the game writes\n"
      "  XDG_CONFIG_HOME       settings of an installed game go to $XDG_CONFIG_HOME/orvelle\n"
      "  XDG_DATA_HOME         records, screenshots go to $XDG_DATA_HOME/orvelle\n"
      "\nSee orvelle(6) for where the game keeps its files.\n";
  return text;
}

std::string VersionText() {
  return "orvelle " ORVELLE_VERSION "\n"
         "Copyright (c) The Orvelle developers. MIT licence: see LICENSE.\n";
}
