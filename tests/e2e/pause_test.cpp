// A paused play goes on exactly as the same play never paused: on both stages the
// scripted player plays a short stretch, pauses at GameTime 500 for a few hundred
// frames (keys held across it), plays on, pauses again and quits while paused. With the
// paused frames taken out, every frame of the trace and the report equal those of the
// same input without the pauses, but for the pause fields and the clock figures; the
// play time on the result screen leaves the pauses out.
#include <algorithm>
#include <map>
#include <sstream>

#include "autoplay.h"
#include "sim_run.h"

namespace {

using namespace e2e;

// The top-level fields of a JSON object, each with the text of its value.
std::map<std::string, std::string> Fields(const std::string& json) {
  std::map<std::string, std::string> out;
  size_t i = json.find('{');
  if (i == std::string::npos) return out;
  ++i;
  while (i < json.size()) {
    const size_t keyStart = json.find('"', i);
    if (keyStart == std::string::npos) break;
    const size_t keyEnd = json.find('"', keyStart + 1);
    size_t v = keyEnd + 2;  // past the colon
    int depth = 0;
    bool inString = false;
    size_t end = v;
    for (; end < json.size(); ++end) {
      const char c = json[end];
      if (inString) {
        if (c == '\\') ++end;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    out[json.substr(keyStart + 1, keyEnd - keyStart - 1)] = json.substr(v, end - v);
    i = end + 1;
  }
  return out;
}

// What may differ between a paused run and the same run unpaused.
const char* const kPauseOrClock[] = {"frame",  "frames",      "Paused",     "PausedFrames",
                                     "nowMs",  "MeanFrameMs", "PlayStartMs", "PlayTimeMs"};

std::map<std::string, std::string> Comparable(const std::string& json) {
  std::map<std::string, std::string> f = Fields(json);
  for (const char* k : kPauseOrClock) f.erase(k);
  return f;
}

// A trace line (scalars only) without those fields, for comparing whole lines.
std::string ComparableLine(std::string line) {
  for (const char* k : kPauseOrClock) {
    const size_t at = line.find(std::string("\"") + k + "\":");
    if (at == std::string::npos) continue;
    size_t end = line.find_first_of(",}", at);
    if (end != std::string::npos && line[end] == ',') ++end;
    line.erase(at, end - at);
  }
  return line;
}

std::vector<std::string> TraceLines(const WorkDir& work) {
  std::vector<std::string> lines;
  std::ifstream in(work / "trace.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The script with its events from frame `at` on moved `by` frames later; taps become
// a press and a release (each frame's releases first, as taps end), so that a tap
// held across `at` is cut by the move as a held key is.
struct Move {
  int at, by;
};
std::string Moved(const std::string& script, const std::vector<Move>& moves) {
  struct Ev {
    int frame;
    bool release;
    std::string what;
  };
  std::vector<Ev> evs;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::string frame, kind, a, b;
    w >> frame >> kind >> a >> b;
    if (frame.empty() || frame[0] == '#') continue;
    const int f = std::stoi(frame);
    if (kind == "tap") {
      evs.push_back({f, false, "key down " + a});
      evs.push_back({f + (b.empty() ? 1 : std::stoi(b)), true, "key up " + a});
    } else {
      evs.push_back({f, false, line.substr(line.find(' ') + 1)});
    }
  }
  for (Ev& e : evs) {
    int shift = 0;
    for (const Move& m : moves)
      if (e.frame >= m.at) shift += m.by;
    e.frame += shift;
  }
  std::stable_sort(evs.begin(), evs.end(), [](const Ev& x, const Ev& y) {
    return x.frame != y.frame ? x.frame < y.frame : x.release && !y.release;
  });
  std::string out;
  for (const Ev& e : evs) out += Event(e.frame, e.what);
  return out;
}

struct PauseCase {
  int stage;
  int difficulty;
  int practice;              // stage 42 would end by the player's death
  int firstPause;            // frames of the pause at GameTime 500
  const char* pauseBy;       // how the first pause starts, and ends
  const char* resumeBy;
  const char* secondPauseBy;  // how the pause that the quit key ends starts
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class PausedPlay : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PausedPlay, EqualsTheSamePlayNeverPaused) {
  const PauseCase& c = GetParam();
  constexpr int kQuitAt = 820;   // the quit key, in the unpaused run
  constexpr int kSecondPause = 50;
  constexpr int kAfterQuit = 100;  // through the darkening into the result screen
  const std::string play = "--video none --play " + std::to_string(c.stage) + ":" + std::to_string(c.difficulty) +
                           ":" + std::to_string(c.practice);
  const std::string input = PlayUntil(kQuitAt - 20);

  WorkDir plainDir;
  plainDir.LinkShippedData();
  SimResult plain = RunSim(plainDir, play + " --frames " + std::to_string(kQuitAt + kAfterQuit),
                           Moved(input, {}) + Tap(kQuitAt, kKeyEsc));
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<std::string> plainTrace = TraceLines(plainDir);
  int at = -1;  // the first frame that begins at GameTime 500
  for (size_t i = 0; i < plainTrace.size() && at < 0; ++i)
    if (JsonInt(plainTrace[i], "FuncState") == 100 && std::stod(Fields(plainTrace[i])["GameTime"]) >= 500)
      at = static_cast<int>(i) + 1;
  ASSERT_GT(at, 300) << "no GameTime 500";
  ASSERT_LT(at, kQuitAt - 100);
  ASSERT_EQ(plain.states[kQuitAt + kAfterQuit - 1], 202);

  // The resume makes one more paused frame (the last play frame shown unveiled).
  const int resumed = c.firstPause + 1;
  const int quitPausedAt = kQuitAt + resumed;
  const std::string pauses = Event(at, c.pauseBy) + Event(at + c.firstPause, c.resumeBy) +
                             Event(quitPausedAt, c.secondPauseBy) + Tap(quitPausedAt + kSecondPause, kKeyEsc);
  WorkDir pausedDir;
  pausedDir.LinkShippedData();
  const int pausedFrames = kQuitAt + kAfterQuit + resumed + kSecondPause;
  SimResult paused = RunSim(pausedDir, play + " --frames " + std::to_string(pausedFrames),
                            Moved(input, {{at, resumed}, {kQuitAt, kSecondPause}}) + pauses);
  ASSERT_EQ(paused.status, 0) << paused.err;
  const std::vector<std::string> pausedTrace = TraceLines(pausedDir);
  ASSERT_EQ(pausedTrace.size(), static_cast<size_t>(pausedFrames));

  std::vector<std::string> played;
  int pausedLines = 0;
  for (const std::string& line : pausedTrace) {
    if (JsonInt(line, "Paused") == 1) ++pausedLines;
    else played.push_back(line);
  }
  EXPECT_EQ(pausedLines, resumed + kSecondPause);
  ASSERT_EQ(played.size(), plainTrace.size());
  int differing = 0;
  for (size_t i = 0; i < played.size() && differing < 5; ++i) {
    if (ComparableLine(played[i]) == ComparableLine(plainTrace[i])) continue;
    auto want = Comparable(plainTrace[i]), got = Comparable(played[i]);
    ++differing;
    for (const auto& [key, value] : want)
      if (got[key] != value) ADD_FAILURE() << "frame " << i << ": " << key << " " << got[key] << " unpaused " << value;
  }
  EXPECT_EQ(differing, 0);

  EXPECT_EQ(Comparable(paused.report), Comparable(plain.report));
  EXPECT_EQ(JsonInt(paused.report, "Paused"), 0);
  EXPECT_EQ(JsonInt(paused.report, "PausedFrames"), resumed + kSecondPause);
  EXPECT_EQ(paused.states.back(), 202);
  const long long playTime = JsonInt(plain.report, "PlayTimeMs");
  EXPECT_GT(playTime, 11000);
  EXPECT_NEAR(static_cast<double>(JsonInt(paused.report, "PlayTimeMs")), static_cast<double>(playTime), 50.0);
}

// Stage 0 pauses by its keys, stage 42 by losing the focus and the runner's events.
INSTANTIATE_TEST_SUITE_P(BothStages, PausedPlay,
                         ::testing::Values(PauseCase{0, 1, 0, 400, "tap PAUSE", "tap PAUSE", "pause"},
                                           PauseCase{42, 2, 1, 333, "focus lost", "resume", "tap SPACE"}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                           return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
