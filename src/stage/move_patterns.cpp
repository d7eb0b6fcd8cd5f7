// The 23 movement patterns. Each runs before the enemy's motion with t = its age
// before this frame's increment. Changes "per call" happen once per update whatever
// the world speed; the others are scaled by GameSpeed.
#include <cmath>

#include "core/angles.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "stage/enemy.h"

namespace {

// Steers the enemies by age: UpdateEnemies calls one function through the MovePattern table, then
// adds up what it left in the record. Motion has two independent parts, speed along angle and the
// plain vx, vy, and a pattern may use either or both. Start values are set at age 0, and the
// script's wait usually postpones the departure. Steps tested with == happen only if the age lands
// exactly on that number.
constexpr double kUp = 4.71238898038469;   // 3pi/2
constexpr double kPi160 = 0.019634954084936207;
constexpr double kPi720 = 0.004363323129985824;
constexpr double kPi60 = 0.05235987755982988;

// Keeps a step to once per whole frame of age: at GameSpeed 0.5 it passes on every second call.
bool Whole(double t) { return t == std::floor(t); }
double Wait(const EnRecord& e, double after) { return static_cast<double>(e.wait) + after; }
double Unit() { return PfRand(10000) / 10000.0; }

// Drop from the top, brake between 50 and 90 (or 40 and 90) and stop at 90.
void Brake(EnRecord& e, double t, double from, bool untilInclusive) {
  // At normal speed the 40 calls from age 50 to 89 leave 0.94 to the 40th, about 8 percent of the
  // fall, and age 90 removes the rest.
  if (t >= from && (untilInclusive ? t <= 90 : t < 90)) e.vy *= 0.94;
  if (t == 90) e.vy = 0;
}

void Move0(int i) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    // The script's speed becomes the fall, because Brake works on vy alone. Left in speed, it
    // would go on pushing along angle.
    e.vy = e.speed;
    e.speed = 0;
    e.angle = -kPi / 2;
  }
  Brake(e, t, 50, true);
  if (t >= Wait(e, 90)) e.vy -= 0.1;
}

void MoveAwayDiagonal(int i, double dx, double limitX) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    e.vy = 2.5;
    // The script's speed stays in force and pushes upwards along this angle, so it is taken off
    // the fall and still acts during the hover.
    e.angle = kUp;
  }
  Brake(e, t, 50, false);
  if (t >= Wait(e, 90)) {
    // From rest both parts reach their limits after 30 calls, 1.2 sideways and 1.8 down, so the
    // path is straight from the start.
    e.vx += dx;
    e.vy += 0.06;
    if (dx < 0 && e.vx < limitX) e.vx = limitX;
    if (dx > 0 && e.vx > limitX) e.vx = limitX;
    if (e.vy > 1.8) e.vy = 1.8;
  }
}
void Move1(int i) { MoveAwayDiagonal(i, -0.04, -1.2); }
void Move2(int i) { MoveAwayDiagonal(i, 0.04, 1.2); }

void MoveSwoop(int i, double dx, int facing) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) e.vy = 5;
  if (t == 30) e.facing = facing;
  if (t < 100) {
    // Over 100 frames the fall drops from 5 to 0 while the sideways speed grows to 5, which bends
    // the path from vertical to level.
    e.vx += dx * GameSpeed;
    e.vy -= 0.05 * GameSpeed;
  }
}
void Move3(int i) { MoveSwoop(i, -0.05, 0); }
void Move4(int i) { MoveSwoop(i, 0.05, 2); }

void MoveSlant(int i, double dx, int facing) {
  EnRecord& e = En[i];
  if (e.count == 0) {
    e.facing = facing;
    e.vx += dx;
    e.vy = 2;
  }
}
void Move5(int i) { MoveSlant(i, -1, 0); }
void Move6(int i) { MoveSlant(i, 1, 2); }

void MoveLeaveUp(int i, double vx, int facing) {
  EnRecord& e = En[i];
  if (e.count == Wait(e, 0)) {
    e.facing = facing;
    e.vx = vx;
    e.vy = -0.3;
  }
}
void Move7(int i) { MoveLeaveUp(i, -0.7, 0); }
void Move8(int i) { MoveLeaveUp(i, 0.7, 2); }

void Move9(int i) {
  EnRecord& e = En[i];
  if (e.count == Wait(e, 0)) e.vy = -1;
}

// Zigzag: a dart every 40 frames within 45 degrees of the horizontal, alternating
// sides and slowing by 5 percent per whole frame.
void Move10(int i) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) e.vy = 4;
  if (t == 40) e.vy = 0;
  if (t >= 40 && Whole(t)) {
    if (std::fmod(t, 40.0) == 0) {
      // d is 1 when the last heading pointed right, and adds half a turn so that the next dart
      // goes left. The angle starts at 0, so the first dart is to the left.
      int d = std::cos(e.angle) >= 0 ? 1 : 0;
      double r1 = Unit();
      double r2 = Unit();
      e.speed = 4 + 4 * r1;
      e.angle = r2 * kPi / 2 - kPi / 4 + d * kPi;
      e.facing = 2 - 2 * d;
    }
    e.speed *= 0.95;
  }
  if (t >= Wait(e, 40)) e.vy -= 0.05 * GameSpeed;
}

void MoveWeave(int i, double first) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) e.angle = kPi / 2;
  // turn holds until it is written again, so the first bend runs from age 90 to 159: 70 steps of
  // pi/160, about 79 degrees. The second lasts 60 steps, and the reset at 220 takes out the
  // remaining 11 degrees.
  if (t >= 90 && t < 150) e.turn = first;
  if (t >= 160 && t < 220) e.turn = -first;
  if (t >= 220) {
    e.turn = 0;
    e.angle = kPi / 2;
  }
}
void Move11(int i) { MoveWeave(i, kPi160); }
void Move12(int i) { MoveWeave(i, -kPi160); }

void Move13(int i) {
  EnRecord& e = En[i];
  if (e.count == 0) {
    e.angle = 0;
    e.speed = 3;
  }
  if (e.x > 240) {
    // The heading follows x, not age: a quarter degree per pixel past 240, held at 45 degrees from
    // x 420 on.
    e.angle = (e.x - 240) * kPi720;
    if (e.angle >= kPi / 4) e.angle = kPi / 4;
  }
}

void Move14(int i) {
  EnRecord& e = En[i];
  if (e.count == 0) {
    e.angle = kPi;
    e.speed = 3;
  }
  if (e.x < 400) {
    e.angle = kPi - (400 - e.x) * kPi720;
    if (e.angle <= 3 * kPi / 4) e.angle = 3 * kPi / 4;
  }
}

void Move15(int i) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    e.angle = 0;
    e.speed = 3.5;
  }
  // Half a turn in 60 frames, from right through down to left. Age 120 is included so that the
  // heading ends on exactly pi.
  if (t > 60 && t <= 120) e.angle = (t - 60) * kPi60;
}

void MoveDriftAway(int i, double dx) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    e.vy = 3;
    e.angle = kUp;
  }
  Brake(e, t, 50, false);
  if (t >= Wait(e, 90)) {
    e.vx += dx;
    e.vy += 0.05;
  }
}
void Move16(int i) { MoveDriftAway(i, -0.05); }
void Move17(int i) { MoveDriftAway(i, 0.05); }

void MoveStopAndRise(int i, double stopAt) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    e.vy = 3;
    e.angle = kUp;
  }
  if (t == stopAt) e.vy = 0;
  if (t == Wait(e, stopAt)) e.vy = -1;
}
void Move18(int i) { MoveStopAndRise(i, 40); }
void Move19(int i) { MoveStopAndRise(i, 60); }

// Hover and dash: down to y 100 in 50 frames, then every 50 frames a dash whose
// 50-pixel point stays in the box 242..398 x 80..120.
void Move20(int i) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    e.vy = (100 - e.y) / 50;
    e.angle = kUp;
  }
  if (t == 50) e.vy = 0;
  if (t >= 50 && Whole(t) && std::fmod(t, 50.0) == 0) {
    // The loop runs on after a hit, so the last fitting heading wins. If none fits, the old
    // heading and what is left of the speed remain.
    for (int k = 0; k < 1000; ++k) {
      double g = PfRand(10000) * 2 * kPi / 10000 - kPi;
      double px = e.x + 50 * std::cos(g);
      double py = e.y + 50 * std::sin(g);
      if (px >= 242 && px <= 398 && py >= 80 && py <= 120) {
        e.angle = g;
        e.speed = 2.708397585;
      }
    }
  }
  if (t >= Wait(e, 50)) e.vy -= 0.05 * GameSpeed;
  if (Whole(t) && e.speed > 0) e.speed *= 0.95;
}

void MoveDropAndSweep(int i, double vx, int facing) {
  EnRecord& e = En[i];
  double t = e.count;
  if (t == 0) {
    e.vy = 5;
    e.angle = kUp;
  }
  // Brake has to come first: with a wait of 0 both act at age 90, and its zero would wipe out the
  // 1.8 set below.
  Brake(e, t, 40, false);
  if (t == Wait(e, 90)) {
    e.facing = facing;
    e.vx = vx;
    e.vy = 1.8;
  }
}
void Move21(int i) { MoveDropAndSweep(i, -1.2, 0); }
void Move22(int i) { MoveDropAndSweep(i, 1.2, 2); }

}  // namespace

// The position in this table is the pattern number in the stage script, so reordering it changes
// the stages.
const MovePatternFn MovePattern[kMovePatternCount] = {
    Move0,  Move1,  Move2,  Move3,  Move4,  Move5,  Move6,  Move7,
    Move8,  Move9,  Move10, Move11, Move12, Move13, Move14, Move15,
    Move16, Move17, Move18, Move19, Move20, Move21, Move22,
};
