#include "core/notice.h"

#include <cstdio>
#include <cstring>

void ReportWriteFailure(const char* path, int err) {
  std::fprintf(stderr, "orvelle: could not write %s: %s\n", path ? path : "(unnamed file)",
               std::strerror(err));
}
