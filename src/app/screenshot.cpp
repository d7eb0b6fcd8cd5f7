/*
 * Makes sure the folder exists, stamps the local time, picks a free name and saves the screen
 * there, handing failures to ReportWriteFailure.
 */
#include "app/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/notice.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kShotFolder = "ss";

// The error_code overload does not throw; a failed lookup gives false, so the name counts as free.
bool Exists(const char* path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}
}  // namespace

void ScreenshotPath(int year, int month, int day, int hour, int minute, int second, char* out,
                    int size) {
  if (!out || size <= 0) return;
  char folder[4096];
  PfJoinPath(folder, sizeof folder, PfUserDataDir(), kShotFolder);
  std::snprintf(out, static_cast<size_t>(size), "%s", folder);
  // With _1 and _2 taken, out ends in _3.bmp. While the folder is missing the loop never runs and
  // out stays the folder's path.
  for (int i = 1; Exists(out) && i < 100; ++i) {
    std::snprintf(out, static_cast<size_t>(size), "%s/%04dy%02dm%02dd%02dh%02dm%02ds_%d.bmp",
                  folder, year, month, day, hour, minute, second, i);
  }
}

void TakeScreenshot() {
  char folder[4096];
  PfJoinPath(folder, sizeof folder, PfUserDataDir(), kShotFolder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fs::create_directory(folder, ec);
  // Without the folder the only name left would be "ss" itself; a picture saved
  // there would sit where the folder belongs, so the shot is skipped instead.
  if (!fs::is_directory(folder, ec)) {
    // ENOTDIR covers a check that succeeded but found something else, such as a file named ss.
    ReportWriteFailure(folder, ec ? ec.value() : ENOTDIR);
    return;
  }
  PfDate now{};
  PfDateTime(&now);
  char path[4096 + 64];
  ScreenshotPath(now.year, now.month, now.day, now.hour, now.minute, now.second, path,
                 sizeof path);
  // Cleared so that an older error is not reported for this save; EIO stands in when errno stays
  // 0.
  errno = 0;
  if (PfSaveScreenArea(0, 0, kPfScreenW, kPfScreenH, path) != 0) {
    ReportWriteFailure(path, errno != 0 ? errno : EIO);
  }
}
