#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/angles.h"
#include "core/input.h"
#include "platform/platform.h"
#include "core/sound.h"
#include "core/play_state.h"

ChRecord Ch;
ChShotRecord ChShot[kChShotCount];

namespace {

constexpr double kDiagonal = 0.7071067811865475;
constexpr double kFocusFactor = 0.3333333333333333;

// Play field edges: shots bounce on them and leave a margin beyond them.
constexpr double kFieldLeft = 162, kFieldRight = 478, kFieldTop = 16, kFieldBottom = 464;

// The centre shot searches only from here up, so the side shots (which take both ends
// of the pool) rarely crowd it out.
constexpr int kCentreFirstSlot = 247;

double RandFraction() { return PfRand(10000) / 10000.0; }

}  // namespace

void ChStageStart() {
  Ch = ChRecord{};
  std::fill(std::begin(ChShot), std::end(ChShot), ChShotRecord{});
  Ch.hp = 100;
  Ch.slowGauge = 50;
  Ch.moveFactor = 1.0;
  Ch.x = 320;
  Ch.y = 364;
  // Time-slow may be started on the very first frame.
  Ch.normalElapsed = 180;
  for (int k = 0; k < 80; ++k) Ch.sideOffset[k] = 18 * std::cos(k * kPi / 40);
  GameSpeed = 1.0;
}

void ChBookkeeping() {
  Ch.cell = (Ch.animCount / 16) % 4;
  Ch.animCount += GameSpeed == 1.0 ? 2 : 1;
  if (Action(kActionFocus) != 0) {
    Ch.moveFactor = kFocusFactor;
    if (Ch.focusRamp < 24) ++Ch.focusRamp;
  } else {
    Ch.moveFactor = 1.0;
    if (Ch.focusRamp > 0) --Ch.focusRamp;
  }
}

void ChInvincibleStep() {
  if (Ch.invincible > 0) --Ch.invincible;
}

void ChMove() {
  const bool left = Action(kActionLeft) != 0, right = Action(kActionRight) != 0;
  const bool up = Action(kActionUp) != 0, down = Action(kActionDown) != 0;
  double v = 4 * Ch.moveFactor;
  // Opposite directions cancel the move but not the diagonal slow-down.
  if ((left || right) && (up || down)) v *= kDiagonal;
  if (left && !right) {
    Ch.x -= v;
    if (Ch.x < kChMinX) Ch.x = kChMinX;
    Ch.cell += 4;
  } else if (right && !left) {
    Ch.x += v;
    if (Ch.x > kChMaxX) Ch.x = kChMaxX;
    Ch.cell += 8;
  }
  if (up && !down) {
    Ch.y -= v;
    if (Ch.y < kChMinY) Ch.y = kChMinY;
  } else if (down && !up) {
    Ch.y += v;
    if (Ch.y > kChMaxY) Ch.y = kChMaxY;
  }
}

int ChShotFindSlot(int policy) {
  switch (policy) {
    case 0:
      for (int i = 0; i < kChShotCount; ++i)
        if (ChShot[i].flag == 0) return i;
      return -1;
    case 1:
      for (int i = kChShotCount - 1; i >= 0; --i)
        if (ChShot[i].flag == 0) return i;
      return -1;
    case 2:
      for (int i = kCentreFirstSlot; i < kChShotCount; ++i)
        if (ChShot[i].flag == 0) return i;
      return -1;
    default:
      return -1;
  }
}

void ChShotFire() {
  const uint32_t h = Action(kActionShot);
  for (int i = 0; i < 2; ++i) {
    // The two side shots take opposite ends of the pool and swap ends every 40
    // frames of holding; their offsets run half a weave apart, mirror images.
    const uint32_t k = h + 40u * static_cast<uint32_t>(i);
    const int slot = ChShotFindSlot(static_cast<int>((k / 40) % 2));
    if (slot < 0) continue;
    ChShotRecord& s = ChShot[slot];
    s.flag = 1;
    s.age = 0;
    s.kind = i;
    s.bounces = 0;
    s.power = 0.9;
    s.x = Ch.x + Ch.sideOffset[k % 80];
    s.y = Ch.y - 10;
    s.angle = -kPi / 2;
    s.speed = 20;
    s.drawAngle = (i == 0 ? -0.06 : 0.06) * static_cast<double>(h);
  }
  const int slot = ChShotFindSlot(2);
  if (slot >= 0) {
    ChShotRecord& s = ChShot[slot];
    s.flag = 1;
    s.age = 0;
    s.kind = 2;
    s.bounces = 0;
    s.power = 0.9;
    s.x = Ch.x;
    s.y = Ch.y - 10;
    s.angle = -kPi / 2;
    s.speed = 20;
    // Drawn upright: a reused slot would otherwise keep a side shot's tilt.
    s.drawAngle = 0;
  }
  SeFlag[kSeShot] = 1;
}

void ChShotUpdate() {
  for (ChShotRecord& s : ChShot) {
    if (s.flag != 1) continue;
    const double mx = s.speed + 10;
    const double my = s.speed + (s.kind == 2 ? 20 : 10);
    s.x += std::cos(s.angle) * s.speed;
    s.y += std::sin(s.angle) * s.speed;
    s.age += 1;
    // A bounce turns the shot but leaves it where it is: it comes back in by itself.
    if (s.bounces > 0 && (s.x < kFieldLeft || s.x > kFieldRight)) {
      --s.bounces;
      s.angle = kPi - s.angle;
      s.speed += 1.5 + 2 * RandFraction();
    }
    if (s.bounces > 0 && (s.y < kFieldTop || s.y > kFieldBottom)) {
      --s.bounces;
      s.angle = 2 * kPi - s.angle;
      s.speed += 1.5 + 2 * RandFraction();
    }
    if (s.bounces <= 0 && (s.x < kFieldLeft - mx || s.x > kFieldRight + mx ||
                           s.y < kFieldTop - my || s.y > kFieldBottom + my))
      s.flag = 0;
  }
}

void ChShotStep(bool mayFire) {
  ChShotUpdate();
  if (!mayFire) return;
  // Fires on held frames 1, 4, 7, ...; the new shots first move next frame.
  if (Action(kActionShot) % 3 == 1) ChShotFire();
}

void ChShotSpawnCounter(double x, double y, double angle) { ChShotSpawnCounterFrom(0, x, y, angle); }

int ChShotSpawnCounterFrom(int from, double x, double y, double angle) {
  int slot = -1;
  for (int i = from > 0 ? from : 0; i < kChShotCount && slot < 0; ++i)
    if (ChShot[i].flag == 0) slot = i;
  if (slot < 0) return -1;
  ChShotRecord& s = ChShot[slot];
  s.flag = 1;
  s.age = 0;
  s.kind = 3;
  s.bounces = 3;
  s.x = x;
  s.y = y;
  s.angle = angle;
  s.speed = 7.0 + 3 * PfRand(10000) / 10000.0;
  s.drawAngle = 0;
  // Later shots of the same kika hit softer: 180/20, 180/21, ...
  s.power = 180.0 / (Ch.counterShots + 20);
  ++Ch.counterShots;
  return slot;
}

int StageClearBonus() {
  return static_cast<int>(std::trunc(10 * Ch.slowGauge)) +
         static_cast<int>(std::trunc(10 * Ch.kikaGauge)) + static_cast<int>(std::trunc(100 * Ch.hp));
}
