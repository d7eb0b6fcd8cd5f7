// orvelle: the game. The command line is read first (--help and --version touch no
// file); then the display, the folders and the single copy are checked before the
// game starts.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "core/notice.h"
#include "platform/headless.h"

int main(int argc, char** argv) {
  CommandLine options;
  const std::string error = ParseCommandLine(argc, argv, &options);
  if (!error.empty()) {
    std::fprintf(stderr, "orvelle: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }

  PfUseDevice();
  char why[1024] = {};
  if (PfCheckDisplay(why, sizeof why) != 0 || PfChooseFolders(nullptr, why, sizeof why) != 0) {
    std::fprintf(stderr, "orvelle: %s\n", why);
    return 1;
  }
  if (PfSingleInstance() != 0) {
    PfMessageBox("Orvelle is already running", "Orvelle");  // on standard error too
    return 1;
  }
  const int status = RunGame();
  // A failed write the player has not seen yet (the last save, at the end) is told now.
  ShowUnseenWriteNotice();
  return status;
}
