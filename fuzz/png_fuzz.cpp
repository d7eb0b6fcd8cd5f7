// Pictures: any bytes decode to a picture of a sane size or fail cleanly.
#include <vector>

#include "fuzz_common.h"
#include "platform/gl/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = fuzz::WriteScratch(data, size, ".png");
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (pfi::DecodePngFile(path.c_str(), &rgba, &w, &h)) {
    if (w <= 0 || h <= 0 || w > pfi::kMaxImageSide || h > pfi::kMaxImageSide) std::abort();
    if (rgba.size() != static_cast<size_t>(w) * h * 4) std::abort();
  }
  return 0;
}
