// Every picture under dat/img/, and the contact sheet that shows them all at once.
// Each file is drawn by its own function, so files can be made on several threads
// in any order and still come out byte for byte the same.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "content.h"
#include "img/art.h"
#include "png_write.h"
#include "text_render.h"

std::vector<ImageJob> AllImageJobs() {
  std::vector<ImageJob> jobs;
  AddBackgroundJobs(jobs);
  AddActorJobs(jobs);
  AddEffectJobs(jobs);
  AddBulletJobs(jobs);
  AddBoardJobs(jobs);
  AddTextJobs(jobs);
  AddPauseJobs(jobs);
  return jobs;
}

namespace {

int WorkerCount(size_t jobs) {
  unsigned n = std::thread::hardware_concurrency();
  if (n == 0) n = 2;
  return static_cast<int>(std::min<size_t>(std::min(n, 16u), jobs));
}

// Runs fn(i) for i = 0..count-1 on a few threads; results land by index.
void ParallelFor(size_t count, const std::function<void(size_t)>& fn) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  int workers = WorkerCount(count);
  for (int t = 0; t < workers; ++t) {
    threads.emplace_back([&] {
      for (size_t i = next++; i < count; i = next++) fn(i);
    });
  }
  for (std::thread& th : threads) th.join();
}

bool CheckSize(const ImageJob& job, const Canvas& c) {
  if (c.w == job.cellW * job.cols && c.h == job.cellH * job.rows) return true;
  std::fprintf(stderr, "orvelle-content: %s is %dx%d, its cells need %dx%d\n", job.path.c_str(), c.w,
               c.h, job.cellW * job.cols, job.cellH * job.rows);
  return false;
}

}  // namespace

bool WriteImages(const std::string& outDir) {
  if (!FontsAvailable()) {
    std::fprintf(stderr, "orvelle-content: IPAGothic and IPAMincho are needed for the text pictures\n");
    return false;
  }
  // A folder that cannot be made fails at once instead of after drawing everything.
  std::error_code ec;
  std::filesystem::create_directories(outDir + "/dat/img", ec);
  if (ec) {
    std::fprintf(stderr, "orvelle-content: cannot make %s/dat/img: %s\n", outDir.c_str(), ec.message().c_str());
    return false;
  }
  std::vector<ImageJob> jobs = AllImageJobs();
  std::vector<char> ok(jobs.size(), 0);
  ParallelFor(jobs.size(), [&](size_t i) {
    Canvas c = jobs[i].draw();
    ok[i] = CheckSize(jobs[i], c) && WritePng(outDir + "/" + jobs[i].path, c.ToPicture(jobs[i].opaque));
    if (!ok[i]) std::fprintf(stderr, "orvelle-content: could not write %s\n", jobs[i].path.c_str());
  });
  return std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; });
}

namespace {

// Area-averaged resampling to an arbitrary size (nearest when enlarging).
Canvas Resample(const Canvas& src, int w, int h) {
  Canvas out(w, h);
  double sx = static_cast<double>(src.w) / w, sy = static_cast<double>(src.h) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
      Px acc;
      int n = 0;
      for (int j = y0; j < std::min(y1, src.h); ++j)
        for (int i = x0; i < std::min(x1, src.w); ++i) {
          const Px& p = src.At(i, j);
          acc.r += p.r; acc.g += p.g; acc.b += p.b; acc.a += p.a;
          ++n;
        }
      if (n) out.At(x, y) = Px{acc.r / n, acc.g / n, acc.b / n, acc.a / n};
    }
  }
  return out;
}

struct Tile {
  Canvas pic;
  std::string label;
  int x = 0, y = 0;
};

}  // namespace

bool WriteContactSheet(const std::string& file) { return WriteContactSheet(file, ""); }

bool WriteContactSheet(const std::string& file, const std::string& filter) {
  if (!FontsAvailable()) return false;
  std::vector<ImageJob> jobs;
  for (ImageJob& j : AllImageJobs())
    if (filter.empty() || j.path.find(filter) != std::string::npos) jobs.push_back(std::move(j));
  const double zoom = filter.empty() ? 1.0 : 3.0;
  std::vector<Tile> tiles(jobs.size());
  ParallelFor(jobs.size(), [&](size_t i) {
    Canvas c = jobs[i].draw();
    // Small sprites are enlarged so their shapes can be judged; big sheets shrink.
    double k = 1.0;
    int longest = std::max(c.w, c.h);
    if (longest > 560) k = 560.0 / longest;
    else if (c.w <= 400 && c.h <= 64) k = 3.0;
    else if (c.w <= 700 && c.h <= 140) k = 2.0;
    if (zoom > 1) k = std::max(k, std::min(zoom, 480.0 / longest));
    if (c.w * k > 1900) k = 1900.0 / c.w;
    int w = std::max(1, static_cast<int>(c.w * k)), h = std::max(1, static_cast<int>(c.h * k));
    tiles[i].pic = (w == c.w && h == c.h) ? c : Resample(c, w, h);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s  %dx%d  (%d x %d cells of %dx%d)", jobs[i].path.c_str() + 8, c.w,
                  c.h, jobs[i].cols, jobs[i].rows, jobs[i].cellW, jobs[i].cellH);
    tiles[i].label = buf;
  });
  // Shelf packing in list order.
  const int sheetW = 2000, gap = 10, labelH = 18;
  int x = gap, y = gap, shelfH = 0;
  for (Tile& t : tiles) {
    int tw = std::max(t.pic.w, static_cast<int>(t.label.size()) * 7), th = t.pic.h + labelH;
    if (x + tw + gap > sheetW) {
      x = gap;
      y += shelfH + gap;
      shelfH = 0;
    }
    t.x = x;
    t.y = y;
    x += tw + gap;
    shelfH = std::max(shelfH, th);
  }
  int sheetH = y + shelfH + gap;
  Canvas sheet(sheetW, sheetH);
  sheet.Fill(Rgb{0.16, 0.16, 0.19});
  TextStyle label;
  label.size = 12;
  label.top = label.bottom = Rgb{0.85, 0.88, 0.95};
  for (const Tile& t : tiles) {
    // A dark checkerboard behind each picture shows its transparency.
    sheet.Paint(t.x, t.y + labelH, t.pic.w, t.pic.h, [&](double px, double py) {
      int cx = static_cast<int>(px - t.x) / 8, cy = static_cast<int>(py - t.y) / 8;
      double v = ((cx + cy) & 1) ? 0.05 : 0.09;
      return Solid(Rgb{v, v, v * 1.3}, 1);
    });
    sheet.Blit(t.pic, t.x, t.y + labelH);
    DrawText(sheet, t.x, t.y + 13, t.label, label);
  }
  return WritePng(file, sheet.ToPicture(true));
}
