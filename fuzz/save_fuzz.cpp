// save.dat: any bytes either load or are refused as damaged, and whatever the saved
// values are, writing them and reading them back gives the same values.
#include <cstring>

#include "core/save.h"
#include "fuzz_common.h"

namespace {

bool SameRecords(const uint8_t a[kSaveBytes], const uint8_t b[kSaveBytes]) {
  return std::memcmp(a, b, kSaveBytes) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartPlatformOnce();
  static bool mask = [] {
    BuildSaveMask();
    return true;
  }();
  (void)mask;
  uint8_t image[kSaveBytes] = {};
  std::memcpy(image, data, size < kSaveBytes ? size : kSaveBytes);
  // As the file is read at start-up: refused unless its check word is right.
  (void)SaveCheckWordValid(image);
  // What the game makes of the values once they are in: a full round trip.
  DecodeSave(image);
  uint8_t encoded[kSaveBytes];
  EncodeSave(encoded);
  if (!SaveCheckWordValid(encoded)) std::abort();
  DecodeSave(encoded);
  uint8_t again[kSaveBytes];
  EncodeSave(again);
  if (!SameRecords(encoded, again)) std::abort();
  return 0;
}
