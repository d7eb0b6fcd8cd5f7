/*
 * Turns a text of timed keyboard, pad and window events into a list ordered by frame, then plays
 * it back a frame at a time. Parse builds and sorts the list, and Step finds a frame's events in
 * it by binary search, so a script must have parsed successfully before it is stepped. Step writes
 * changes into the caller's key array and pad mask and remembers nothing itself, so the caller
 * must keep both between frames for a key to stay held.
 */
#include "input_script.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "core/input.h"

// A whole decimal integer in [lo, hi]; false otherwise.
bool ParseInt(const std::string& s, long lo, long hi, int* out) {
  // Without this test an empty string would pass as 0, since strtol stops at once on the
  // terminating zero.
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale value would reject
  // a good number.
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

namespace {


}  // namespace

int ResolveKey(const std::string& token) {
  int code = 0;
  // The number is tried first, so "65" is code 65, while "300" is out of range and goes on to the
  // name lookup.
  if (ParseInt(token, 0, 255, &code)) return code;
  return KeyCodeFromName(token.c_str());
}

bool InputScript::Parse(const std::string& text, std::string* error) {
  events_.clear();
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    *error = "input line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    int frame = 0;
    if (!ParseInt(w[0], 0, 1000000000L, &frame)) return fail("the frame must be a whole number >= 0");
    if (w.size() == 2 && w[1] == "close") {
      events_.push_back({InputEvent::Close, frame, 0, false});
      continue;
    }
    if (w.size() == 2 && (w[1] == "pause" || w[1] == "resume")) {
      events_.push_back({w[1] == "pause" ? InputEvent::Pause : InputEvent::Resume, frame, 0, false});
      continue;
    }
    if (w.size() == 3 && w[1] == "focus" && w[2] == "lost") {
      events_.push_back({InputEvent::FocusLost, frame, 0, false});
      continue;
    }
    if (w.size() >= 3 && w[1] == "key" && (w[2] == "down" || w[2] == "up")) {
      if (w.size() != 4) return fail("expected: F key down|up K");
      int code = ResolveKey(w[3]);
      if (code < 0) return fail("unknown key '" + w[3] + "'");
      events_.push_back({w[2] == "down" ? InputEvent::KeyDown : InputEvent::KeyUp, frame, code, false});
      continue;
    }
    if (w.size() >= 2 && w[1] == "tap") {
      if (w.size() != 3 && w.size() != 4) return fail("expected: F tap K [N]");
      int code = ResolveKey(w[2]);
      if (code < 0) return fail("unknown key '" + w[2] + "'");
      int held = 1;
      if (w.size() == 4 && !ParseInt(w[3], 1, 1000000000L, &held)) return fail("N must be a whole number >= 1");
      events_.push_back({InputEvent::KeyDown, frame, code, false});
      // "10 tap 65 3" presses at frame 10 and releases at 13, so the key is down for frames 10, 11
      // and 12. Both numbers stop at 1000000000, so their sum fits an int.
      events_.push_back({InputEvent::KeyUp, frame + held, code, true});
      continue;
    }
    if (w.size() >= 3 && w[1] == "pad" && (w[2] == "down" || w[2] == "up")) {
      int bit = 0;
      if (w.size() != 4 || !ParseInt(w[3], 0, 31, &bit)) return fail("expected: F pad down|up B with B a bit 0..31");
      events_.push_back({w[2] == "down" ? InputEvent::PadDown : InputEvent::PadUp, frame, bit, false});
      continue;
    }
    return fail("unknown event '" + line + "'");
  }
  // A tap ends at the start of frame F + N, before that frame's own events, which keep
  // their order in the file.
  std::stable_sort(events_.begin(), events_.end(), [](const InputEvent& a, const InputEvent& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    // With "15 key down 65" written above "10 tap 65 5", the tap's release still goes first at
    // frame 15 and the key ends that frame down.
    return a.tapEnd && !b.tapEnd;
  });
  return true;
}

bool InputScript::Step(int frame, uint8_t keys[256], uint32_t* pad, FrameRequests* requests) const {
  FrameRequests unused;
  if (!requests) requests = &unused;
  *requests = FrameRequests{};
  bool close = false;
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const InputEvent& e, int f) { return e.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) {
    switch (it->type) {
      case InputEvent::KeyDown: keys[it->code] = 1; break;
      case InputEvent::KeyUp: keys[it->code] = 0; break;
      // The shift is unsigned because bit 31 is allowed.
      case InputEvent::PadDown: *pad |= 1u << it->code; break;
      case InputEvent::PadUp: *pad &= ~(1u << it->code); break;
      case InputEvent::Close: close = true; break;
      case InputEvent::Pause: requests->pause = true; break;
      case InputEvent::Resume: requests->resume = true; break;
      case InputEvent::FocusLost: requests->focusLost = true; break;
    }
  }
  return close;
}
