#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "core/input.h"
#include "platform/input/keyboard_map.h"
#include "platform/platform_internal.h"

namespace {

struct KeyCase {
  SDL_Scancode sdl;
  int code;
};

TEST(KeyboardMap, ScancodesLandOnSetOneCodes) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},      {SDL_SCANCODE_1, 2},          {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_BACKSPACE, 14},  {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_Q, 16},
      {SDL_SCANCODE_P, 25},          {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_LCTRL, 29},
      {SDL_SCANCODE_A, 30},          {SDL_SCANCODE_L, 38},         {SDL_SCANCODE_GRAVE, 41},
      {SDL_SCANCODE_LSHIFT, 42},     {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_M, 50},          {SDL_SCANCODE_SLASH, 53},     {SDL_SCANCODE_RSHIFT, 54},
      {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},     {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_CAPSLOCK, 58},   {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F10, 68},
      {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_KP_MINUS, 74},   {SDL_SCANCODE_KP_5, 76},      {SDL_SCANCODE_KP_PLUS, 78},
      {SDL_SCANCODE_KP_0, 82},       {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_NONUSBACKSLASH, 86},
      {SDL_SCANCODE_F11, 87},        {SDL_SCANCODE_F12, 88},       {SDL_SCANCODE_F13, 100},
      {SDL_SCANCODE_INTERNATIONAL2, 112}, {SDL_SCANCODE_INTERNATIONAL1, 115},
      {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
      {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
      {SDL_SCANCODE_PAUSE, 197},     {SDL_SCANCODE_HOME, 199},     {SDL_SCANCODE_UP, 200},
      {SDL_SCANCODE_PAGEUP, 201},    {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},
      {SDL_SCANCODE_END, 207},       {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_PAGEDOWN, 209},
      {SDL_SCANCODE_INSERT, 210},    {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_LGUI, 219},
      {SDL_SCANCODE_RGUI, 220},      {SDL_SCANCODE_APPLICATION, 221},
      {SDL_SCANCODE_UNKNOWN, 0},     {SDL_SCANCODE_F24, 0},        {SDL_SCANCODE_KP_HEXADECIMAL, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(pfi::KeyCodeOfScancode(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
  for (int outside : {-1, static_cast<int>(SDL_NUM_SCANCODES), 100000}) EXPECT_EQ(pfi::KeyCodeOfScancode(outside), 0);
}

// Every key of a full-size board has a code of its own, so no two keys read as one.
TEST(KeyboardMap, EveryKeyOfAFullBoardHasItsOwnCode) {
  std::set<int> seen;
  int keys = 0;
  auto add = [&](int from, int to) {
    for (int s = from; s <= to; ++s) {
      int code = pfi::KeyCodeOfScancode(s);
      EXPECT_NE(code, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(s));
      EXPECT_TRUE(seen.insert(code).second) << SDL_GetScancodeName(static_cast<SDL_Scancode>(s)) << " repeats " << code;
      ++keys;
    }
  };
  add(SDL_SCANCODE_A, SDL_SCANCODE_BACKSLASH);          // letters, digits, main block
  add(SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_KP_PERIOD);  // through function keys, arrows, keypad
  add(SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_APPLICATION);
  add(SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_INTERNATIONAL5);  // Japanese keys
  add(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI);
  EXPECT_EQ(keys, 104 + 1 + 5);  // a 104-key board, the ISO extra key, the five Japanese ones
}

// Every key the default bindings use can be pressed.
TEST(KeyboardMap, TheDefaultBindingsAreReachable) {
  const int defaults[] = {1, 200, 205, 208, 203, 44, 45, 42, 44, 45, 30, 25};
  for (int code : defaults) {
    bool found = false;
    for (int s = 0; s < SDL_NUM_SCANCODES && !found; ++s) found = pfi::KeyCodeOfScancode(s) == code;
    EXPECT_TRUE(found) << code;
  }
}

// Whatever key the player binds, the how-to page has a name to show for it.
TEST(KeyboardMap, EveryCodeAKeyGivesHasAName) {
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    int code = pfi::KeyCodeOfScancode(s);
    if (code == 0) continue;
    EXPECT_NE(KeyName[code][0], '\0') << SDL_GetScancodeName(static_cast<SDL_Scancode>(s)) << " " << code;
  }
}

TEST(KeyboardMap, HeldScancodesBecomeHeldCodesAndNothingElse) {
  uint8_t state[SDL_NUM_SCANCODES] = {};
  state[SDL_SCANCODE_Z] = 1;
  state[SDL_SCANCODE_UP] = 1;
  state[SDL_SCANCODE_RETURN] = 1;
  state[SDL_SCANCODE_RETURN2] = 1;  // two SDL keys on one code read as one key
  state[SDL_SCANCODE_F24] = 1;      // no code: ignored
  uint8_t keys[256];
  for (uint8_t& k : keys) k = 0x55;  // whatever was there is cleared
  pfi::KeysFromScancodeState(state, SDL_NUM_SCANCODES, keys);
  for (int code = 0; code < 256; ++code) {
    bool held = code == 44 || code == 200 || code == 28;
    EXPECT_EQ(keys[code], held ? 0x80 : 0) << code;
  }
  // A short state array (an older SDL) and none at all are read safely.
  pfi::KeysFromScancodeState(state, 10, keys);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[code], 0) << code;
  pfi::KeysFromScancodeState(nullptr, 0, keys);
  EXPECT_EQ(keys[44], 0);
}

}  // namespace

// A key pressed and let go between two reads reads as held in the next read only;
// a repeat (the key held) latches nothing, and a key held reads as the state says.
TEST(KeyboardTaps, APressBetweenTwoReadsCountsForOneRead) {
  uint8_t keys[256];
  pfi::DeviceReadKeyboard(keys);  // nothing left from before
  auto event = [](Uint32 type, SDL_Scancode s, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    e.key.repeat = repeat;
    pfi::KeyboardHandleEvent(&e);
  };
  event(SDL_KEYDOWN, SDL_SCANCODE_Z, 0);
  event(SDL_KEYUP, SDL_SCANCODE_Z, 0);
  pfi::DeviceReadKeyboard(keys);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(keys[code], code == 44 ? 0x80 : 0) << code;
  }
  pfi::DeviceReadKeyboard(keys);
  EXPECT_EQ(keys[44], 0) << "one read only";

  event(SDL_KEYDOWN, SDL_SCANCODE_P, 1);  // a repeat
  event(SDL_KEYUP, SDL_SCANCODE_P, 0);
  event(SDL_KEYDOWN, SDL_SCANCODE_F24, 0);  // a key without a code
  pfi::DeviceReadKeyboard(keys);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(keys[code], 0) << code;
}
