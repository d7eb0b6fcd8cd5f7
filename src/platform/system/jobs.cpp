#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

constexpr int kMostHelpers = 3;
// Some tens of microseconds of pausing, about what one job takes.
constexpr int kPausesBeforeYield = 2000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// Helpers sleep between batches. Each batch has its own number; the next job to take
// is claimed together with that number in one word, so a helper that wakes late
// can never take a job of a batch that has already moved on.
class JobPool {
 public:
  explicit JobPool(int helpers) { Start(helpers); }
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;
  ~JobPool() { Stop(); }

  int Helpers() const { return static_cast<int>(threads_.size()); }

  void Resize(int helpers) {
    Stop();
    Start(helpers);
  }

  void Run(int count, PfJobFn job, void* context) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
      for (int i = 0; i < count; ++i) job(i, context);
      return;
    }
    Batch batch;
    {
      const std::lock_guard lock(mutex_);
      batch = Batch{job, context, count, ++number_};
      batch_ = batch;
      done_.store(0, std::memory_order_relaxed);
      next_.store(static_cast<uint64_t>(batch.number) << 32, std::memory_order_release);
    }
    wake_.notify_all();
    Work(batch);
    // What is left are the jobs the helpers are running right now. A helper the
    // system has put aside mid-job may need this core to finish it, so a long wait
    // gives the core away between looks.
    for (int looks = 0; done_.load(std::memory_order_acquire) < count; ++looks) {
      if (looks < kPausesBeforeYield)
        Pause();
      else
        std::this_thread::yield();
    }
  }

 private:
  struct Batch {
    PfJobFn job = nullptr;
    void* context = nullptr;
    int count = 0;
    uint32_t number = 0;
  };

  void Start(int helpers) {
    stop_ = false;
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  void Work(const Batch& batch) {
    uint64_t word = next_.load(std::memory_order_acquire);
    for (;;) {
      const auto index = static_cast<uint32_t>(word);
      if (static_cast<uint32_t>(word >> 32) != batch.number ||
          index >= static_cast<uint32_t>(batch.count))
        return;
      if (!next_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel)) continue;
      batch.job(static_cast<int>(index), batch.context);
      done_.fetch_add(1, std::memory_order_release);
      word = next_.load(std::memory_order_acquire);
    }
  }

  void Serve() {
    uint32_t seen = 0;
    {
      const std::lock_guard lock(mutex_);
      seen = number_;
    }
    for (;;) {
      Batch batch;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || number_ != seen; });
        if (stop_) return;
        seen = number_;
        batch = batch_;
      }
      Work(batch);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;      // under mutex_
  uint32_t number_ = 0;    // under mutex_
  Batch batch_;            // under mutex_
  std::atomic<uint64_t> next_{0};
  std::atomic<int> done_{0};
  std::vector<std::thread> threads_;
};

// The cores this process may run on: under taskset or a container's CPU set that
// is fewer than the machine has, and helpers beyond them would only take turns.
int UsableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

int DefaultHelpers() { return std::clamp(UsableCores() - 1, 0, kMostHelpers); }

JobPool& Pool() {
  static JobPool pool(DefaultHelpers());
  return pool;
}

}  // namespace

void PfRunJobs(int count, PfJobFn job, void* context) { Pool().Run(count, job, context); }

int PfJobHelpers() { return Pool().Helpers(); }

void PfSetJobHelpers(int helpers) { Pool().Resize(std::clamp(helpers, 0, kMostHelpers)); }
