// orvelle: the game. Without arguments it is played; `--replay FILE` watches a replay.
#include <cstdio>
#include <cstring>

#include "app/main_loop.h"
#include "app/replay.h"
#include "platform/headless.h"

int main(int argc, char** argv) {
  PfUseDevice();
  if (argc == 3 && std::strcmp(argv[1], "--replay") == 0) {
    if (int refused = WatchReplayFile(argv[2])) return refused;
  } else if (argc > 1) {
    std::fputs("usage: orvelle [--replay FILE.orr]\n", stderr);
    return 2;
  }
  return RunGame();
}
