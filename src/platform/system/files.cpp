// Where the player's files live, and the one way the game writes a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

const char* PfConfigDir() { return "."; }
const char* PfUserDataDir() { return "."; }

char* PfJoinPath(char* out, int outSize, const char* dir, const char* name) {
  if (outSize <= 0) return out;
  std::snprintf(out, static_cast<size_t>(outSize), "%s/%s", dir ? dir : ".", name ? name : "");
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
