// Where the game's data and the player's files live, and the one way the game writes
// a file.
#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// The installed data folder as seen from the installed executable's folder; the build
// passes the one its install rules use.
#ifndef ORVELLE_DATA_FROM_BIN
#define ORVELLE_DATA_FROM_BIN "../share/games/orvelle"
#endif

namespace {

struct Folders {
  int mode = kPfFoldersWorkingDir;
  std::string data = ".";
  std::string config = ".";
  std::string userData = ".";
};
Folders gFolders;

bool IsDir(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Normalised(const std::string& path) {
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real)) return real;
  return WithoutTrailingSlashes(path);
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rule: a
// relative one is ignored), else the default under the home folder.
std::string XdgFolder(const char* variable, const std::string& home, const char* fallback) {
  const char* v = std::getenv(variable);
  if (v && v[0] == '/') return WithoutTrailingSlashes(v);
  return home.empty() ? std::string() : home + "/" + fallback;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return WithoutTrailingSlashes(home);
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    return WithoutTrailingSlashes(pw->pw_dir);
  }
  return std::string();
}

// Makes path and any missing folder above it, each new one 0700 (the player's files
// are nobody else's business); folders that exist are left as they are. 0 or errno.
int MakeFolders(const std::string& path) {
  if (IsDir(path)) return 0;
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (!IsDir(part)) return ENOTDIR;
  }
  return 0;
}

void Say(char* why, int whySize, const std::string& text) {
  if (why && whySize > 0) std::snprintf(why, static_cast<size_t>(whySize), "%s", text.c_str());
}

}  // namespace

const char* PfConfigDir() { return gFolders.config.c_str(); }
const char* PfUserDataDir() { return gFolders.userData.c_str(); }
const char* PfDataDir() { return gFolders.data.c_str(); }
int PfFolderMode() { return gFolders.mode; }

void PfResetFolders() { gFolders = Folders{}; }

int PfChooseFolders(const char* exeDir, char* why, int whySize) {
  std::string base;
  if (exeDir && *exeDir) {
    base = exeDir;
  } else {
    char* sdlBase = SDL_GetBasePath();
    if (!sdlBase) {
      Say(why, whySize, std::string("cannot tell where the game is installed: ") + SDL_GetError());
      return -1;
    }
    base = sdlBase;
    SDL_free(sdlBase);
  }
  base = WithoutTrailingSlashes(base);

  Folders chosen;
  const std::string installed = base + "/" ORVELLE_DATA_FROM_BIN;
  if (IsDir(base + "/dat")) {
    chosen.mode = kPfFoldersPortable;
    chosen.data = base;
    chosen.config = base;
    chosen.userData = base;
  } else if (IsDir(installed + "/dat")) {
    chosen.mode = kPfFoldersInstalled;
    chosen.data = Normalised(installed);
    const std::string home = HomeFolder();
    const std::string config = XdgFolder("XDG_CONFIG_HOME", home, ".config");
    const std::string data = XdgFolder("XDG_DATA_HOME", home, ".local/share");
    const char* own = std::getenv("ORVELLE_HOME");
    if ((config.empty() || data.empty()) && !(own && *own)) {
      Say(why, whySize, "no home folder to keep the settings and records in (set HOME or ORVELLE_HOME)");
      return -1;
    }
    chosen.config = config + "/orvelle";
    chosen.userData = data + "/orvelle";
  } else {
    Say(why, whySize, "the game data is missing: neither " + base + "/dat nor " + Normalised(installed) +
                          "/dat is there");
    return -1;
  }
  const char* own = std::getenv("ORVELLE_HOME");
  const bool ownHome = own && *own;
  if (ownHome) {
    // Made absolute now: a content read must never take it for a path under dat/'s folder.
    std::string home = own;
    if (home[0] != '/') {
      char cwd[PATH_MAX];
      if (::getcwd(cwd, sizeof cwd)) home = std::string(cwd) + "/" + home;
    }
    chosen.config = WithoutTrailingSlashes(home);
    chosen.userData = chosen.config;
  }
  // The folders of the installed mode and ORVELLE_HOME are made now, at the first
  // start; one that cannot be made shows as a failed write when the game writes there.
  if (chosen.mode == kPfFoldersInstalled || ownHome) {
    for (const std::string* dir : {&chosen.config, &chosen.userData}) {
      if (int err = MakeFolders(*dir); err != 0) {
        std::fprintf(stderr, "orvelle: cannot make the folder %s: %s\n", dir->c_str(), std::strerror(err));
      }
    }
  }
  gFolders = chosen;
  return 0;
}

const char* pfi::ContentPath(const char* path, std::string* storage) {
  if (!path || path[0] == '/' || gFolders.data == ".") return path;
  *storage = gFolders.data + "/" + path;
  return storage->c_str();
}

char* PfJoinPath(char* out, int outSize, const char* dir, const char* name) {
  if (outSize <= 0) return out;
  // The working directory is left implicit, so names there read as they always have.
  if (!dir || std::strcmp(dir, ".") == 0) {
    std::snprintf(out, static_cast<size_t>(outSize), "%s", name ? name : "");
  } else {
    std::snprintf(out, static_cast<size_t>(outSize), "%s/%s", dir, name ? name : "");
  }
  return out;
}

namespace {

bool WriteAll(int fd, const char* buf, int size) {
  while (size > 0) {
    ssize_t n = ::write(fd, buf, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    buf += n;
    size -= static_cast<int>(n);
  }
  return true;
}

// The folder part of path ("." when it has none), for the temporary file and the
// directory sync.
void FolderOf(const char* path, char* out, size_t outSize) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) {
    std::snprintf(out, outSize, ".");
  } else if (slash == path) {
    std::snprintf(out, outSize, "/");
  } else {
    std::snprintf(out, outSize, "%.*s", static_cast<int>(slash - path), path);
  }
}

}  // namespace

int PfWriteFileAtomic(const char* path, const void* data, int size) {
  if (!path || !*path || size < 0 || (size > 0 && !data)) return EINVAL;
  char temp[4096];
  if (std::snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= static_cast<int>(sizeof temp)) {
    return ENAMETOOLONG;
  }
  // A name of our own: two writers of the same file never share or unlink each
  // other's half-written temporary file.
  int fd = ::mkostemp(temp, O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (!WriteAll(fd, static_cast<const char*>(data), size) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  // mkstemp makes the file 0600; settings and saves are the player's own, readable
  // by them as the old files were.
  if (err == 0 && ::chmod(temp, 0644) != 0) err = errno;
  if (err == 0 && std::rename(temp, path) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp);
    return err;
  }
  // The rename itself reaches the disk with the folder.
  char folder[4096];
  FolderOf(path, folder, sizeof folder);
  int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}
