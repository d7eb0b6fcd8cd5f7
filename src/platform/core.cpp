// The backend-independent half of the platform: backend choice, clock, random
// numbers, the debug overlay's line store, content files and handle dispatch.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "platform/platform_internal.h"

namespace pfi {

State& St() {
  static State state;
  return state;
}

std::vector<std::string>& DebugLines() {
  static std::vector<std::string> lines;
  return lines;
}

// Keyed by the exact text of a line and never cleared here, so the totals run for the whole
// process.
static std::map<std::string, int>& DebugCounts() {
  static std::map<std::string, int> counts;
  return counts;
}

// Lines are counted when they are presented, not when printed, so text never shown is not counted.
// A line printed twice before one presentation adds 2. Clearing afterwards lets the next frame
// start empty.
void NoteDebugLinesPresented() {
  for (const std::string& line : DebugLines()) ++DebugCounts()[line];
  DebugLines().clear();
}

static std::string& LastMessageBox() {
  static std::string text;
  return text;
}

// Implemented by the device backend.
int DevicePumpMessages();
int DeviceMessageBox(const char* text, const char* caption);

}  // namespace pfi

using pfi::St;

// ---------------------------------------------------------------- backend choice

void PfUseDevice() { St().backend = pfi::Backend::Device; }

// Restarts the virtual clock and the frame count, but leaves hooks and scripted input as they were
// set before.
void PfUseHeadless(const PfHeadlessOptions& options) {
  St().backend = pfi::Backend::Headless;
  St().headless = options;
  St().virtualMs = options.clockStartMs;
  St().frame = 0;
}

bool PfIsHeadless() { return pfi::Headless(); }

void PfHeadlessSetHooks(PfHeadlessHooks hooks) { St().hooks = std::move(hooks); }

// Copies the keys, so the caller's array may go away. The state holds for every later read until
// the next call replaces it.
void PfHeadlessSetInput(const uint8_t keys[256], uint32_t pad) {
  for (int i = 0; i < 256; ++i) St().scriptedKeys[i] = keys[i];
  St().scriptedPad = pad;
}

int PfHeadlessFrame() { return St().frame; }

const std::map<std::string, int>& PfHeadlessDebugCounts() { return pfi::DebugCounts(); }
const std::string& PfHeadlessLastMessageBox() { return pfi::LastMessageBox(); }

int PfPumpMessages() {
  if (pfi::Headless()) {
    // The counter moves on before the hook runs: on the first pump the hook receives 0 while
    // PfHeadlessFrame already returns 1.
    int frame = St().frame++;
    if (St().hooks.onPump && St().hooks.onPump(frame)) return 1;
    return 0;
  }
  return pfi::DevicePumpMessages();
}

int PfMessageBox(const char* text, const char* caption) {
  // Recorded before the backend is chosen, so both kinds of run can report it. Null becomes an
  // empty text because std::string cannot be built from a null pointer.
  pfi::LastMessageBox() = text ? text : "";
  if (pfi::Headless()) {
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    return 0;
  }
  return pfi::DeviceMessageBox(text, caption);
}

// ---------------------------------------------------------------- time

static int64_t WallMs() {
  using namespace std::chrono;
  // Set on the first call, so wall time counts from the first time anyone asks, not from process
  // start.
  static const steady_clock::time_point start = steady_clock::now();
  return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

int PfNowMs() {
  if (pfi::Headless()) return static_cast<int>(St().virtualMs);
  return static_cast<int>(WallMs());
}

void PfSleep(int ms) {
  if (ms <= 0) return;
  if (pfi::Headless()) {
    // Headless sleep returns at once and only moves the virtual clock, which nothing else here
    // advances; a loop waiting on PfNowMs must therefore sleep to make progress.
    St().virtualMs += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PfDateTime(PfDate* out) {
  if (!out) return;
  std::tm tm{};
  if (pfi::Headless()) {
    const PfDate& d = St().headless.date;
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    // The whole virtual time elapsed goes into the seconds field, which may run far past 59. A
    // start of 23:59:50 plus 15000 ms gives 65 seconds, which timegm turns into 00:00:05 of the
    // next day.
    tm.tm_sec = d.second + static_cast<int>((St().virtualMs - St().headless.clockStartMs) / 1000);
    tm.tm_isdst = 0;
    // timegm normalises the fields without looking at the machine's time zone.
    std::time_t t = timegm(&tm);
    gmtime_r(&t, &tm);
  } else {
    std::time_t t = std::time(nullptr);
    localtime_r(&t, &tm);
  }
  *out = PfDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// ---------------------------------------------------------------- random numbers

static std::mt19937& Generator() {
  static std::mt19937 gen;  // default-seeded (5489) until the game seeds it
  return gen;
}

void PfSeedRand(uint32_t seed) { Generator().seed(seed); }

int PfRand(int n) {
  uint64_t word = Generator()();
  // A range below 0 has no values but 0; the word is still drawn so the sequence
  // that follows does not depend on it.
  if (n <= 0) return 0;
  // Results run from 0 to n inclusive, hence the + 1. The 32-bit word is scaled to the range by
  // keeping the top half of the product: for n = 9, a word of 2^31 gives 5. The range is at most
  // 2^31, so the product fits in 64 bits.
  uint64_t range = static_cast<uint64_t>(n) + 1;
  return static_cast<int>((word * range) >> 32);
}

// ---------------------------------------------------------------- debug overlay

void PfDebugPrint(const char* fmt, ...) {
  char buf[1024];
  va_list args;
  va_start(args, fmt);
  // Longer text is cut to 1023 characters plus the terminator. Trailing line ends are dropped
  // below so that "x" and "x\n" share one count.
  std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  std::string line(buf);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  pfi::DebugLines().push_back(line);
}

// ---------------------------------------------------------------- content files

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
// A handle is the index plus 1, which leaves 0 free to mean failure. Files still open at exit are
// closed by the deleter, which unique_ptr does not call for empty slots.
std::vector<std::unique_ptr<std::FILE, FileCloser>>& ContentFiles() {
  static std::vector<std::unique_ptr<std::FILE, FileCloser>> files;
  return files;
}
std::FILE* ContentFile(int handle) {
  auto& files = ContentFiles();
  if (handle <= 0 || handle > static_cast<int>(files.size())) return nullptr;
  return files[handle - 1].get();
}
}  // namespace

int PfOpenContent(const char* path) {
  if (!path) return 0;
  std::string joined;
  std::FILE* f = std::fopen(pfi::ContentPath(path, &joined), "rb");
  if (!f) return 0;
  auto& files = ContentFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    // Takes the first closed slot, so a handle number can come back for another file once it has
    // been closed.
    if (!files[i]) {
      files[i].reset(f);
      return static_cast<int>(i) + 1;
    }
  }
  files.emplace_back(f);
  return static_cast<int>(files.size());
}

// Returns the length without the line end. An empty line gives 0, while -1 means the end of the
// file or bad arguments.
int PfReadContentLine(char* buf, int size, int handle) {
  std::FILE* f = ContentFile(handle);
  if (!f || !buf || size <= 0) return -1;
  int n = 0;
  int c = std::fgetc(f);
  if (c == EOF) {
    buf[0] = '\0';
    return -1;
  }
  while (c != EOF && c != '\n') {
    // Characters that do not fit are read and dropped, so the next call starts on the next line:
    // with size 4, "abcdef" stores "abc" and returns 3.
    if (n < size - 1) buf[n++] = static_cast<char>(c);
    c = std::fgetc(f);
  }
  if (n > 0 && buf[n - 1] == '\r') --n;
  buf[n] = '\0';
  return n;
}

int PfReadContentChar(int handle) {
  std::FILE* f = ContentFile(handle);
  if (!f) return -1;
  int c = std::fgetc(f);
  return c == EOF ? -1 : c;
}

int PfCloseContent(int handle) {
  if (!ContentFile(handle)) return -1;
  // The slot is emptied but not erased, since erasing would shift the handles of files opened
  // later. Closing again gives -1 until the slot is reused.
  ContentFiles()[handle - 1].reset();
  return 0;
}

// ---------------------------------------------------------------- handles and input

int PfReleaseHandle(int handle) {
  if (pfi::HandleIs(handle, pfi::Kind::Image)) return pfi::ReleaseImage(handle);
  if (pfi::HandleIs(handle, pfi::Kind::Font)) return pfi::ReleaseFont(handle);
  if (pfi::HandleIs(handle, pfi::Kind::Sound)) return pfi::ReleaseSound(handle);
  return -1;
}

int PfReadKeyboard(uint8_t keys[256]) {
  if (!keys) return -1;
  if (pfi::Headless()) {
    for (int i = 0; i < 256; ++i) keys[i] = St().scriptedKeys[i];
  } else {
    pfi::DeviceReadKeyboard(keys);
  }
  return 0;
}

uint32_t PfReadPad() { return pfi::Headless() ? St().scriptedPad : pfi::DeviceReadPad(); }
