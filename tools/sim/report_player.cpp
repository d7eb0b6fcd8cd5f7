#include "core/game_state.h"
#include "effect/effect.h"
#include "meters/meters.h"
#include "player/player.h"
#include "report.h"

// Ch and the shot counts are flat "Ch.field" / "chShots.kind" scalars so that the
// per-frame trace carries them too.
void ReportPlayer(JsonObject& out) {
  out.Set("GameSpeed", GameSpeed);
  out.Set("Score", Score).Set("HiScore", HiScore);
  out.Set("SlowFrames", SlowFrames).Set("SpecialCount", SpecialCount);
  out.Set("BulletRate", BulletRate);

  out.Set("Ch.animCount", Ch.animCount);
  out.Set("Ch.invincible", Ch.invincible);
  out.Set("Ch.focusRamp", Ch.focusRamp);
  out.Set("Ch.cell", Ch.cell);
  out.Set("Ch.kikaEffect", KikaFlash.flag);  // the kika's effect request, by its old name
  out.Set("Ch.kikaLeft", Ch.kikaLeft);
  out.Set("Ch.slowElapsed", Ch.slowElapsed);
  out.Set("Ch.normalElapsed", Ch.normalElapsed);
  out.Set("Ch.hp", Ch.hp);
  out.Set("Ch.moveFactor", Ch.moveFactor);
  out.Set("Ch.x", Ch.x).Set("Ch.y", Ch.y);
  out.Set("Ch.kikaX", Ch.kikaX).Set("Ch.kikaY", Ch.kikaY);
  out.Set("Ch.counterShots", Ch.counterShots);
  out.Set("Ch.slowGauge", Ch.slowGauge);
  out.Set("Ch.kikaGauge", Ch.kikaGauge);
  out.Set("Ch.grazeSum", Ch.grazeSum);
  out.Set("Ch.itemWeight", Ch.itemWeight);

  int byKind[4] = {};
  for (const ChShotRecord& s : ChShot)
    if (s.flag == 1 && s.kind >= 0 && s.kind < 4) ++byKind[s.kind];
  for (int k = 0; k < 4; ++k) out.Set("chShots." + std::to_string(k), byKind[k]);
}
