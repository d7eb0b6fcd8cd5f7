/*
 * Checks how a held pad or joystick state turns into the game's 32-bit button mask. Tables of
 * cases build an input from its resting state, pass it to PadMaskOf or JoystickMaskOf and compare
 * the whole mask, so a stray extra bit fails a case as surely as a missing one. Both mappings put
 * directions in bits 0 to 3 (down, left, right, up) and buttons from bit 4 up. No device is opened
 * and the cases share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "platform/input/pad_map.h"
#include "platform/platform.h"

namespace {

using pfi::PadControl;

// The enum value is the index into held, so PadControl and that array must stay in step.
// Everything not listed keeps the value PadInput gives itself, which has to mean at rest for the
// exact masks below to hold.
pfi::PadInput With(std::initializer_list<PadControl> held) {
  pfi::PadInput in;
  for (PadControl c : held) in.held[static_cast<int>(c)] = true;
  return in;
}

TEST(PadMap, ControlsGiveTheBitsOfTheMask) {
  struct Case {
    const char* what;
    pfi::PadInput in;
    uint32_t mask;
  };
  // Positive y is down, so (0, 32767) expects bit 0 and (0, -20000) bit 3. The axes are judged
  // separately: (25000, 25000) gives bits 0 and 2, a mask of 5.
  auto stick = [](int x, int y) {
    pfi::PadInput in;
    in.leftX = x;
    in.leftY = y;
    return in;
  };
  // The threshold is exclusive, as with the stick's dead zone: a trigger at exactly
  // kTriggerPressed still counts as untouched.
  auto triggers = [](int l, int r) {
    pfi::PadInput in;
    in.leftTrigger = l;
    in.rightTrigger = r;
    return in;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"d-pad down", With({PadControl::DpadDown}), 1u << 0},
      {"d-pad left", With({PadControl::DpadLeft}), 1u << 1},
      {"d-pad right", With({PadControl::DpadRight}), 1u << 2},
      {"d-pad up", With({PadControl::DpadUp}), 1u << 3},
      {"d-pad up and left", With({PadControl::DpadUp, PadControl::DpadLeft}), (1u << 3) | (1u << 1)},
      {"stick down", stick(0, 32767), 1u << 0},
      {"stick left", stick(-32768, 0), 1u << 1},
      {"stick right", stick(20000, 0), 1u << 2},
      {"stick up", stick(0, -20000), 1u << 3},
      {"stick down-right", stick(25000, 25000), (1u << 0) | (1u << 2)},
      {"stick resting off centre", stick(pfi::kStickDeadZone, -pfi::kStickDeadZone), 0},
      {"stick just past the dead zone", stick(pfi::kStickDeadZone + 1, 0), 1u << 2},
      {"A", With({PadControl::A}), 1u << 4},
      {"B", With({PadControl::B}), 1u << 5},
      {"X", With({PadControl::X}), 1u << 6},
      {"Y", With({PadControl::Y}), 1u << 7},
      {"triggers pressed", triggers(30000, 30000), (1u << 8) | (1u << 9)},
      {"triggers touched", triggers(pfi::kTriggerPressed, 100), 0},
      {"left shoulder", With({PadControl::LeftShoulder}), 1u << 10},
      {"right shoulder", With({PadControl::RightShoulder}), 1u << 11},
      {"left stick pressed", With({PadControl::LeftStick}), 1u << 12},
      {"right stick pressed", With({PadControl::RightStick}), 1u << 13},
      {"back", With({PadControl::Back}), 1u << 14},
      {"start", With({PadControl::Start}), 1u << kPfPadStartBit},
      {"guide", With({PadControl::Guide}), 1u << 16},
      {"A and d-pad", With({PadControl::A, PadControl::DpadRight}), (1u << 4) | (1u << 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(pfi::PadMaskOf(c.in), c.mask) << c.what;
}

// The default pad bits of the twelve actions fall on the controls a player expects.
TEST(PadMap, DefaultBindingsFallOnSensibleControls) {
  struct Binding {
    const char* action;
    int bit;
    PadControl control;
  } bindings[] = {
      {"quit", 14, PadControl::Back},           {"OK", 4, PadControl::A},
      {"cancel", 5, PadControl::B},             {"slow movement", 10, PadControl::LeftShoulder},
      {"shot", 4, PadControl::A},               {"special", 11, PadControl::RightShoulder},
      {"time slow", 7, PadControl::Y},          {"screenshot", 13, PadControl::RightStick},
      {"Start, bound to nothing", kPfPadStartBit, PadControl::Start},
  };
  for (const Binding& b : bindings) {
    EXPECT_EQ(pfi::PadMaskOf(With({b.control})), 1u << b.bit) << b.action;
    // The button order starts at bit 4, after the four directions, so quit on bit 14 is looked up
    // at index 10. A binding below bit 4 would index before the array.
    EXPECT_EQ(pfi::kPadButtonOrder[b.bit - 4], b.control) << b.action;
  }
  // Each control is one button of the order, and none twice.
  for (int i = 0; i < pfi::kPadButtons; ++i)
    for (int j = i + 1; j < pfi::kPadButtons; ++j) EXPECT_NE(pfi::kPadButtonOrder[i], pfi::kPadButtonOrder[j]);
}

// A joystick without a game-controller layout: axes 0 and 1 and the first hat steer,
// its buttons count in their own order from button 1.
TEST(PadMap, AJoystickWithoutALayoutReadsItsAxesHatAndButtonsInOrder) {
  struct Case {
    const char* what;
    pfi::JoystickInput in;
    uint32_t mask;
  };
  auto axes = [](int x, int y) {
    pfi::JoystickInput in;
    in.axisX = x;
    in.axisY = y;
    return in;
  };
  auto hat = [](int bits) {
    pfi::JoystickInput in;
    in.hat = bits;
    return in;
  };
  // Indices count from 0 and land four bits higher: index 0 is bit 4, index 10 is bit 14, and
  // index 27 is bit 31, the last one the mask can hold.
  auto buttons = [](std::initializer_list<int> held) {
    pfi::JoystickInput in;
    for (int b : held) in.buttons[b] = true;
    return in;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"axes left and down", axes(-32768, 32767), (1u << 1) | (1u << 0)},
      {"axes right and up", axes(20000, -20000), (1u << 2) | (1u << 3)},
      {"axes inside the dead zone", axes(pfi::kStickDeadZone, -pfi::kStickDeadZone), 0},
      {"hat up", hat(pfi::kHatUp), 1u << 3},
      {"hat down-left", hat(pfi::kHatDown | pfi::kHatLeft), (1u << 0) | (1u << 1)},
      {"hat right", hat(pfi::kHatRight), 1u << 2},
      {"first button is button 1", buttons({0}), 1u << 4},
      {"second is cancel", buttons({1}), 1u << 5},
      {"eleventh quits", buttons({10}), 1u << 14},
      {"twelfth is Start's bit", buttons({11}), 1u << kPfPadStartBit},
      {"past the game's 16 bits", buttons({12, 27}), (1u << 16) | (1u << 31)},
  };
  for (const Case& c : cases) EXPECT_EQ(pfi::JoystickMaskOf(c.in), c.mask) << c.what;
}

}  // namespace
