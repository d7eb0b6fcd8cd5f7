// The scripted player: input scripts in the runner's language that take the game from
// the title menu through a play of a chosen stage and difficulty, weaving, firing,
// using time-slow and the special, and then from the result screen back to the stage
// select. The play part runs until a given frame; the run is replayed with the
// after-play presses placed at the frame the result screen appeared (the game is
// deterministic, so everything before that frame is the same run).
#pragma once

#include <string>

namespace e2e {

// Default key codes (docs/controls.md).
constexpr int kKeyEsc = 1, kKeyZ = 44, kKeyX = 45, kKeyA = 30, kKeyLShift = 42;
constexpr int kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;

// The frame from which the play's own input starts; the white-out, the stage start and
// its hold take about 100 frames after the start is chosen at frame 170.
constexpr int kPlayInputFrom = 300;

inline std::string Event(int frame, const std::string& what) { return std::to_string(frame) + " " + what + "\n"; }
inline std::string Tap(int frame, int key) { return Event(frame, "tap " + std::to_string(key)); }

// Title → stage select → difficulty → play settings → start. `stageEntry` is the
// stage-select row (0: stage 0, 1: stage 42). Every screen ignores input for its
// first 15 frames, so the presses keep well apart.
inline std::string MenuToPlay(int stageEntry, int difficulty, bool practice) {
  std::string s = "# title: start\n" + Tap(60, kKeyZ);
  s += "# stage select\n";
  for (int i = 0; i < stageEntry; ++i) s += Tap(90 + 4 * i, kKeyDown);
  s += Tap(100, kKeyZ);
  s += "# difficulty\n";
  for (int i = 0; i < difficulty; ++i) s += Tap(110 + 4 * i, kKeyRight);
  s += Tap(130, kKeyZ);
  s += "# play settings: practice mode on the second entry\n";
  if (practice) s += Tap(140, kKeyRight) + Tap(150, kKeyDown) + Tap(160, kKeyLeft);
  s += Tap(170, kKeyZ);
  return s;
}

// The play itself, up to `until`: the shot held (with a short release now and then, so
// a held key never looks like a fresh press to the result screen), the arrows swinging
// the player from side to side around the middle of the field, slow movement at times,
// time-slow and the special at intervals.
inline std::string PlayUntil(int until) {
  std::string s = "# play\n" + Event(kPlayInputFrom, "key down " + std::to_string(kKeyZ));
  unsigned seed = 12345;
  auto next = [&seed](int lo, int hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int>((seed >> 16) % static_cast<unsigned>(hi - lo + 1));
  };
  int f = kPlayInputFrom + 10;
  bool right = true;
  int swing = 0;
  while (f < until) {
    const int key = right ? kKeyRight : kKeyLeft;
    // Each swing crosses the middle: the first goes out half as far as the rest.
    const int hold = swing == 0 ? 12 : next(16, 28);
    s += Event(f, "tap " + std::to_string(key) + " " + std::to_string(hold));
    if (swing % 7 == 3) s += Event(f, "tap " + std::to_string(kKeyLShift) + " " + std::to_string(hold));
    f += hold + next(2, 10);
    right = !right;
    ++swing;
    if (swing % 40 == 0) s += Tap(f, kKeyA);
    if (swing % 55 == 0) s += Tap(f + 1, kKeyX);
  }
  return s;
}

// From the result screen that appeared at `resultFrame`: let go of the shot, wait out
// the fade back (the menu takes input from its 63rd frame), choose the first entry
// (back to the stage select), and close the window there.
inline std::string AfterResult(int resultFrame) {
  return "# result screen: back to the stage select\n" + Event(resultFrame, "key up " + std::to_string(kKeyZ)) +
         Tap(resultFrame + 80, kKeyZ) + Event(resultFrame + 160, "close");
}

// The events of `script` before `frame`.
inline std::string EventsBefore(const std::string& script, int frame) {
  std::string out;
  size_t pos = 0;
  while (pos < script.size()) {
    size_t end = script.find('\n', pos);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#' || std::stoi(line) < frame) out += line + "\n";
  }
  return out;
}

}  // namespace e2e
