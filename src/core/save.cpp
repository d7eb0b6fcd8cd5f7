#include "core/save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "core/notice.h"
#include "platform/platform.h"

int32_t WindowMode = 1;
int32_t SeVolume = 100;
int32_t BgmVolume = 80;
int32_t Wallpaper[5] = {0, 1, 2, 3, 0};
int32_t Brightness[5] = {100, 100, 100, 100, 100};
int32_t CenterMarkMode = 1;
int32_t GrazeCircleMode = 0;
int32_t WallUnlock[50] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
uint32_t BestScore[300];
int32_t ParRecord[300];
int32_t ClearMarks[300];
int32_t HitTotal[300];
int32_t FiredTotal[300];

namespace {

// Constants of the file format: a build with other values reads no existing file.
constexpr uint32_t kMaskSeeds[4] = {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au};
constexpr int kMaskBound = 0x7FFFFFFF;

uint32_t SaveMask[kSaveWords];

// Word positions in the file.
constexpr int kWordWindowMode = 0;
constexpr int kWordSeVolume = 1;
constexpr int kWordBgmVolume = 2;
constexpr int kWordCenterMark = 3;
constexpr int kWordGrazeCircle = 4;
constexpr int kWordWallpaper = 10;
constexpr int kWordBrightness = 15;
constexpr int kWordWallUnlock = 50;
constexpr int kWordBestScore = 100;
constexpr int kWordParRecord = 400;
constexpr int kWordClearMarks = 700;
constexpr int kWordHitTotal = 1000;
constexpr int kWordFiredTotal = 1300;
constexpr int kWordCheck = kSaveWords - 1;

uint32_t GetWord(const uint8_t* image, int index) {
  const uint8_t* b = image + static_cast<size_t>(index) * 4;
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

void PutWord(uint8_t* image, int index, uint32_t value) {
  uint8_t* b = image + static_cast<size_t>(index) * 4;
  b[0] = static_cast<uint8_t>(value);
  b[1] = static_cast<uint8_t>(value >> 8);
  b[2] = static_cast<uint8_t>(value >> 16);
  b[3] = static_cast<uint8_t>(value >> 24);
}

uint32_t CheckWordOf(const uint8_t* image) {
  uint32_t x = 0;
  for (int i = 0; i < kWordCheck; ++i) x ^= GetWord(image, i);
  return SaveMask[kWordCheck] ^ x;
}

// Writes all of buf, retrying short writes; false on any failure.
bool WriteAll(int fd, const uint8_t* buf, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, buf, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    buf += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void BuildSaveMask() {
  for (int pass = 0; pass < 4; ++pass) {
    PfSeedRand(kMaskSeeds[pass]);
    for (int i = 0; i < kSaveWords; ++i) {
      int s = PfRand(1);
      int m = PfRand(kMaskBound);
      uint32_t v = static_cast<uint32_t>(s ? m : -m);
      SaveMask[i] = pass == 0 ? v : SaveMask[i] ^ v;
    }
  }
}

void SetSaveDefaults() {
  WindowMode = 1;
  SeVolume = 100;
  BgmVolume = 80;
  const int32_t wallpapers[5] = {0, 1, 2, 3, 0};
  for (int i = 0; i < 5; ++i) {
    Wallpaper[i] = wallpapers[i];
    Brightness[i] = 100;
  }
  CenterMarkMode = 1;
  GrazeCircleMode = 0;
  for (int i = 0; i < 50; ++i) WallUnlock[i] = i < 12 ? 1 : 0;
  std::memset(BestScore, 0, sizeof BestScore);
  std::memset(ParRecord, 0, sizeof ParRecord);
  std::memset(ClearMarks, 0, sizeof ClearMarks);
  std::memset(HitTotal, 0, sizeof HitTotal);
  std::memset(FiredTotal, 0, sizeof FiredTotal);
}

void EncodeSave(uint8_t out[kSaveBytes]) {
  std::memset(out, 0, kSaveBytes);
  auto put = [out](int index, int32_t value) { PutWord(out, index, static_cast<uint32_t>(value)); };
  put(kWordWindowMode, WindowMode);
  put(kWordSeVolume, SeVolume);
  put(kWordBgmVolume, BgmVolume);
  put(kWordCenterMark, CenterMarkMode);
  put(kWordGrazeCircle, GrazeCircleMode);
  for (int i = 0; i < 5; ++i) {
    put(kWordWallpaper + i, Wallpaper[i]);
    put(kWordBrightness + i, Brightness[i]);
  }
  for (int i = 0; i < 50; ++i) put(kWordWallUnlock + i, WallUnlock[i]);
  for (int i = 0; i < 300; ++i) {
    PutWord(out, kWordBestScore + i, BestScore[i]);
    put(kWordParRecord + i, ParRecord[i]);
    put(kWordClearMarks + i, ClearMarks[i]);
    put(kWordHitTotal + i, HitTotal[i]);
    put(kWordFiredTotal + i, FiredTotal[i]);
  }
  for (int i = 0; i < kSaveWords; ++i) PutWord(out, i, GetWord(out, i) ^ SaveMask[i]);
  PutWord(out, kWordCheck, CheckWordOf(out));
}

bool SaveCheckWordValid(const uint8_t image[kSaveBytes]) {
  return GetWord(image, kWordCheck) == CheckWordOf(image);
}

void DecodeSave(const uint8_t image[kSaveBytes]) {
  auto get = [image](int index) { return static_cast<int32_t>(GetWord(image, index) ^ SaveMask[index]); };
  WindowMode = get(kWordWindowMode);
  SeVolume = get(kWordSeVolume);
  BgmVolume = get(kWordBgmVolume);
  CenterMarkMode = get(kWordCenterMark);
  GrazeCircleMode = get(kWordGrazeCircle);
  for (int i = 0; i < 5; ++i) {
    Wallpaper[i] = get(kWordWallpaper + i);
    Brightness[i] = get(kWordBrightness + i);
  }
  for (int i = 0; i < 50; ++i) WallUnlock[i] = get(kWordWallUnlock + i);
  for (int i = 0; i < 300; ++i) {
    BestScore[i] = static_cast<uint32_t>(get(kWordBestScore + i));
    ParRecord[i] = get(kWordParRecord + i);
    ClearMarks[i] = get(kWordClearMarks + i);
    HitTotal[i] = get(kWordHitTotal + i);
    FiredTotal[i] = get(kWordFiredTotal + i);
  }
}

int LoadSave() {
  char path[4096];
  std::FILE* f = std::fopen(PfJoinPath(path, sizeof path, PfUserDataDir(), kSavePath), "rb");
  if (!f) {
    // Only a file that is not there at all is a first start. One that exists but
    // cannot be read must not be replaced by the defaults: that would throw away
    // the player's records.
    if (errno != ENOENT) {
      PfMessageBox(kSaveDamagedText, kSaveDamagedCaption);
      return -1;
    }
    SetSaveDefaults();
    WriteSave();
    return 0;
  }
  uint8_t image[kSaveBytes] = {};
  size_t got = std::fread(image, 1, kSaveBytes, f);
  (void)got;  // a short file stays padded with zeros and fails the check
  std::fclose(f);
  if (!SaveCheckWordValid(image)) {
    PfMessageBox(kSaveDamagedText, kSaveDamagedCaption);
    return -1;
  }
  DecodeSave(image);
  return 0;
}

int WriteSave() {
  uint8_t image[kSaveBytes];
  EncodeSave(image);
  // The whole image goes to a temporary file first and replaces save.dat only once
  // it is safely on disk, so a crash or a kill mid-write leaves the old file whole.
  // A stale temporary file (or a link left in its place) is removed rather than
  // written through.
  char temp[4096], path[4096];
  PfJoinPath(temp, sizeof temp, PfUserDataDir(), kSaveTempPath);
  PfJoinPath(path, sizeof path, PfUserDataDir(), kSavePath);
  ::unlink(temp);
  int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportWriteFailure(path, errno);
    return -1;
  }
  bool ok = WriteAll(fd, image, kSaveBytes) && ::fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp, path) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    std::remove(temp);
    ReportWriteFailure(path, err != 0 ? err : EIO);
    return -1;
  }
  // The rename itself reaches the disk with the directory.
  int dir = ::open(PfUserDataDir(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}
