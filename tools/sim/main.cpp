// orvelle-sim: runs the game headless (interface in docs/sim.md).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/pause.h"
#include "app/replay.h"
#include "platform/gl/png_io.h"
#include "platform/headless.h"
#include "input_script.h"
#include "report.h"

namespace {

// Exit status for bad options and for a script, replay, trace file or directory that fails before
// the game starts; a failed --verify gives 1 instead.
constexpr int kUsageError = 2;

// One picture asked for with --shot. The present hook sets written, and whatever is still unset
// after the run is reported.
struct Shot {
  int frame;
  std::string path;
  bool written = false;
};

// The command line after parsing. An empty path means the option was not given, and the two Given
// flags tell an explicit value from a default, which changes the frame limit of a replay and the
// report of a --verify run.
struct Options {
  std::string dir;
  int frames = 60;
  std::string input;
  std::string report = "-";
  std::string trace;
  std::vector<Shot> shots;
  PfHeadlessOptions headless;
  bool play = false;
  int playArgs[5] = {0, 0, 0, 9, 9};
  bool framesGiven = false;
  bool reportGiven = false;
  std::string replay;
  bool verify = false;
};

const char* kUsage =
    "usage: orvelle-sim [--dir DIR] [--frames N] [--input FILE] [--report FILE|-]\n"
    "                   [--trace FILE] [--shot F:FILE.png]... [--video gl|none]\n"
    "                   [--clock MS] [--date \"YYYY-MM-DD hh:mm:ss\"] [--play S:D[:P[:B:F]]]\n"
    "                   [--replay FILE.orr [--verify]]\n";


// Empty parts are kept, so "1::2" gives "1", "" and "2", and ParseInt then refuses the empty one.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

bool ParseDate(const std::string& s, PfDate* d) {
  int n = 0;
  // %n stores how many characters were consumed and does not count towards the 6 conversions.
  // Comparing it with the length refuses text after the seconds.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &d->year, &d->month, &d->day, &d->hour,
                  &d->minute, &d->second, &n) != 6 ||
      n != static_cast<int>(s.size())) {
    return false;
  }
  return d->year >= 1970 && d->month >= 1 && d->month <= 12 && d->day >= 1 && d->day <= 31 &&
         d->hour >= 0 && d->hour <= 23 && d->minute >= 0 && d->minute <= 59 && d->second >= 0 &&
         d->second <= 59;
}

// Paths on the command line are taken from where the runner was started, not from --dir.
std::string Absolute(const std::string& path) {
  // Both values have a meaning of their own, not given and standard output, and would lose it if
  // made into a path.
  if (path.empty() || path == "-") return path;
  std::error_code ec;
  auto abs = std::filesystem::absolute(path, ec);
  return ec ? path : abs.string();
}

// Returns false both for help and for a mistake. An empty error marks help, which main turns into
// exit status 0. When an option with a single value is repeated, the last one wins, while each
// --shot adds a picture.
bool ParseArgs(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string opt = argv[i];
    if (opt == "--help" || opt == "-h") {
      *error = "";
      return false;
    }
    // Handled ahead of the value check below, because it takes no value and may be the last
    // argument.
    if (opt == "--verify") {
      o->verify = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = opt + " needs a value";
      return false;
    }
    const std::string val = argv[++i];
    if (opt == "--dir") {
      o->dir = val;
    } else if (opt == "--frames") {
      // The comma expression stores the message and then yields false as the return value.
      if (!ParseInt(val, 0, 1000000000L, &o->frames)) return *error = "--frames: a whole number >= 0", false;
      o->framesGiven = true;
    } else if (opt == "--input") {
      o->input = Absolute(val);
    } else if (opt == "--report") {
      o->report = Absolute(val);
      o->reportGiven = true;
    } else if (opt == "--trace") {
      o->trace = Absolute(val);
    } else if (opt == "--shot") {
      // The split is at the first colon, so the file name may contain more of them: "120:a:b.png"
      // is frame 120 and file "a:b.png".
      size_t colon = val.find(':');
      Shot shot{0, "", false};
      if (colon == std::string::npos || !ParseInt(val.substr(0, colon), 0, 1000000000L, &shot.frame) ||
          colon + 1 >= val.size()) {
        return *error = "--shot: expected F:FILE.png", false;
      }
      shot.path = Absolute(val.substr(colon + 1));
      o->shots.push_back(shot);
    } else if (opt == "--video") {
      if (val != "gl" && val != "none") return *error = "--video: gl or none", false;
      o->headless.video = val == "gl";
    } else if (opt == "--clock") {
      if (!ParseInt(val, 0, 1000000000L, &o->headless.clockStartMs)) {
        return *error = "--clock: milliseconds 0..1000000000", false;
      }
    } else if (opt == "--date") {
      if (!ParseDate(val, &o->headless.date)) return *error = "--date: expected \"YYYY-MM-DD hh:mm:ss\"", false;
    } else if (opt == "--replay") {
      o->replay = Absolute(val);
    } else if (opt == "--play") {
      std::vector<std::string> p = Split(val, ':');
      // Stage, difficulty, practice, bullet speed level, fire speed level.
      static const long lo[5] = {0, 0, 0, 0, 0}, hi[5] = {99, 2, 1, 18, 18};
      // Four parts are refused because the two speed levels must come together.
      if (p.size() != 2 && p.size() != 3 && p.size() != 5) {
        return *error = "--play: expected S:D[:P[:B:F]]", false;
      }
      // Parts left out keep their defaults: "3:1" sets stage 3 and difficulty 1 and leaves
      // practice at 0 and both speed levels at 9.
      for (size_t k = 0; k < p.size(); ++k) {
        if (!ParseInt(p[k], lo[k], hi[k], &o->playArgs[k])) {
          return *error = "--play: stage 0..99, difficulty 0..2, practice 0..1, speed levels 0..18", false;
        }
      }
      o->play = true;
    } else {
      *error = "unknown option " + opt;
      return false;
    }
  }
  // These checks wait until all arguments are read, so the options may come in any order.
  if (o->verify && o->replay.empty()) return *error = "--verify needs --replay FILE", false;
  if (o->play && !o->replay.empty()) return *error = "--play and --replay exclude each other", false;
  if (!o->headless.video && !o->shots.empty()) {
    *error = "--shot needs --video gl";
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *text = ss.str();
  return true;
}

// --verify: 0 when the replay played as recorded, 1 (with where it went astray) when
// it did not.
int VerifyStatus(const Replay& replay) {
  // The verdict belongs to the finished run, so this is called after RunGame. An empty text in an
  // unsuccessful verdict is reported as a run that stopped too early.
  const ReplayVerdict& v = ReplayResult();
  if (v.finished && v.matched) {
    std::fprintf(stderr, "orvelle-sim: the replay verifies: %u frames, score %d\n", replay.trailer.state.frame,
                 replay.trailer.state.score);
    return 0;
  }
  if (!v.what.empty()) {
    std::fprintf(stderr, "orvelle-sim: the replay differs at play frame %u: %s\n", v.frame, v.what.c_str());
  } else {
    std::fprintf(stderr, "orvelle-sim: the run stopped before the replay's play ended\n");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, &o, &error)) {
    if (!error.empty()) std::fprintf(stderr, "orvelle-sim: %s\n", error.c_str());
    std::fputs(kUsage, stderr);
    return error.empty() ? 0 : kUsageError;
  }
  InputScript script;
  if (!o.input.empty()) {
    std::string text;
    if (!ReadFile(o.input, &text)) {
      std::fprintf(stderr, "orvelle-sim: cannot read %s\n", o.input.c_str());
      return kUsageError;
    }
    if (!script.Parse(text, &error)) {
      std::fprintf(stderr, "orvelle-sim: %s: %s\n", o.input.c_str(), error.c_str());
      return kUsageError;
    }
  }
  // A replay plays from the loading screen to its result screen and ends the run
  // itself; --frames only cuts it short.
  Replay replay;
  if (!o.replay.empty()) {
    if (!ReadReplayFile(o.replay.c_str(), &replay, &error)) {
      std::fprintf(stderr, "orvelle-sim: %s: %s\n", o.replay.c_str(), error.c_str());
      return kUsageError;
    }
    // The replay is checked before the trace file is opened, so a refused one does not truncate an
    // existing trace.
    const std::string refused = ReplayRulesProblem(replay.header);
    if (!refused.empty()) {
      std::fprintf(stderr, "orvelle-sim: %s: %s\n", o.replay.c_str(), refused.c_str());
      return kUsageError;
    }
    // The default of 60 frames would cut the replay off after its first moments.
    if (!o.framesGiven) o.frames = 1000000000;
  }
  std::FILE* trace = nullptr;
  if (!o.trace.empty()) {
    trace = std::fopen(o.trace.c_str(), "wb");
    // The large buffer saves writes, as a line is added for each frame. It has to be set before
    // anything is written to the stream.
    if (trace) std::setvbuf(trace, nullptr, _IOFBF, 1 << 20);
    if (!trace) {
      std::fprintf(stderr, "orvelle-sim: cannot write %s\n", o.trace.c_str());
      return kUsageError;
    }
  }
  if (!o.dir.empty()) {
    std::error_code ec;
    // From here on relative paths resolve inside DIR. The report and the pictures are opened later
    // than this, which is why ParseArgs made their paths absolute.
    std::filesystem::current_path(o.dir, ec);
    if (ec) {
      std::fprintf(stderr, "orvelle-sim: cannot enter %s: %s\n", o.dir.c_str(), ec.message().c_str());
      if (trace) std::fclose(trace);
      return kUsageError;
    }
  }

  int framesRun = 0;   // iterations that started and ran
  int traced = 0;      // trace lines written
  bool limitReached = false;
  // Kept outside the hook because Step applies changes alone: a key pressed at frame 10 stays set
  // here until an event releases it.
  uint8_t keys[256] = {};
  uint32_t pad = 0;
  // Writes the line of one completed frame. Afterwards traced is the number of the next frame due,
  // which keeps a frame from being written twice.
  auto writeTrace = [&](int frame) {
    JsonObject line(JsonObject::kScalars);
    line.Set("frame", frame);
    FillReport(line, RunInfo{frame + 1, 0, false});
    std::fprintf(trace, "%s\n", line.Text().c_str());
    traced = frame + 1;
  };

  // The platform options, the hooks and any requested play or replay are all set up before
  // RunGame. The hooks hold references to main's locals, so those must outlive the run.
  PfUseHeadless(o.headless);
  PfHeadlessHooks hooks;
  hooks.onPump = [&](int frame) {
    // The state after the previous iteration is complete once the next one starts.
    if (trace && frame > 0 && traced < frame) writeTrace(frame - 1);
    // With --frames 60, frames 0 to 59 run and the call for frame 60 ends the run, after the line
    // for frame 59 has been traced.
    if (frame >= o.frames) {
      limitReached = true;
      return true;
    }
    FrameRequests requests;
    bool close = script.Step(frame, keys, &pad, &requests);
    PfHeadlessSetInput(keys, pad);
    if (requests.pause) RequestPause();
    if (requests.resume) RequestResume();
    if (requests.focusLost) PfHeadlessLoseFocus();
    // A frame that closes the window is not counted in framesRun, though its input has already
    // been handed over.
    if (close) return true;
    ++framesRun;
    return false;
  };
  hooks.onPresent = [&](int frame) {
    // The loop goes on after a match, so one frame can be saved to several files.
    for (Shot& shot : o.shots) {
      if (shot.frame != frame) continue;
      std::vector<uint8_t> rgba;
      if (PfHeadlessReadScreen(&rgba) && pfi::EncodePngFile(shot.path, rgba.data(), kPfScreenW, kPfScreenH)) {
        shot.written = true;
      } else {
        std::fprintf(stderr, "orvelle-sim: frame %d not written to %s\n", frame, shot.path.c_str());
      }
    }
  };
  PfHeadlessSetHooks(hooks);
  if (o.play) {
    RequestDirectPlay(o.playArgs[0], o.playArgs[1], o.playArgs[2], o.playArgs[3], o.playArgs[4]);
  }
  if (!o.replay.empty()) StartReplayPlayback(replay, o.verify ? ReplayMode::kVerify : ReplayMode::kWatch);

  const int code = RunGame();

  if (trace) {
    if (framesRun > traced) writeTrace(framesRun - 1);
    std::fclose(trace);
  }
  for (const Shot& shot : o.shots) {
    if (!shot.written) std::fprintf(stderr, "orvelle-sim: frame %d was never presented\n", shot.frame);
  }
  // An exit status holds 8 bits, so a negative code becomes 255 and 300 would become 44.
  int status = code < 0 ? 255 : (code & 255);
  if (o.verify) status = VerifyStatus(replay);
  // With --verify the exit status is the answer, so the report is left out unless --report asked
  // for it.
  if (o.verify && !o.reportGiven) return status;
  // The last field is true when the run ended in another way than by reaching the frame limit.
  const std::string report = BuildReport(RunInfo{framesRun, code, !limitReached}).Text() + "\n";
  if (o.report == "-") {
    std::fputs(report.c_str(), stdout);
  } else {
    std::FILE* f = std::fopen(o.report.c_str(), "wb");
    if (!f || std::fputs(report.c_str(), f) < 0) {
      std::fprintf(stderr, "orvelle-sim: cannot write %s\n", o.report.c_str());
    }
    if (f) std::fclose(f);
  }
  return status;
}
