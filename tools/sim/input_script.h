// The runner's input script: per-frame keyboard and pad changes and window closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct InputEvent {
  enum Type { KeyDown, KeyUp, PadDown, PadUp, Close, Pause, Resume, FocusLost } type;
  int frame;
  int code;  // key code 0..255 or pad bit 0..31
  bool tapEnd = false;  // the release of a tap, applied before the frame's own events
};

// What a frame's events ask of the game besides its keys and pad.
struct FrameRequests {
  bool pause = false;      // pause the play as the Pause key would
  bool resume = false;     // resume it without a key
  bool focusLost = false;  // the window loses the focus
};

class InputScript {
 public:
  // Parses the script text; false with a message naming the line on a bad line.
  bool Parse(const std::string& text, std::string* error);
  // Applies the events in force at this frame (call once per frame, in order from 0);
  // true when the window is asked to close at this frame.
  bool Step(int frame, uint8_t keys[256], uint32_t* pad, FrameRequests* requests = nullptr) const;

 private:
  std::vector<InputEvent> events_;  // sorted by frame, file order kept within a frame
};

// A whole decimal integer in [lo, hi]; false otherwise.
bool ParseInt(const std::string& s, long lo, long hi, int* out);

// A key given as a code 0..255 or a key name; -1 when it is neither.
int ResolveKey(const std::string& token);
