#include "app/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kShotFolder = "ss";

bool Exists(const char* path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}
}  // namespace

void ScreenshotPath(int year, int month, int day, int hour, int minute, int second, char* out,
                    int size) {
  if (!out || size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", kShotFolder);
  for (int i = 1; Exists(out) && i < 100; ++i) {
    std::snprintf(out, static_cast<size_t>(size), "%s/%04dy%02dm%02dd%02dh%02dm%02ds_%d.bmp",
                  kShotFolder, year, month, day, hour, minute, second, i);
  }
}

void TakeScreenshot() {
  std::error_code ec;
  if (!fs::is_directory(kShotFolder, ec)) fs::create_directory(kShotFolder, ec);
  // Without the folder the only name left would be "ss" itself; a picture saved
  // there would sit where the folder belongs, so the shot is skipped instead.
  if (!fs::is_directory(kShotFolder, ec)) return;
  PfDate now{};
  PfDateTime(&now);
  char path[128];
  ScreenshotPath(now.year, now.month, now.day, now.hour, now.minute, now.second, path,
                 sizeof path);
  PfSaveScreenArea(0, 0, kPfScreenW, kPfScreenH, path);
}
