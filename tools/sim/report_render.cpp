#include "core/game_state.h"
#include "platform/headless.h"
#include "render/field.h"
#include "render/frame.h"
#include "report.h"

// The frame composition's counters and the wallpaper cross-fade, and the GL draw
// calls of the last presented frame (0 without video).
void ReportRender(JsonObject& out) {
  out.Set("DrawnBullets", DrawnBullets);
  out.Set("SceneFrames", SceneFrames);
  out.Set("BackNo", BackNo).Set("BackPrev", BackPrev);
  out.Set("BackFade", BackFade).Set("BackFadeStep", BackFadeStep);
  out.Set("drawCalls", PfDrawCallsLastFrame());
}
