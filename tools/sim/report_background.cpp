#include "background/objects.h"
#include "background/stage_back.h"
#include "report.h"

// Flat scalars, so the per-frame trace follows the overlay as it grows and fades.
void ReportBackground(JsonObject& out) {
  out.Set("ObjectCount", ObjectCount);
  out.Set("OverlayOn", OverlayOn);
  out.Set("OverlayFrames", OverlayFrames);
  out.Set("OverlayFade", OverlayFade);
}
