// The process-level stand-ins: one running copy per data folder, the display check,
// the log switch and the device's message box.
#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform_internal.h"

namespace pfi {

// Implemented here for PfMessageBox in core.cpp.
int DeviceMessageBox(const char* text, const char* caption) {
  const char* t = text ? text : "";
  const char* c = caption ? caption : "";
  // On standard error as well: a box may find nothing to show itself with (no
  // display, no dialog helper), and a start from a terminal reads it there.
  std::fprintf(stderr, "[%s] %s\n", c, t);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c, t, nullptr);
  return 0;
}

}  // namespace pfi

namespace {
int gLockFd = -1;
}  // namespace

// The lock is an flock on a file in the player's data folder, held for the life of
// the process: the system drops it when the process ends in any way, a crash or a
// kill included, so a dead copy never locks the player out. The file itself stays
// and is harmless. Headless runs (the runner, the tests) may run side by side and
// never take it.
int PfSingleInstance() {
  if (pfi::Headless()) return 0;
  if (gLockFd >= 0) return 0;
  char path[4096];
  PfJoinPath(path, sizeof path, PfUserDataDir(), "orvelle.lock");
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // A folder we cannot write to: no way to tell, so do not stop the player.
    std::fprintf(stderr, "orvelle: cannot create %s (%s); not checking for another copy\n", path,
                 std::strerror(errno));
    return 0;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return -1;
    // Locks unsupported here (some network file systems): as above.
    std::fprintf(stderr, "orvelle: cannot lock %s; not checking for another copy\n", path);
    return 0;
  }
  gLockFd = fd;
  return 0;
}

namespace {
bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

// SDL falls back to its offscreen driver when no display answers; a game nobody can
// see must say so and end instead.
int PfCheckDisplay(char* why, int whySize) {
  if (pfi::Headless() || Set("SDL_VIDEODRIVER")) return 0;
  auto say = [&](const char* text) {
    if (why && whySize > 0) std::snprintf(why, static_cast<size_t>(whySize), "%s", text);
  };
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    say("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return -1;
  }
  // Only the drivers of the displays named are tried, so that SDL cannot fall back to
  // a window nobody sees; the game's own start later chooses as SDL always does.
  std::string drivers = Set("WAYLAND_DISPLAY") ? "wayland" : "";
  if (Set("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (opened) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!opened) {
    std::string named;
    if (Set("WAYLAND_DISPLAY")) named = std::string("WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY");
    if (Set("DISPLAY")) named += (named.empty() ? "DISPLAY=" : ", DISPLAY=") + std::string(std::getenv("DISPLAY"));
    char text[512];
    std::snprintf(text, sizeof text, "cannot open the display (%s): %s", named.c_str(), SDL_GetError());
    say(text);
    return -1;
  }
  return 0;
}

// We never write a log file of our own, so there is nothing to switch off; the few
// diagnostics (no sound device, no controllers) go to standard error, where they
// cost nothing and help whoever looks.
void PfLogFileOff() {}
