/*
 * Sleeps each frame until its slot, measured from the cycle's first frame, so one late frame does
 * not push back the rest. ResetPacing must come first.
 */
#include "app/pacing.h"

#include "platform/platform.h"


namespace {
constexpr int kCycle = 60;

struct Pacer {
  bool started = false;
  int n = 0;
  int base = 0;
  int last = 0;
  int offsets[kCycle] = {};
  int durations[kCycle] = {};
};
Pacer P;
}  // namespace

void ResetPacing(int startMs) {
  P = Pacer{};
  P.last = startMs;
  MeanFrameMs = 0;
}

void PaceFrame() {
  int wait = 0;
  if (!P.started) {
    P.started = true;
    // Whole milliseconds: slot 1 is 16, slot 2 is 33, slot 59 is 983.
    for (int i = 0; i < kCycle; ++i) P.offsets[i] = i * 1000 / kCycle;
  } else if (P.n == 0) {
    wait = P.base + 1000 - PfNowMs();
  } else {
    wait = P.offsets[P.n] + P.base - PfNowMs();
  }
  if (wait > 0) PfSleep(wait);
  int now = PfNowMs();
  // Taken after the sleep, so a late start shifts the whole cycle.
  if (P.n == 0) P.base = now;
  P.durations[P.n] = now - P.last;
  P.last = now;
  if (P.n == kCycle - 1) {
    long long sum = 0;
    for (int d : P.durations) sum += d;
    MeanFrameMs = static_cast<double>(sum) / kCycle;
  }
  P.n = (P.n + 1) % kCycle;
}
