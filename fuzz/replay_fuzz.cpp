// Replay files: any bytes are either read as a replay or refused with a reason, and
// a replay that is read plays its whole action stream back and writes itself out
// again byte for byte.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  std::string error;
  if (!DecodeReplay(data, size, &replay, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  ReplayActionReader reader;
  reader.Reset(replay.actions.data(), replay.actions.size(), replay.header.startValues);
  uint32_t values[kReplayActions];
  uint32_t frames = 0;
  while (reader.Next(values)) ++frames;
  if (reader.damaged() || frames != replay.trailer.state.frame) std::abort();
  const std::vector<uint8_t> again =
      EncodeReplay(replay.header, replay.actions.data(), replay.actions.size(), replay.checks.data(),
                   replay.checks.size(), replay.trailer);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
  return 0;
}
