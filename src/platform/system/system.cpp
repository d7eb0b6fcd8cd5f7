// The process-level stand-ins: one running copy per working directory, the log
// switch and the device's message box.
#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform_internal.h"

namespace pfi {

// Implemented here for PfMessageBox in core.cpp.
int DeviceMessageBox(const char* text, const char* caption) {
  const char* t = text ? text : "";
  const char* c = caption ? caption : "";
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c, t, nullptr) != 0) {
    // No display to show it on: the message must still reach the player.
    std::fprintf(stderr, "[%s] %s\n", c, t);
  }
  return 0;
}

}  // namespace pfi

namespace {
int gLockFd = -1;
}  // namespace

// The lock is an flock on a file in the working directory, held for the life of
// the process: the system drops it when the process ends in any way, a crash or a
// kill included, so a dead copy never locks the player out. The file itself stays
// and is harmless. Headless runs (the runner, the tests) may run side by side and
// never take it.
int PfSingleInstance() {
  if (pfi::Headless()) return 0;
  if (gLockFd >= 0) return 0;
  int fd = open("orvelle.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A directory we cannot write to: no way to tell, so do not stop the player.
    std::fprintf(stderr, "orvelle: cannot create orvelle.lock; not checking for another copy\n");
    return 0;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return -1;
    // Locks unsupported here (some network file systems): as above.
    std::fprintf(stderr, "orvelle: cannot lock orvelle.lock; not checking for another copy\n");
    return 0;
  }
  gLockFd = fd;
  return 0;
}

// We never write a log file of our own, so there is nothing to switch off; the few
// diagnostics (no sound device, no controllers) go to standard error, where they
// cost nothing and help whoever looks.
void PfLogFileOff() {}
