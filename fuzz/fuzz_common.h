// Shared set-up of the fuzz targets: one headless platform without video for the
// whole process, and a scratch file of the process's own to hand bytes to loaders
// that read from a path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"

namespace fuzz {

inline void StartPlatformOnce() {
  static bool started = [] {
    PfHeadlessOptions options;
    options.video = false;
    PfUseHeadless(options);
    return PfInit() == 0;
  }();
  if (!started) std::abort();
}

// The path of this process's scratch file, written anew with the given bytes. It lives
// in memory (/dev/shm) where there is one: a disk write per input costs more than the
// loader itself.
inline const std::string& WriteScratch(const uint8_t* data, size_t size, const char* ext) {
  static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  "/orvelle-fuzz-" + std::to_string(getpid()) + ext;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzz
