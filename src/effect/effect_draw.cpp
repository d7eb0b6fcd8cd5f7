// Drawing of the effect pool.
#include "effect/effect.h"
#include "effect/effect_kinds.h"
#include "platform/platform.h"

void DrawEffects() {
  for (const EffectRecord& e : Effect) {
    // A colour outside its sheet has no picture; the effect runs unseen.
    if (e.flag <= 0 || e.image == kPfFail) continue;
    double angle = e.angle;
    if (e.blend == kEffectTinted) {
      // Tinted pieces keep their flight angle for motion; the picture stays upright.
      const int* rgb = EffectColour[ClampCell(e.colour, kEffectColourRows)];
      PfSetBright(rgb[0], rgb[1], rgb[2]);
      angle = 0;
    }
    PfSetBlend(kPfBlendAdd, e.alpha);
    PfDrawImageRotated(e.x, e.y, e.scale, angle, e.image, 1, 0);
    PfSetBlend(kPfBlendOpaque, 0);
    if (e.blend == kEffectTinted) PfSetBright(255, 255, 255);
  }
}
