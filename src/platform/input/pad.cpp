// Game controllers through SDL's game controller interface, and joysticks SDL has no
// layout for as plain joysticks: every connected pad is opened (also when plugged in
// later) and all of them together are pad 1, so the player never has to care which
// one SDL numbered first.
#include <SDL.h>

#include <algorithm>

#include "platform/input/pad_map.h"
#include "platform/platform_internal.h"

namespace pfi {

// Back, not Start, is the quit button: a player reaching for Start on the title
// expects to go on, not to lose the window. Start (button 12, bit 15) is left for the
// game to read as it likes (kPfPadStartBit).
const PadControl kPadButtonOrder[kPadButtons] = {
    PadControl::A,            // 1: OK, shot
    PadControl::B,            // 2: cancel
    PadControl::X,            // 3
    PadControl::Y,            // 4: time slow
    PadControl::LeftTrigger,  // 5
    PadControl::RightTrigger, // 6
    PadControl::LeftShoulder, // 7: slow movement, held
    PadControl::RightShoulder,// 8: special
    PadControl::LeftStick,    // 9
    PadControl::RightStick,   // 10: screenshot
    PadControl::Back,         // 11: quit, ends a play
    PadControl::Start,        // 12: OK on menus
    PadControl::Guide,        // 13 (beyond the 16 bits the game counts)
};

// Works on the PadInput alone, without SDL. Bits 0 to 3 are down, left, right and up, from the
// D-pad or the left stick. A stick exactly at the dead zone does not count, and opposite
// directions can both be set when D-pad and stick disagree.
uint32_t PadMaskOf(const PadInput& in) {
  auto held = [&](PadControl c) { return in.held[static_cast<int>(c)]; };
  uint32_t mask = 0;
  if (held(PadControl::DpadDown) || in.leftY > kStickDeadZone) mask |= 1u << 0;
  if (held(PadControl::DpadLeft) || in.leftX < -kStickDeadZone) mask |= 1u << 1;
  if (held(PadControl::DpadRight) || in.leftX > kStickDeadZone) mask |= 1u << 2;
  if (held(PadControl::DpadUp) || in.leftY < -kStickDeadZone) mask |= 1u << 3;
  for (int k = 0; k < kPadButtons; ++k) {
    PadControl c = kPadButtonOrder[k];
    bool on = held(c);
    // SDL reports triggers as axes, and ReadController fills no held entry for them, so the axis
    // value decides here.
    if (c == PadControl::LeftTrigger) on = on || in.leftTrigger > kTriggerPressed;
    if (c == PadControl::RightTrigger) on = on || in.rightTrigger > kTriggerPressed;
    // LeftShoulder is entry 6, so it sets bit 10, which is 1024.
    if (on) mask |= 1u << (4 + k);
  }
  return mask;
}

uint32_t JoystickMaskOf(const JoystickInput& in) {
  uint32_t mask = 0;
  if ((in.hat & kHatDown) || in.axisY > kStickDeadZone) mask |= 1u << 0;
  if ((in.hat & kHatLeft) || in.axisX < -kStickDeadZone) mask |= 1u << 1;
  if ((in.hat & kHatRight) || in.axisX > kStickDeadZone) mask |= 1u << 2;
  if ((in.hat & kHatUp) || in.axisY < -kStickDeadZone) mask |= 1u << 3;
  for (int k = 0; k < kJoystickButtons; ++k)
    if (in.buttons[k]) mask |= 1u << (4 + k);
  return mask;
}

namespace {

constexpr int kMaxPads = 8;
SDL_GameController* gPads[kMaxPads] = {};
SDL_Joystick* gSticks[kMaxPads] = {};  // the ones without a game-controller mapping
bool gInputInit = false;

bool IsOpen(SDL_JoystickID id) {
  for (SDL_GameController* p : gPads)
    if (p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return true;
  for (SDL_Joystick* j : gSticks)
    if (j && SDL_JoystickInstanceID(j) == id) return true;
  return false;
}

// A device SDL knows the layout of is opened as a game controller, any other as a
// plain joystick, so an unknown pad still plays.
void OpenPad(int deviceIndex) {
  if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks()) return;
  if (IsOpen(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  if (SDL_IsGameController(deviceIndex)) {
    for (SDL_GameController*& p : gPads) {
      if (!p) {
        p = SDL_GameControllerOpen(deviceIndex);
        return;
      }
    }
    return;
  }
  for (SDL_Joystick*& j : gSticks) {
    if (!j) {
      j = SDL_JoystickOpen(deviceIndex);
      return;
    }
  }
}

void ClosePad(SDL_JoystickID id) {
  for (SDL_GameController*& p : gPads) {
    if (p && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
      SDL_GameControllerClose(p);
      p = nullptr;
    }
  }
  for (SDL_Joystick*& j : gSticks) {
    if (j && SDL_JoystickInstanceID(j) == id) {
      SDL_JoystickClose(j);
      j = nullptr;
    }
  }
}

// Mappings for pads SDL does not know, in SDL's gamecontrollerdb.txt format, from the
// player's settings folder when the file is there.
void LoadMappings() {
  char path[1024];
  PfJoinPath(path, sizeof path, PfConfigDir(), "gamecontrollerdb.txt");
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (!file) return;
  if (SDL_GameControllerAddMappingsFromRW(file, 1) < 0)
    SDL_Log("%s: %s", path, SDL_GetError());
}

JoystickInput ReadJoystick(SDL_Joystick* j) {
  JoystickInput in;
  if (SDL_JoystickNumAxes(j) >= 2) {
    in.axisX = SDL_JoystickGetAxis(j, 0);
    in.axisY = SDL_JoystickGetAxis(j, 1);
  }
  if (SDL_JoystickNumHats(j) >= 1) in.hat = SDL_JoystickGetHat(j, 0);
  const int buttons = std::min(SDL_JoystickNumButtons(j), kJoystickButtons);
  for (int k = 0; k < buttons; ++k) in.buttons[k] = SDL_JoystickGetButton(j, k) != 0;
  return in;
}

PadInput ReadController(SDL_GameController* p) {
  static constexpr struct {
    PadControl control;
    SDL_GameControllerButton button;
  } kButtons[] = {
      {PadControl::A, SDL_CONTROLLER_BUTTON_A},
      {PadControl::B, SDL_CONTROLLER_BUTTON_B},
      {PadControl::X, SDL_CONTROLLER_BUTTON_X},
      {PadControl::Y, SDL_CONTROLLER_BUTTON_Y},
      {PadControl::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {PadControl::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {PadControl::Back, SDL_CONTROLLER_BUTTON_BACK},
      {PadControl::Start, SDL_CONTROLLER_BUTTON_START},
      {PadControl::Guide, SDL_CONTROLLER_BUTTON_GUIDE},
      {PadControl::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
      {PadControl::RightStick, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
      {PadControl::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
      {PadControl::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {PadControl::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {PadControl::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
  };
  PadInput in;
  for (const auto& b : kButtons)
    in.held[static_cast<int>(b.control)] = SDL_GameControllerGetButton(p, b.button) != 0;
  in.leftX = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
  in.leftY = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY);
  in.leftTrigger = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  in.rightTrigger = SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  return in;
}

}  // namespace

void InputInit() {
  if (Headless() || gInputInit) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    SDL_Log("no game controllers: %s", SDL_GetError());
    return;
  }
  gInputInit = true;
  LoadMappings();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void InputQuit() {
  if (!gInputInit) return;
  for (SDL_GameController*& p : gPads) {
    if (p) SDL_GameControllerClose(p);
    p = nullptr;
  }
  for (SDL_Joystick*& j : gSticks) {
    if (j) SDL_JoystickClose(j);
    j = nullptr;
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  gInputInit = false;
}

void InputHandleEvent(const void* sdlEvent) {
  if (!gInputInit || !sdlEvent) return;
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  // Every pad also comes as a joystick event; OpenPad opens each device once, in the
  // way its layout allows.
  if (e->type == SDL_CONTROLLERDEVICEADDED) OpenPad(e->cdevice.which);
  else if (e->type == SDL_JOYDEVICEADDED) OpenPad(e->jdevice.which);
  else if (e->type == SDL_CONTROLLERDEVICEREMOVED) ClosePad(e->cdevice.which);
  else if (e->type == SDL_JOYDEVICEREMOVED) ClosePad(e->jdevice.which);
}

uint32_t DeviceReadPad() {
  uint32_t mask = 0;
  for (SDL_GameController* p : gPads)
    if (p) mask |= PadMaskOf(ReadController(p));
  for (SDL_Joystick* j : gSticks)
    if (j) mask |= JoystickMaskOf(ReadJoystick(j));
  return mask;
}

}  // namespace pfi
