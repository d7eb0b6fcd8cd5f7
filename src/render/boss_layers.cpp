// The boss's layers of the play field: its recovery items, the boss with its auras,
// its markers, its straight and curved lasers and its bullet pool.
#include <cmath>

#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "core/angles.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "render/field.h"
#include "stage/stage.h"

namespace {

int LaserImageOf(int kind, int colour) {
  if (kind < 0 || kind >= kLaserKinds || colour < 0 || colour >= kBulletColours) return 0;
  return LaserImage[kind * kBulletColours + colour];
}

int LaserBand(int kind, int colour, int band) {
  if (!LaserImageOf(kind, colour)) return 0;
  return LaserStrip[(kind * kBulletColours + colour) * kLaserStrips + band];
}

// Warning lines are faint; live lasers full.
void LaserMode(int state) { PfSetBlend(kPfBlendAdd, state == 1 ? 96 : 255); }

// The cross offset of a trail point: half the width across the line to the point
// before it (atan2 of the step, turned a quarter), as a vector.
void CrossOffset(double prevX, double prevY, double x, double y, double w, double* ox, double* oy) {
  const double dx = prevX - x, dy = prevY - y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) {  // atan2(0, 0) is 0: the offset points straight down
    *ox = 0;
    *oy = w;
    return;
  }
  *ox = -dy / len * w;
  *oy = dx / len * w;
}

}  // namespace

void DrawItems() {
  PfSetBlend(kPfBlendAdd, 96);
  for (const RecoveryItemRecord& it : RecoveryItem) {
    if (it.flag <= 0) continue;
    const int image = it.colour >= 0 && it.colour < 13 ? FlowerImage[it.colour] : 0;
    PfDrawImageRotated(it.x, it.y, 1, it.drawAngle, image, 1, 0);
  }
  PfSetBlend(kPfBlendOpaque, 0);
}

void DrawBoss() {
  if (!Boss.present) return;
  const long long T = std::isfinite(GameTime) && std::fabs(GameTime) < 1e15 ? static_cast<long long>(GameTime) : 0;
  const double S = 2 * (0.15 + 0.02 * std::sin(static_cast<double>(T % 360) * kPi / 180));
  PfSetBlend(kPfBlendAdd, 128);
  PfDrawImageRotated(Boss.drawX, Boss.drawY, S, static_cast<double>(T % 360) * 2 * kPi / 360, BossEffectImage[0], 1, 0);
  PfDrawImageRotated(Boss.drawX, Boss.drawY, S, -static_cast<double>(T % 480) * 2 * kPi / 480, BossEffectImage[1], 1, 0);
  PfDrawImageRotated(Boss.drawX, Boss.drawY, S, static_cast<double>(T % 640) * 2 * kPi / 640, BossEffectImage[2], 1, 0);
  PfSetBlend(kPfBlendOpaque, 0);
  const int cell = Boss.facing >= 0 && Boss.facing < 3 ? BossSheetHandle[Boss.facing] : 0;
  PfDrawImageRotated(Boss.drawX, Boss.drawY, 1, 0, cell, 1, 0);
}

void DrawBossMarkers() {
  for (const BossMarkerRecord& m : BossMarker) {
    if (m.flag <= 0) continue;
    PfSetBlend(kPfBlendAdd, m.alpha);
    const int image = m.image >= 0 && m.image < 1 ? MagicImage[m.image] : 0;
    PfDrawImageRotated(m.x, m.y, 1, m.angle, image, 1, 0);
  }
  PfSetBlend(kPfBlendOpaque, 0);
}

void DrawLasers() {
  for (const LaserRecord& l : Laser) {
    if (l.state <= 0) continue;
    ++DrawnBullets;
    LaserMode(l.state);
    PfDrawImageQuad(l.cornerX[0], l.cornerY[0], l.cornerX[1], l.cornerY[1], l.cornerX[2], l.cornerY[2],
                    l.cornerX[3], l.cornerY[3], LaserImageOf(l.kind, l.colour), 1);
  }
}

void DrawCurvedLasers() {
  for (const CurvedLaserRecord& c : CurvedLaser) {
    if (c.state <= 0) continue;
    ++DrawnBullets;
    if (!LaserImageOf(c.kind, c.colour)) continue;
    LaserMode(c.state);
    const double w = c.halfWidth;
    // The head takes the offset of the newest trail point.
    double ox = 0, oy = 0;
    CrossOffset(c.x, c.y, c.trailX[0], c.trailY[0], w, &ox, &oy);
    double ax = c.x, ay = c.y, aox = ox, aoy = oy;
    for (int i = 0; i < kTrailPoints; ++i) {
      const double bx = c.trailX[i], by = c.trailY[i];
      double box = 0, boy = 0;
      if (i == 0) box = ox, boy = oy;
      else CrossOffset(ax, ay, bx, by, w, &box, &boy);
      PfDrawImageQuad(ax - aox, ay - aoy, ax + aox, ay + aoy, bx + box, by + boy, bx - box, by - boy,
                      LaserBand(c.kind, c.colour, i), 1);
      ax = bx, ay = by, aox = box, aoy = boy;
    }
  }
}

void DrawBossBullets() {
  if (BossShot.active <= 0) return;
  for (const Bullet& b : BossShot.bullets) DrawOneBullet(b);
}
