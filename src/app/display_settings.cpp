/*
 * Reads the player's display settings from text, lets the command line override them for one run,
 * hands them to the platform, and writes the window's size and place back at the end. File lines
 * and command-line values both pass through SetDisplaySetting, which looks the name up in kKeys
 * and runs that row's parser. gSettings holds the result for the run. LoadDisplaySettings replaces
 * gSettings whole, so overrides have to be applied after it. ApplyRunDisplayMode needs WindowMode
 * already read from the save, and EndDisplaySettings has to run before the last save is written.
 */
#include "app/display_settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game_state.h"
#include "core/notice.h"
#include "core/save.h"
#include "menu/cursor.h"
#include "menu/menu.h"

namespace {

constexpr const char* kFileName = "orvelle.ini";
constexpr int kMaxScale = 16;
constexpr int kMaxWindowSide = 16384;
// Bounds a coordinate on both sides of zero, since a window may lie at a negative position.
constexpr int kMaxWindowPos = 1 << 20;

// Defaults until LoadDisplaySettings runs; CurrentDisplaySettings hands out a reference to it, so
// changes made there count for the whole run.
DisplaySettings gSettings;
// The display mode saved in save.dat when the command line chose another for this run;
// -1 when the run uses the saved one (or the player has since chosen for himself).
int gSavedWindowMode = -1;
// The one-run mode that was put into WindowMode. EndDisplaySettings compares the two to see
// whether the mode was changed since. It is set and cleared together with gSavedWindowMode.
int gRunWindowMode = -1;

// Strips '\r' as well, because the file is read in binary and CRLF line ends would otherwise stay
// on the values. A string of blanks alone gives an empty one.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 text pass through as they
// are.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A whole decimal number within [lo, hi], nothing else on the value.
bool ParseInt(const std::string& v, int lo, int hi, int* out) {
  // Empty text has to be refused here: strtol would consume nothing, end would equal the end of
  // the string, and the value would pass as 0.
  if (v.empty() || v.size() > 12) return false;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(v.c_str(), &end, 10);
  // The end test refuses trailing text such as "2x". The range is checked while n is still a long,
  // so the cast to int below cannot cut it.
  if (errno != 0 || end != v.c_str() + v.size() || n < lo || n > hi) return false;
  *out = static_cast<int>(n);
  return true;
}

struct Choice {
  const char* word;
  int value;
};
constexpr Choice kFilters[] = {{"pixel", kPfFilterPixel}, {"sharp", kPfFilterSharp}, {"smooth", kPfFilterSmooth}};
constexpr Choice kVsyncs[] = {{"auto", kPfVsyncAuto}, {"on", kPfVsyncOn}, {"off", kPfVsyncOff}};
// Several words share a value, so "Yes" and "on" both store 1. The borderless row shows its number
// instead of choosing one of the words.
constexpr Choice kSwitches[] = {{"0", 0}, {"1", 1}, {"no", 0}, {"yes", 1}, {"off", 0},
                                {"on", 1}, {"false", 0}, {"true", 1}};

// Only v is lowered, so the words in the tables must be lower case themselves. When nothing
// matches, *out is left alone.
template <size_t N>
bool ParseChoice(const std::string& v, const Choice (&choices)[N], int* out) {
  const std::string low = Lower(v);
  for (const Choice& c : choices)
    if (low == c.word) {
      *out = c.value;
      return true;
    }
  return false;
}

// The way back from a value to its word, for messages and for the new file. The first row with
// that value wins, and a value outside the table gives "?".
template <size_t N>
const char* WordOf(const Choice (&choices)[N], int value) {
  for (const Choice& c : choices)
    if (c.value == value) return c.word;
  return "?";
}

// One key of the file: how its value is read, what it is shown as, and what it takes.
struct Key {
  const char* name;
  const char* takes;  // for the message when the value is not one of them
  // Returns false for a value the key does not take. SetDisplaySetting hands it a copy, so a
  // setter need not undo anything when it fails.
  bool (*set)(DisplaySettings*, const std::string&);
  // Gives the value as it would be written in the file; the message for a bad value uses it to
  // name the setting still in force.
  std::string (*show)(const DisplaySettings&);
};

// Names must be lower case here: SplitLine lowers the key of a file line, but FindKey compares
// exactly. A new row is enough for both the file and SetDisplaySetting to know the key.
const Key kKeys[] = {
    {"scale", "auto or a whole number from 1 to 16",
     [](DisplaySettings* s, const std::string& v) {
       // Auto is stored as 0, which is why the range below starts at 0 and show turns 0 back into
       // "auto". The comma operator does the assignment and then returns true.
       if (Lower(v) == "auto") return s->options.scale = 0, true;
       return ParseInt(v, 0, kMaxScale, &s->options.scale);
     },
     [](const DisplaySettings& s) { return s.options.scale > 0 ? std::to_string(s.options.scale) : std::string("auto"); }},
    {"filter", "pixel, sharp or smooth",
     [](DisplaySettings* s, const std::string& v) { return ParseChoice(v, kFilters, &s->options.filter); },
     [](const DisplaySettings& s) { return std::string(WordOf(kFilters, s.options.filter)); }},
    {"vsync", "auto, on or off",
     [](DisplaySettings* s, const std::string& v) { return ParseChoice(v, kVsyncs, &s->options.vsync); },
     [](const DisplaySettings& s) { return std::string(WordOf(kVsyncs, s.options.vsync)); }},
    {"borderless", "0 or 1",
     [](DisplaySettings* s, const std::string& v) { return ParseChoice(v, kSwitches, &s->borderless); },
     [](const DisplaySettings& s) { return std::to_string(s.borderless); }},
    {"window_width", "a whole number from 320 to 16384",
     [](DisplaySettings* s, const std::string& v) { return ParseInt(v, kPfScreenW / 2, kMaxWindowSide, &s->options.windowW); },
     [](const DisplaySettings& s) { return std::to_string(s.options.windowW); }},
    {"window_height", "a whole number from 240 to 16384",
     [](DisplaySettings* s, const std::string& v) { return ParseInt(v, kPfScreenH / 2, kMaxWindowSide, &s->options.windowH); },
     [](const DisplaySettings& s) { return std::to_string(s.options.windowH); }},
    {"window_x", "a whole number of pixels",
     [](DisplaySettings* s, const std::string& v) {
       if (!ParseInt(v, -kMaxWindowPos, kMaxWindowPos, &s->options.windowX)) return false;
       // 0 is a valid coordinate, so this flag is what tells a given position from none.
       s->options.hasPosition = 1;
       return true;
     },
     [](const DisplaySettings& s) { return std::to_string(s.options.windowX); }},
    {"window_y", "a whole number of pixels",
     [](DisplaySettings* s, const std::string& v) {
       if (!ParseInt(v, -kMaxWindowPos, kMaxWindowPos, &s->options.windowY)) return false;
       s->options.hasPosition = 1;
       return true;
     },
     [](const DisplaySettings& s) { return std::to_string(s.options.windowY); }},
};

const Key* FindKey(const std::string& name) {
  for (const Key& k : kKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// Splits "key = value" (false for blank lines, comments and section headers).
bool SplitLine(const std::string& raw, std::string* key, std::string* value) {
  const std::string line = Trim(raw);
  // A comment counts only at the start of a line: "filter = sharp # note" gives the value "sharp #
  // note", which is then refused. Section headers are skipped, so keys count the same under any
  // section.
  if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') return false;
  // Without an '=' the whole line becomes the key and the value is empty, so a stray word is
  // reported by the caller rather than dropped in silence.
  const size_t eq = line.find('=');
  *key = Lower(Trim(line.substr(0, eq)));
  *value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
  return true;
}

// A last line without a newline still counts, and a final newline adds no empty line: "a\nb\n" and
// "a\nb" both give two lines. Blank lines in between are kept, which WithWindowPlacement needs to
// copy the file faithfully.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return lines;
}

std::string IniPath() {
  char path[4096];
  PfJoinPath(path, sizeof path, PfConfigDir(), kFileName);
  return path;
}

// A file that cannot be opened gives empty text, which parses to the defaults; *found is what
// tells it from an empty file.
std::string ReadFile(const std::string& path, bool* found) {
  std::string text;
  *found = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  *found = true;
  char buf[4096];
  // A settings file is a few lines; anything past 64 KiB is not one.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < 65536;) text.append(buf, n);
  std::fclose(f);
  return text;
}

}  // namespace

bool SetDisplaySetting(DisplaySettings* s, const std::string& key, const std::string& value,
                       std::string* whyNot) {
  const Key* k = FindKey(key);
  if (!k) {
    if (whyNot) *whyNot = "is no setting; ignored";
    return false;
  }
  // The setter works on a copy, so a refused value leaves *s untouched and the message can show
  // what stays in force.
  DisplaySettings tried = *s;
  if (!k->set(&tried, value)) {
    if (whyNot) *whyNot = std::string("is not ") + k->takes + "; using " + k->show(*s);
    return false;
  }
  *s = tried;
  return true;
}

void ApplyDisplayOptions(int windowMode, const std::vector<std::pair<std::string, std::string>>& given,
                         DisplaySettings* s, std::vector<std::string>* messages) {
  if (windowMode == 0 || windowMode == 1) s->windowMode = windowMode;
  // Applied in the order given, so the last of a repeated option wins. With messages null the
  // settings are still applied and only the reports are dropped.
  for (const auto& [key, value] : given) {
    std::string whyNot;
    if (!SetDisplaySetting(s, key, value, &whyNot) && messages)
      messages->push_back("orvelle: --" + key + " \"" + value + "\" " + whyNot);
  }
}

DisplaySettings ParseDisplaySettings(const std::string& text, std::vector<std::string>* messages) {
  DisplaySettings s;
  // A key that appears twice takes its last usable value, since each good line overwrites the one
  // before.
  for (const std::string& line : Lines(text)) {
    std::string key, value, whyNot;
    if (!SplitLine(line, &key, &value)) continue;
    if (!SetDisplaySetting(&s, key, value, &whyNot) && messages)
      messages->push_back(std::string(kFileName) + ": " + key + " = \"" + value + "\" " + whyNot);
  }
  // A size is only the player's when both sides of it are there.
  if (s.options.windowW == 0 || s.options.windowH == 0) s.options.windowW = s.options.windowH = 0;
  return s;
}

std::string WithWindowPlacement(const std::string& text, int x, int y, int w, int h) {
  const std::pair<const char*, int> placement[] = {
      {"window_width", w}, {"window_height", h}, {"window_x", x}, {"window_y", y}};
  bool written[4] = {};
  std::string out;
  // Empty text covers both a missing and an empty file. The filter and vsync words come from a
  // default DisplaySettings, so the new file agrees with the defaults in the code.
  if (text.empty()) {
    const DisplaySettings d;
    out = "# Orvelle's display settings. The game writes the window's size and place here\n"
          "# when it ends; the other keys are yours.\n"
          "# scale: the window's size in multiples of 640x480 (auto: the last size, at first\n"
          "#   the largest that fits the desktop)\n"
          "scale = auto\n"
          "# filter: pixel (whole multiples, black borders), sharp or smooth\n"
          "filter = " + std::string(WordOf(kFilters, d.options.filter)) + "\n"
          "# vsync: auto (on at 60 Hz displays), on or off\n"
          "vsync = " + std::string(WordOf(kVsyncs, d.options.vsync)) + "\n"
          "# borderless: 1 for the undecorated 640x480 window\n"
          "borderless = 0\n";
  } else {
    for (const std::string& line : Lines(text)) {
      std::string key, value;
      bool replaced = false;
      if (SplitLine(line, &key, &value))
        for (int i = 0; i < 4; ++i)
          if (key == placement[i].first) {
            // Only the first line of a repeated key is rewritten; later ones are dropped, because
            // the parser would let them win over the new value. Two window_x lines with x at 40
            // become a single "window_x = 40".
            if (!written[i]) out += key + " = " + std::to_string(placement[i].second) + "\n";
            written[i] = replaced = true;
          }
      if (!replaced) out += line + "\n";
    }
  }
  // Keys the text did not have are added at the end; for a new file that is all four.
  for (int i = 0; i < 4; ++i)
    if (!written[i]) out += std::string(placement[i].first) + " = " + std::to_string(placement[i].second) + "\n";
  return out;
}

DisplaySettings& CurrentDisplaySettings() { return gSettings; }

void LoadDisplaySettings(std::vector<std::string>* messages) {
  bool found = false;
  const std::string text = ReadFile(IniPath(), &found);
  gSettings = ParseDisplaySettings(text, messages);
}

void ApplyDisplaySettings() {
  PfSetWindowStyle(gSettings.borderless);
  PfSetDisplayOptions(gSettings.options);
}

void ApplyRunDisplayMode() {
  gSavedWindowMode = gRunWindowMode = -1;
  // Any nonzero WindowMode counts as windowed, so asking for the mode already saved changes
  // nothing and leaves nothing to restore.
  if (gSettings.windowMode < 0 || gSettings.windowMode == (WindowMode == 0 ? 0 : 1)) return;
  gSavedWindowMode = WindowMode;
  WindowMode = gRunWindowMode = gSettings.windowMode;
  // Kept in step because ToggleDisplayModeWhenAsked takes this as the mode in force on the options
  // screen.
  EntryWindowMode = WindowMode;
}

void ToggleDisplayModeWhenAsked() {
  if (!PfTakeDisplayToggle()) return;
  // The mode the display is in: WindowMode, except on the options screen, where
  // WindowMode is the choice shown and the mode at entry is the one in force.
  const int shownMode = FuncState == kSceneOptions ? EntryWindowMode : WindowMode;
  const int want = shownMode == 0 ? 1 : 0;
  // When the platform refuses the switch, the variables and the save keep the mode the display is
  // still in.
  if (PfSetWindowed(want) != 0) return;
  WindowMode = want;
  EntryWindowMode = want;
  // The options screen shows the mode the display is now in.
  MenuCursorRecord& shown = MenuCursor[kCursorValue];
  if (FuncState == kSceneOptions && shown.cur != want) {
    shown.prev = shown.cur;
    shown.cur = want;
    shown.frames = 0;
  }
  gSavedWindowMode = gRunWindowMode = -1;  // the player's own choice from now on
  // Stored at once, so the choice does not depend on the run reaching its normal shutdown.
  WriteSave();
}

void EndDisplaySettings() {
  // With 0 saved and 1 asked for this run, WindowMode is still 1 here if nobody changed it, and 0
  // goes back for the save. This comes before the early returns below, which concern only the ini
  // file.
  if (gSavedWindowMode >= 0 && WindowMode == gRunWindowMode) WindowMode = gSavedWindowMode;
  int x = 0, y = 0, w = 0, h = 0;
  if (PfGetWindowPlacement(&x, &y, &w, &h) != 0) return;
  const DisplaySettings& s = gSettings;
  // Nothing is written when the window ends where the settings had it. hasPosition keeps a default
  // 0 from passing as a stored coordinate.
  if (s.options.hasPosition && s.options.windowX == x && s.options.windowY == y && s.options.windowW == w &&
      s.options.windowH == h)
    return;
  bool found = false;
  const std::string path = IniPath();
  // Read again instead of kept from start-up, so edits made to the file while the game ran are not
  // lost.
  const std::string text = ReadFile(path, &found);
  const std::string out = WithWindowPlacement(text, x, y, w, h);
  if (const int err = PfWriteFileAtomic(path.c_str(), out.data(), static_cast<int>(out.size())); err != 0)
    ReportWriteFailure(path.c_str(), err);
}
