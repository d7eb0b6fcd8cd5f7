// orvelle: the game. It takes no arguments and reads no environment of its own.
#include "app/main_loop.h"
#include "platform/headless.h"

int main() {
  PfUseDevice();
  return RunGame();
}
