// The runner's input script. The runner is an executable of its own, so its parser's
// source is compiled into this test directly.
#include <gtest/gtest.h>

#include "sim/input_script.cpp"

namespace {

// The state a script has left behind after the step of one frame.
struct Frame {
  std::vector<int> keysDown;
  uint32_t pad;
  bool close;
};

// Steps the script once per frame from 0 and records what is held each time. The key array and the
// pad word live across the steps, so a key stays down until the script itself lifts it.
std::vector<Frame> Play(const std::string& text, int frames) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Parse(text, &error)) << error;
  uint8_t keys[256] = {};
  uint32_t pad = 0;
  std::vector<Frame> out;
  for (int f = 0; f < frames; ++f) {
    bool close = script.Step(f, keys, &pad);
    Frame fr{{}, pad, close};
    for (int k = 0; k < 256; ++k)
      if (keys[k]) fr.keysDown.push_back(k);
    out.push_back(fr);
  }
  return out;
}

}  // namespace

// Down on frame 1 and up on frame 3 means held on frames 1 and 2: the release already shows on its
// own frame.
TEST(SimInput, EventsTakeEffectOnTheirFrame) {
  auto f = Play("1 key down 44  # Z\n3 key up 44\n", 5);
  EXPECT_TRUE(f[0].keysDown.empty());
  EXPECT_EQ(f[1].keysDown, std::vector<int>{44});
  EXPECT_EQ(f[2].keysDown, std::vector<int>{44});
  EXPECT_TRUE(f[3].keysDown.empty());
}

// A tap of 3 from frame 2 covers frames 2, 3 and 4 and is gone on 5.
TEST(SimInput, TapHoldsForNFramesAndDefaultsToOne) {
  auto f = Play("0 tap 10\n2 tap 11 3\n", 7);
  EXPECT_EQ(f[0].keysDown, std::vector<int>{10});
  EXPECT_TRUE(f[1].keysDown.empty());
  for (int i = 2; i < 5; ++i) EXPECT_EQ(f[i].keysDown, std::vector<int>{11}) << i;
  EXPECT_TRUE(f[5].keysDown.empty());
}

// The tap from frame 0 for 2 frames ends on frame 2, where the key goes down again. Were the
// release applied after that event, the key would be up on frame 2.
TEST(SimInput, TapEndsBeforeTheFramesOwnEventsWhateverTheLineOrder) {
  auto f = Play("2 key down 10\n0 tap 10 2\n", 4);
  EXPECT_EQ(f[1].keysDown, std::vector<int>{10});
  EXPECT_EQ(f[2].keysDown, std::vector<int>{10}) << "pressed again on the frame the tap ends";
}

TEST(SimInput, PadBitsAndClose) {
  auto f = Play("0 pad down 0\n1 pad down 5\n2 pad up 0\n3 close\n", 4);
  EXPECT_EQ(f[0].pad, 1u);
  // Bits 0 and 5 together: 1 + 32 = 0x21. Lifting bit 0 on the next frame leaves 0x20.
  EXPECT_EQ(f[1].pad, 0x21u);
  EXPECT_EQ(f[2].pad, 0x20u);
  EXPECT_FALSE(f[2].close);
  EXPECT_TRUE(f[3].close);
}

// Pause, resume and a lost focus are asked of the game on their frame only, beside
// the keys, which they leave as they are.
TEST(SimInput, PauseResumeAndFocusLossAreRequestsOfTheirFrame) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 key down Z\n2 pause\n3 focus lost\n4 resume\n4 close\n", &error)) << error;
  uint8_t keys[256] = {};
  uint32_t pad = 0;
  const bool want[5][3] = {{}, {}, {true, false, false}, {false, false, true}, {false, true, false}};
  for (int f = 0; f < 5; ++f) {
    FrameRequests r;
    r.pause = r.resume = r.focusLost = true;  // each frame starts with none
    const bool close = script.Step(f, keys, &pad, &r);
    EXPECT_EQ(r.pause, want[f][0]) << f;
    EXPECT_EQ(r.resume, want[f][1]) << f;
    EXPECT_EQ(r.focusLost, want[f][2]) << f;
    EXPECT_EQ(close, f == 4) << f;
    EXPECT_EQ(keys[44], f >= 1 ? 1 : 0) << f;
  }
}

TEST(SimInput, BadLinesNameTheirLine) {
  const char* bad[] = {"0 key down 256", "0 key down", "0 key press 4", "-1 key down 4", "0 tap 4 0",
                       "0 tap 4 x", "0 pad down -1", "0 pad up 32", "0 close now", "0", "1.5 close",
                       "0 key down 4 5", "0 pause 3", "0 resume now", "0 focus", "0 focus gained"};
  for (const char* line : bad) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("# ok\n\n") + line + "\n", &error)) << line;
    EXPECT_EQ(error.rfind("input line 3:", 0), 0u) << error;
  }
}

TEST(SimInput, KeysByCodeOrName) {
  EXPECT_EQ(ResolveKey("0"), 0);
  EXPECT_EQ(ResolveKey("255"), 255);
  // 256 is no valid code, so it has to fall through to the lookup by name and give whatever that
  // gives.
  EXPECT_EQ(ResolveKey("256"), KeyCodeFromName("256"));
  EXPECT_EQ(ResolveKey("1"), 1);
  // Names come from the game's key-name table; a name that reads as a number (the
  // digit keys) is taken as that code, so those keys are given by code.
  for (int code = 0; code < 256; ++code) {
    const std::string name = KeyName[code];
    if (name.empty() || name.find_first_not_of("0123456789") == std::string::npos) continue;
    // Where several codes share a name, the lookup can return just one of them; the others are
    // passed over here.
    if (KeyCodeFromName(KeyName[code]) == code) {
      EXPECT_EQ(ResolveKey(KeyName[code]), code) << KeyName[code];
    }
  }
}
