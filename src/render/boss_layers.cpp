// The boss's layers of the play field: its recovery items, the boss with its auras,
// its markers, its straight and curved lasers and its bullet pool.
#include <cmath>

#include "boss/boss.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "render/field.h"
#include "stage/stage.h"

void DrawItems() {}

void DrawBoss() {
  if (!Boss.present) return;
  const long long T = std::isfinite(GameTime) && std::fabs(GameTime) < 1e15 ? static_cast<long long>(GameTime) : 0;
  const double S = 2 * (0.15 + 0.02 * std::sin(static_cast<double>(T % 360) * M_PI / 180));
  PfSetBlend(2, 128);
  PfDrawImageRotated(Boss.drawX, Boss.drawY, S, static_cast<double>(T % 360) * 2 * M_PI / 360, BossEffectImage[0], 1, 0);
  PfDrawImageRotated(Boss.drawX, Boss.drawY, S, -static_cast<double>(T % 480) * 2 * M_PI / 480, BossEffectImage[1], 1, 0);
  PfDrawImageRotated(Boss.drawX, Boss.drawY, S, static_cast<double>(T % 640) * 2 * M_PI / 640, BossEffectImage[2], 1, 0);
  PfSetBlend(0, 0);
  const int cell = Boss.facing >= 0 && Boss.facing < 3 ? BossSheetHandle[Boss.facing] : 0;
  PfDrawImageRotated(Boss.drawX, Boss.drawY, 1, 0, cell, 1, 0);
}

void DrawBossMarkers() {}

void DrawLasers() {}

void DrawCurvedLasers() {}

void DrawBossBullets() {}
