// Until the scene states exist this is the smallest loop that shows the loading
// picture: pump, clear, draw, present, pace.
#include "app/main_loop.h"

#include "app/game_state.h"
#include "app/platform/platform.h"

void RequestDirectPlay(int, int, int, int, int) {}

int RunGame() {
  PfSetWindowStyle(1);
  PfSetWindowIcon(103);
  PfSetWindowTitle("Orvelle");
  PfSetWindowed(1);
  if (PfInit() == -1) return -1;
  if (PfSetDrawTarget(kPfBackBuffer) != 0) return -1;
  int next = PfNowMs();
  for (;;) {
    if (PfPumpMessages() != 0) break;
    if (PfClearDrawTarget() != 0) break;
    PfDrawImageFile(0, 0, "dat/img/loading.png", 0);
    ++FrameCount;
    PfPresentFrame();
    next += 16;
    int wait = next - PfNowMs();
    if (wait > 0) PfSleep(wait);
  }
  PfEnd();
  return 0;
}
