// Replays in the game: every play recorded from its first play frame to its end and
// written on the result screen; a replay file played back in place of the player,
// either watched in the window or verified by the headless runner.
#pragma once

#include <cstdint>
#include <string>

#include "app/replay_file.h"

// The main loop's hooks: after the frame's input is sampled, first in the play frame
// (only frames that run the play are recorded), and after the frame's state work
// (before the quit check).
void ReplayFrameStart();
void ReplayPlayFrame();
void ReplayFrameEnd();
// Playback: true when the program should end in this frame (the replay was watched
// to its result screen, stopped with Esc, or, when verifying, went astray).
bool ReplayEndsProgram();
// Playback with fast-forward held: false for the three of every four frames that are
// neither shown nor waited for.
bool ReplayShowsFrame();

// Recording is on unless turned off; playback turns it off.
void SetReplayRecording(bool on);
// The path of the last replay written ("" before one is).
const std::string& LastReplayPath();
// The folder replays are written to: replays/ in the player's data folder.
std::string ReplayFolder();

// The refusal of a replay made under other play rules ("" when it can be played).
std::string ReplayRulesProblem(const ReplayHeader& header);

enum class ReplayMode { kWatch, kVerify };
// Arms the next play to be this replay: the run goes straight from the loading
// screen to its stage, seeded as it was, and the player's records are not written.
void StartReplayPlayback(const Replay& replay, ReplayMode mode);

// `orvelle --replay FILE`: reads the file and arms it to be watched; 0, or 2 after a
// message box saying why the file cannot be played (damaged, or other play rules).
int WatchReplayFile(const char* path);

struct ReplayVerdict {
  bool finished = false;  // the play ended and its end state was compared
  bool matched = false;   // every check and the end state matched
  uint32_t frame = 0;     // first play frame found to differ
  std::string what;       // which field, with both values
};
const ReplayVerdict& ReplayResult();

// The hash of each part of the current play state (kReplayHashPartNames).
void HashPlayState(uint64_t parts[kReplayHashParts]);

// Turns a replay file's name parts into the file name the game writes
// (YYYY-MM-DD_HH-MM-SS_stageS_DIFF.orr).
std::string ReplayFileName(const ReplayHeader& header);
// Keeps the newest `keep` replays of folder, and the best-scoring one of each stage
// and difficulty whatever its age; removes the other .orr files.
void PruneReplays(const std::string& folder, int keep);
constexpr int kReplaysKept = 100;
