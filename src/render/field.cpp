#include "render/field.h"

#include <cmath>

#include "core/angles.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/save.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

int DrawnBullets;

namespace {

// Whether each enemy slot was live at the last drawn frame: a slot that was not has no
// previous position yet (its prevX/prevY are the zeros of a cleared slot).
bool gEnemyDrawn[kEnCount];
// Each enemy's lean this frame, from how far it moved down since the last drawn frame.
double gEnemyTilt[kEnCount];

// An age as whole frames for the animation; ages are never negative in play.
long long WholeFrames(double c) { return c >= 0 && c < 1e15 ? static_cast<long long>(c) : 0; }

int EnemyImageOf(int kind, int cell) {
  if (kind < 0 || kind >= kEnemyKinds || cell < 0 || cell >= 9) return 0;
  return EnemyImage[kind * 9 + cell];
}

// The facing and lean of one enemy for this frame's picture, from its move since the
// last drawn frame.
void FaceEnemy(EnRecord& e, bool fresh, double& tilt) {
  if (fresh) {
    e.prevX = e.x;
    e.prevY = e.y;
  }
  if (e.kind >= 20) return;
  if (e.x < e.prevX) {
    e.facing = 0;
  } else if (e.x > e.prevX) {
    e.facing = 1;
  } else if (e.count <= 2) {
    if (e.x < 320) e.facing = 1;
    if (e.x > 320) e.facing = 0;
  }
  const double dy = e.y - e.prevY;
  if (e.facing != 0) {
    tilt = kPi * dy / 20;
    if (tilt > kPi / 5) tilt = kPi / 5;
  } else {
    tilt = -kPi * dy / 20;
    if (tilt < -kPi / 5) tilt = -kPi / 5;
  }
}

void DrawEnemy(const EnRecord& e, double tilt) {
  const int k = e.kind;
  const double c = e.count;
  if (k < 20) {
    const int v = static_cast<int>(WholeFrames(c) / 2 % 16);
    const int cell = v < 8 ? v : 16 - v;  // ping-pong over cells 0..8, two frames each
    PfDrawImageRotated(e.x, e.y, 0.2, tilt, EnemyImageOf(k, cell), 1, e.facing != 0);
  } else if (k < 40) {
    PfDrawImageRotated(e.x, e.y, 0.25, c / 5, EnemyImageOf(k, 0), 1, 0);
  } else {
    // Set 40 is the stage's boss sheet; no other set of 40 or more has pictures.
    const int cell = static_cast<int>(WholeFrames(c) / 4 % 4);
    int image = 0;
    if (k == 40 && cell < 3) image = BossSheetHandle[cell];
    PfDrawImageRotated(e.x, e.y, 1, e.angle + kPi / 2, image, 1, 0);
  }
}

}  // namespace

void ForgetDrawnEnemies() {
  for (bool& d : gEnemyDrawn) d = false;
}

void StepDrawnEnemies() {
  for (int i = 0; i < kEnCount; ++i) {
    EnRecord& e = En[i];
    if (e.flag != 1) {
      gEnemyDrawn[i] = false;
      continue;
    }
    FaceEnemy(e, !gEnemyDrawn[i], gEnemyTilt[i]);
    e.prevX = e.x;
    e.prevY = e.y;
    gEnemyDrawn[i] = true;
  }
}

void DrawEnemies() {
  for (int i = 0; i < kEnCount; ++i)
    if (En[i].flag == 1) DrawEnemy(En[i], gEnemyTilt[i]);
}

void DrawPlayerShots() {
  PfSetBlend(kPfBlendAlpha, 160);
  for (const ChShotRecord& s : ChShot) {
    if (s.flag <= 0) continue;
    switch (s.kind) {
      case 0: case 1: case 2:
        PfDrawImageRotated(s.x, s.y, 1, s.drawAngle, ChShotImage[s.kind], 1, 0);
        break;
      case 3:
        PfDrawImageRotated(s.x, s.y, 1, s.angle + kPi / 2, ChShotImage[3], 1, 0);
        break;
      default:
        break;
    }
  }
  PfSetBlend(kPfBlendOpaque, 0);
}

void DrawPlayer() {
  if (Ch.invincible % 2 != 0) return;  // the player blinks while invincible
  // Inverted alpha keeps the character in its own colours inside the inverted field.
  PfSetBlend(GameSpeed == 0.5 ? kPfBlendInvertedAlpha : kPfBlendOpaque, 255);
  const int cell = Ch.cell >= 0 && Ch.cell < 12 ? CharImage[Ch.cell] : 0;
  PfDrawImageRotated(Ch.x, Ch.y, 1, 0, cell, 1, 0);

  int markAlpha = -1;
  if (CenterMarkMode == 2) markAlpha = 255;
  else if (CenterMarkMode == 1 && Ch.focusRamp > 0) markAlpha = Ch.focusRamp * 10 < 255 ? Ch.focusRamp * 10 : 255;
  if (markAlpha >= 0) {
    PfSetBlend(kPfBlendAdd, markAlpha);
    PfDrawImageRotated(Ch.x, Ch.y, 1, 0, ChCenterImage[0], 1, 0);
  }
  PfSetBlend(kPfBlendOpaque, 0);

  int circleAlpha = -1;
  if (GrazeCircleMode == 2) circleAlpha = 153;
  else if (GrazeCircleMode == 1 && Ch.focusRamp > 0) circleAlpha = Ch.focusRamp * 6 < 153 ? Ch.focusRamp * 6 : 153;
  if (circleAlpha >= 0) {
    PfSetBlend(kPfBlendAdd, circleAlpha);
    const double angle = -(FrameCount % 180) * 2 * kPi / 180;
    PfDrawImageRotated(Ch.x, Ch.y, 1, angle, GrazeCircleImage, 1, 0);
  }
  PfSetBlend(kPfBlendOpaque, 0);
}

int BulletImageOf(int kind, int colour) {
  if (kind < 0 || kind >= kBulletKindCount || colour < 0 || colour >= kBulletColours) return 0;
  return BulletImage[kind * kBulletColours + colour];
}

void DrawOneBullet(const Bullet& b) {
  if (b.flag <= 0) return;
  ++DrawnBullets;
  const int image = BulletImageOf(b.kind, b.colour);
  if (!image) return;
  const BulletKindRecord& k = BulletKind[b.kind];
  const double angle = b.angle + kPi / 2 + k.drawTurn + k.spin * b.age;
  if (b.flag >= 2) {
    if (b.additive == 1) PfSetBlend(kPfBlendAdd, 255);
    else PfSetBlend(kPfBlendOpaque, 0);
    PfDrawImageRotated(b.x, b.y, 1, angle, image, 1, 0);
    return;
  }
  // Waiting to start: grows in from scale 3 and brightens until its delay is over.
  // A delay of 0 or less has no growing in (the bullet starts on its next step).
  double scale = 1;
  int param = 96;
  if (b.delay > 0) {
    const double grow = b.delay + 2 * b.age;
    scale = grow > 0 ? 3.0 * b.delay / grow : 1;
    param = static_cast<int>(std::trunc(b.age * 80 / b.delay + 16));
  }
  PfSetBlend(kPfBlendAdd, param);
  PfDrawImageRotated(b.x, b.y, scale, angle, image, 1, 0);
}

void DrawBullets() {
  DrawnBullets = 0;
  DrawLasers();
  DrawCurvedLasers();
  for (const ShotRecord& group : Shot) {
    if (!group.flag) continue;
    for (const Bullet& b : group.bullets) DrawOneBullet(b);
  }
  DrawBossBullets();
  PfSetBlend(kPfBlendOpaque, 0);
  PfSetFilter(0);
}
