// Pad 1 as the game reads it: bit 0 down, 1 left, 2 right, 3 up, bit 4 + k button
// k + 1, from the controls of a game controller (SDL's layout of a usual pad) or of a
// joystick without such a layout.
#pragma once

#include <cstdint>

namespace pfi {

enum class PadControl {
  A, B, X, Y,                      // face buttons: bottom, right, left, top
  LeftShoulder, RightShoulder,
  LeftTrigger, RightTrigger,       // analogue, held beyond half their travel
  Back, Start, Guide,
  LeftStick, RightStick,           // pressing the sticks in
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

// One fixed order: button k + 1 of the game is kPadButtonOrder[k] (docs/controls.md).
constexpr int kPadButtons = 13;
extern const PadControl kPadButtonOrder[kPadButtons];

// What one controller shows at a moment.
struct PadInput {
  bool held[static_cast<int>(PadControl::Count)] = {};
  int leftX = 0, leftY = 0;                 // -32768..32767, +y down
  int leftTrigger = 0, rightTrigger = 0;    // 0..32767
};

// The left stick counts as a direction beyond this much of its travel.
constexpr int kStickDeadZone = 11500;   // about 35 %
constexpr int kTriggerPressed = 16384;  // half way

uint32_t PadMaskOf(const PadInput& in);

// A joystick SDL has no game-controller mapping for, read the plain way: axes 0 and 1
// and the first hat give the directions, its buttons in their own order are the
// game's buttons 1, 2, ... (bit 4 + k for button k; those past bit 31 are dropped).
constexpr int kJoystickButtons = 28;
constexpr int kHatUp = 1, kHatRight = 2, kHatDown = 4, kHatLeft = 8;  // SDL's hat bits
struct JoystickInput {
  int axisX = 0, axisY = 0;  // -32768..32767, +y down
  int hat = 0;               // kHat* bits
  bool buttons[kJoystickButtons] = {};
};

uint32_t JoystickMaskOf(const JoystickInput& in);

}  // namespace pfi
