// Runs orvelle-sim as a player would meet the game: a working folder of its own, the
// shipped dat/ (or a damaged copy of it), an input script, and the trace of every
// frame read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

inline fs::path GameDir() { return fs::path(ORVELLE_GAME_DIR); }

// Every file the game ships under dat/, relative to the game folder, sorted.
inline std::vector<std::string> ShippedFiles() {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(GameDir() / "dat")) {
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), GameDir()).string();
    if (rel == "dat/.stamp") continue;
    files.push_back(rel);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A fresh working folder whose dat/ mirrors the shipped one file by file (links, so
// one file can be replaced without copying the rest).
class WorkDir {
 public:
  WorkDir() {
    static std::atomic<int> serial{0};
    dir_ = fs::temp_directory_path() /
           ("orvelle-e2e-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~WorkDir() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  void LinkShippedData() {
    for (const std::string& rel : ShippedFiles()) {
      fs::create_directories((dir_ / rel).parent_path());
      fs::create_symlink(GameDir() / rel, dir_ / rel);
    }
  }
  const fs::path& path() const { return dir_; }
  fs::path operator/(const std::string& rel) const { return dir_ / rel; }

 private:
  fs::path dir_;
};

struct SimResult {
  int status = -1;      // exit status, or -1 when the runner did not exit normally
  int signal = 0;       // the signal that ended it, if one did
  std::string report;   // the JSON report
  std::vector<int> states;  // FuncState after every frame
  std::string err;      // standard error
};

// The number after "name": in a JSON text, or `fallback`.
inline long long JsonInt(const std::string& json, const std::string& name, long long fallback = -1) {
  const std::string key = "\"" + name + "\":";
  size_t at = json.find(key);
  if (at == std::string::npos) return fallback;
  return std::strtoll(json.c_str() + at + key.size(), nullptr, 10);
}

inline std::string JsonString(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  size_t at = json.find(key);
  if (at == std::string::npos) return "";
  size_t end = json.find('"', at + key.size());
  return json.substr(at + key.size(), end - at - key.size());
}

// `traced`: write the trace and read the states from it. A whole play's trace runs to
// tens of megabytes, so a run that needs only its report and status goes without.
inline SimResult RunSim(const WorkDir& work, const std::string& args, const std::string& input = "",
                        bool traced = true) {
  WriteText(work / "in.txt", input);
  const std::string cmd = "cd '" + work.path().string() + "' && SDL_AUDIODRIVER=dummy '" ORVELLE_SIM
                          "' --dir . --input in.txt --report report.json " +
                          std::string(traced ? "--trace trace.jsonl " : "") + args + " > sim.out 2> sim.err";
  int raw = std::system(cmd.c_str());
  SimResult r;
  if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  // The shell reports a child killed by a signal as 128 + the signal.
  if (r.status > 128 && r.status < 160) r.signal = r.status - 128;
  r.report = ReadText(work / "report.json");
  r.err = ReadText(work / "sim.err");
  std::ifstream trace(work / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) r.states.push_back(static_cast<int>(JsonInt(line, "FuncState")));
  return r;
}

inline bool Reached(const SimResult& r, int state) {
  for (int s : r.states)
    if (s == state) return true;
  return false;
}

}  // namespace e2e
