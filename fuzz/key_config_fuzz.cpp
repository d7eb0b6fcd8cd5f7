// key.txt and pad.txt: any line binds twelve actions, and sampling input and asking
// for every action with those bindings stays within the key and pad tables.
#include <cstring>

#include "core/input.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartPlatformOnce();
  // The two files are one input, split at the first line feed.
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t split = text.find('\n');
  std::string keyLine = text.substr(0, split);
  std::string padLine = split == std::string::npos ? "" : text.substr(split + 1);
  int32_t keys[kActionCount] = {};
  int32_t pads[kActionCount] = {};
  int parsedKeys = ParseConfigLine(keyLine.c_str(), keys);
  int parsedPads = ParseConfigLine(padLine.c_str(), pads);
  if (parsedKeys < 0 || parsedKeys > kActionCount || parsedPads < 0 || parsedPads > kActionCount)
    std::abort();
  SetBindings(keys, pads);
  uint8_t held[256];
  for (int i = 0; i < 256; ++i) held[i] = static_cast<uint8_t>(size > 0 ? data[i % size] & 1 : 0);
  PfHeadlessSetInput(held, size > 0 ? data[0] * 0x01010101u : 0);
  for (int round = 0; round < 3; ++round) {
    SampleInput();
    for (int a = 0; a < kActionCount; ++a) (void)Action(a);
  }
  (void)KeyCodeFromName(keyLine.c_str());
  return 0;
}
