// orvelle-sim: runs the game headless (interface in docs/sim.md).
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "app/platform/headless.h"
#include "report.h"

int main(int argc, char** argv) {
  int frames = 60;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--frames") frames = std::stoi(argv[++i]);
  }
  PfHeadlessOptions options;
  options.video = false;
  PfUseHeadless(options);
  PfHeadlessSetHooks({[frames](int frame) { return frame >= frames; }, nullptr});
  int code = RunGame();
  RunInfo run{PfHeadlessFrame(), code, false};
  std::printf("%s\n", BuildReport(run).Text().c_str());
  return code < 0 ? 255 : code;
}
