#include "core/input.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/notice.h"
#include "platform/platform.h"

uint32_t KeyCount[256];
uint32_t PadCount[16];
int32_t KeyConf[kActionCount];
int32_t PadConf[kActionCount];

// Until the bindings are read every action would read key code 0 and pad bit 0, the
// pad's down direction: the stick held down at launch would quit the game on its
// first frame. Nothing counts as held before the bindings are known.
static bool BindingsRead = false;
static const uint32_t* Override = nullptr;

const char kDefaultKeyLine[] = "1,200,205,208,203,44,45,42,44,45,30,25";
const char kDefaultPadLine[] = "14,3,2,0,1,4,5,10,4,11,7,13";

// Indexed by keyboard code (PC scan code set 1, extended keys + 128): the usual
// DirectInput key names, with the arrows, Esc and the shifts spelt as the how-to page
// shows them.
const char KeyName[256][16] = {
    "", "ESC", "1", "2", "3", "4", "5", "6",  // 0
    "7", "8", "9", "0", "MINUS", "EQUALS", "BACK", "TAB",  // 8
    "Q", "W", "E", "R", "T", "Y", "U", "I",  // 16
    "O", "P", "LBRACKET", "RBRACKET", "RETURN", "LCONTROL", "A", "S",  // 24
    "D", "F", "G", "H", "J", "K", "L", "SEMICOLON",  // 32
    "APOSTROPHE", "GRAVE", "左SHIFT", "BACKSLASH", "Z", "X", "C", "V",  // 40
    "B", "N", "M", "COMMA", "PERIOD", "SLASH", "右SHIFT", "MULTIPLY",  // 48
    "LMENU", "SPACE", "CAPITAL", "F1", "F2", "F3", "F4", "F5",  // 56
    "F6", "F7", "F8", "F9", "F10", "NUMLOCK", "SCROLL", "NUMPAD7",  // 64
    "NUMPAD8", "NUMPAD9", "SUBTRACT", "NUMPAD4", "NUMPAD5", "NUMPAD6", "ADD", "NUMPAD1",  // 72
    "NUMPAD2", "NUMPAD3", "NUMPAD0", "DECIMAL", "", "", "OEM_102", "F11",  // 80
    "F12", "", "", "", "", "", "", "",  // 88
    "", "", "", "", "F13", "F14", "F15", "",  // 96
    "", "", "", "", "", "", "", "",  // 104
    "KANA", "", "", "ABNT_C1", "", "", "", "",  // 112
    "", "CONVERT", "", "NOCONVERT", "", "YEN", "ABNT_C2", "",  // 120
    "", "", "", "", "", "", "", "",  // 128
    "", "", "", "", "", "NUMPADEQUALS", "", "",  // 136
    "CIRCUMFLEX", "AT", "COLON", "UNDERLINE", "KANJI", "STOP", "AX", "UNLABELED",  // 144
    "", "NEXTTRACK", "", "", "NUMPADENTER", "RCONTROL", "", "",  // 152
    "MUTE", "CALCULATOR", "PLAYPAUSE", "", "MEDIASTOP", "", "", "",  // 160
    "", "", "", "", "", "", "VOLUMEDOWN", "",  // 168
    "VOLUMEUP", "", "WEBHOME", "NUMPADCOMMA", "", "DIVIDE", "", "SYSRQ",  // 176
    "RMENU", "", "", "", "", "", "", "",  // 184
    "", "", "", "", "", "PAUSE", "", "HOME",  // 192
    "↑", "PRIOR", "", "←", "", "→", "", "END",  // 200
    "↓", "NEXT", "INSERT", "DELETE", "", "", "", "",  // 208
    "", "", "", "LWIN", "RWIN", "APPS", "POWER", "SLEEP",  // 216
    "", "", "", "WAKE", "", "WEBSEARCH", "WEBFAVORITES", "WEBREFRESH",  // 224
    "WEBSTOP", "WEBFORWARD", "WEBBACK", "MYCOMPUTER", "MAIL", "MEDIASELECT", "", "",  // 232
    "", "", "", "", "", "", "", "",  // 240
    "", "", "", "", "", "", "", "",  // 248
};

namespace {

bool SameNameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
      return false;
  }
  return *a == *b;
}

struct KeyAlias {
  const char* name;
  int code;
};
constexpr KeyAlias kAliases[] = {
    {"ESCAPE", 1}, {"LSHIFT", 42}, {"RSHIFT", 54}, {"UP", 200},
    {"LEFT", 203}, {"RIGHT", 205}, {"DOWN", 208},
};

// Editors may put a byte-order mark before the line; it is not part of the values.
const char* SkipByteOrderMark(const char* text) {
  return std::strncmp(text, "\xEF\xBB\xBF", 3) == 0 ? text + 3 : text;
}

bool OnlyWhiteSpace(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  return *text == '\0';
}

void WriteDefaults(const char* path, const char* defaults) {
  // The defaults hold whether or not the file can be made.
  int err = PfWriteFileAtomic(path, defaults, static_cast<int>(std::strlen(defaults)));
  if (err != 0) ReportWriteFailure(path, err);
}

// One file's bindings: the file read if it exists, else the defaults, written anew.
// A file with nothing in it (what a full disk once left) is treated as missing, and
// one that cannot be read or names not a single code keeps the defaults in force
// and is left as it is: with every action unbound the game could not even be quit.
void ReadOneConfig(const char* name, int32_t conf[kActionCount], const char* defaults) {
  char path[4096];
  PfJoinPath(path, sizeof path, PfConfigDir(), name);
  int handle = PfOpenContent(path);
  if (handle == 0) {
    const int err = errno;
    ParseConfigLine(defaults, conf);
    if (err == ENOENT) {
      WriteDefaults(path, defaults);
    } else {
      std::fprintf(stderr, "orvelle: cannot read %s: %s; the default bindings are used\n", path,
                   err == EINVAL ? "not a regular file" : std::strerror(err));
    }
    return;
  }
  char line[256] = {};
  const int length = PfReadContentLine(line, sizeof line, handle);
  PfCloseContent(handle);
  const char* text = SkipByteOrderMark(line);
  if (length == kPfLineTooLong) {
    ParseConfigLine(defaults, conf);
    std::fprintf(stderr, "orvelle: %s holds a line far too long to be bindings; the default bindings are used\n",
                 path);
    return;
  }
  if (OnlyWhiteSpace(text)) {
    ParseConfigLine(defaults, conf);
    std::fprintf(stderr, "orvelle: %s is empty; it is written anew with the default bindings\n", path);
    WriteDefaults(path, defaults);
    return;
  }
  int32_t read[kActionCount];
  std::memcpy(read, conf, sizeof read);
  if (ParseConfigLine(text, read) == 0) {
    ParseConfigLine(defaults, conf);
    std::fprintf(stderr, "orvelle: %s does not begin with a key code; the default bindings are used\n", path);
    return;
  }
  std::memcpy(conf, read, sizeof read);
}

}  // namespace

int KeyCodeFromName(const char* name) {
  if (!name || !*name) return -1;
  for (int code = 0; code < 256; ++code) {
    if (KeyName[code][0] && SameNameIgnoringCase(KeyName[code], name)) return code;
  }
  for (const KeyAlias& alias : kAliases) {
    if (SameNameIgnoringCase(alias.name, name)) return alias.code;
  }
  return -1;
}

int ParseConfigLine(const char* text, int32_t conf[kActionCount]) {
  if (!text) return 0;
  const char* p = text;
  int parsed = 0;
  while (parsed < kActionCount) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p))) break;
    // Out-of-range numbers saturate instead of wrapping: either way the code binds
    // nothing, but a huge number must not turn into a valid code.
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      if (value <= INT_MAX) value = value * 10 + (*p - '0');
      ++p;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    conf[parsed++] = static_cast<int32_t>(value);
    if (parsed == kActionCount || *p != ',') break;
    ++p;
  }
  return parsed;
}

void ReadKeyConfig() {
  ReadOneConfig(kKeyFileName, KeyConf, kDefaultKeyLine);
  ReadOneConfig(kPadFileName, PadConf, kDefaultPadLine);
  BindingsRead = true;
}

void SetBindings(const int32_t keys[kActionCount], const int32_t pads[kActionCount]) {
  for (int a = 0; a < kActionCount; ++a) {
    KeyConf[a] = keys[a];
    PadConf[a] = pads[a];
  }
  BindingsRead = true;
}

void SampleInput() {
  uint8_t keys[256] = {};
  PfReadKeyboard(keys);
  for (int code = 0; code < 256; ++code) KeyCount[code] = keys[code] ? KeyCount[code] + 1 : 0;
  uint32_t pad = PfReadPad();
  for (int bit = 0; bit < 16; ++bit) PadCount[bit] = (pad >> bit) & 1u ? PadCount[bit] + 1 : 0;
}

void SetActionOverride(const uint32_t values[kActionCount]) { Override = values; }

uint32_t Action(int action) {
  if (Override && action >= 0 && action < kActionCount) return Override[action];
  if (!BindingsRead || action < 0 || action >= kActionCount) return 0;
  int32_t key = KeyConf[action];
  int32_t bit = PadConf[action];
  uint32_t byKey = key >= 0 && key < 256 ? KeyCount[key] : 0;
  uint32_t byPad = bit >= 0 && bit < 16 ? PadCount[bit] : 0;
  return byKey > byPad ? byKey : byPad;
}

uint32_t MenuAction(int action) {
  const uint32_t value = Action(action);
  if (action != kActionOk || !BindingsRead || Override) return value;  // a watched replay plays its own
  const uint32_t start = PadCount[kPfPadStartBit];
  return start > value ? start : value;
}

bool MenuRepeat(uint32_t value, uint32_t every) {
  return value == 1 || (value > 14 && every && value % every == 0);
}

void ResetInput() {
  std::memset(KeyCount, 0, sizeof KeyCount);
  std::memset(PadCount, 0, sizeof PadCount);
  std::memset(KeyConf, 0, sizeof KeyConf);
  std::memset(PadConf, 0, sizeof PadConf);
  BindingsRead = false;
  Override = nullptr;
}
