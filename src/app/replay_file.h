// The replay file: a play's header, its actions frame by frame (run-length coded),
// state checks every 600 play frames and the end state, closed by a checksum. Pure
// bytes in and out, no platform: the game, the runner, the tests and the fuzzer share
// it. docs/replays.md describes every byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kReplayActions = 12;
// Raised whenever a change alters play on purpose: a replay made under other rules
// would play differently, so it is refused rather than played wrong.
constexpr uint16_t kPlayRulesVersion = 1;
constexpr uint16_t kReplayFormatVersion = 1;
constexpr char kReplayMagic[4] = {'O', 'R', 'V', 'R'};
constexpr char kGameVersion[] = "1.0";
constexpr int kReplayCheckFrames = 600;  // a state check after every 600th play frame
constexpr int kReplayHashParts = 8;
// No play comes near this; anything larger is not a replay.
constexpr size_t kReplayMaxBytes = 8u << 20;

// The parts of the play state hashed separately, so a replay that goes astray names
// where it did.
extern const char* const kReplayHashPartNames[kReplayHashParts];

struct ReplayHeader {
  uint16_t format = kReplayFormatVersion;
  uint16_t rules = kPlayRulesVersion;
  char gameVersion[16] = {};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int stage = 0, difficulty = 0, practice = 0, bulletSpeed = 9, fireSpeed = 9;
  uint32_t seed = 0;
  uint32_t bestScore = 0;  // the record's best score when the play began (HiScore)
  uint32_t startValues[kReplayActions] = {};  // action values in the frame before play
};

struct ReplayState {
  uint32_t frame = 0;  // play frames completed
  int32_t score = 0, timesHit = 0, grazes = 0;
  uint64_t parts[kReplayHashParts] = {};
};

// How a play ended.
enum class ReplayEnd : uint8_t { kOther = 0, kQuit = 1, kDeath = 2, kClear = 3 };

struct ReplayTrailer {
  ReplayState state;  // state.frame: every play frame
  int32_t clearFlags = 0;
  ReplayEnd how = ReplayEnd::kOther;
  uint64_t hash = 0;  // of the parts: the play state at the end
};

// One 64-bit hash of the parts.
uint64_t CombineReplayParts(const uint64_t parts[kReplayHashParts]);

// The action stream, written into a buffer the caller owns (so a play allocates
// nothing per frame). A frame whose values do not follow from the held bits (a count
// that restarted while held, which key and pad of one action together can do) carries
// its values in full.
class ReplayActionWriter {
 public:
  // startValues: the action values in the frame before the first.
  void Reset(uint8_t* buffer, size_t capacity, const uint32_t startValues[kReplayActions]);
  // The values of one frame; false once the buffer is full (the stream is then cut).
  bool Add(const uint32_t values[kReplayActions]);
  // Writes the open run; false when it did not fit.
  bool Finish();
  size_t size() const { return size_; }
  bool full() const { return full_; }
  const uint8_t* data() const { return buffer_; }

 private:
  bool Put(uint8_t byte);
  bool PutVarint(uint32_t v);
  bool FlushRun();
  uint8_t* buffer_ = nullptr;
  size_t capacity_ = 0, size_ = 0;
  uint32_t prev_[kReplayActions] = {};
  uint16_t runBits_ = 0;
  uint32_t runLength_ = 0;
  bool full_ = false;
};

// Reads the stream back frame by frame, from the values before the first frame.
class ReplayActionReader {
 public:
  void Reset(const uint8_t* data, size_t size, const uint32_t startValues[kReplayActions]);
  // The next frame's values; false at the end of the stream or on damage (error()).
  bool Next(uint32_t values[kReplayActions]);
  bool damaged() const { return damaged_; }

 private:
  bool GetVarint(uint32_t* v);
  bool Damaged();  // marks the stream damaged; false
  const uint8_t* data_ = nullptr;
  size_t size_ = 0, pos_ = 0;
  uint32_t values_[kReplayActions] = {};
  uint16_t runBits_ = 0;
  uint32_t runLeft_ = 0;
  bool damaged_ = false;
};

// A whole file in memory.
struct Replay {
  ReplayHeader header;
  std::vector<uint8_t> actions;
  std::vector<ReplayState> checks;
  ReplayTrailer trailer;
};

// The file's bytes. The checksum is CRC-32 (as in zlib and PNG) of every byte before it.
std::vector<uint8_t> EncodeReplay(const ReplayHeader& header, const uint8_t* actions,
                                  size_t actionBytes, const ReplayState* checks, size_t checkCount,
                                  const ReplayTrailer& trailer);
// Reads a file image; on failure returns false with a sentence saying what is wrong.
// Everything is checked before anything is believed: the size, the magic, the checksum,
// the versions, every value's range and the whole action stream.
bool DecodeReplay(const uint8_t* data, size_t size, Replay* out, std::string* error);
// The file at path, read whole (refused when larger than kReplayMaxBytes).
bool ReadReplayFile(const char* path, Replay* out, std::string* error);

uint32_t Crc32(const uint8_t* data, size_t size);
