// The 52 enemy shot patterns. Each is called once per frame with its group, before
// the group's bullets move and before its clocks advance. A: the group's frames,
// F: its firing accumulator; a gone group (its enemy killed or left) keeps its clocks
// running but, except where noted, adds no bullets.
#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/random.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

// Decides when and how an enemy's group fires. A pattern checks its window on frames, spends the
// firing accumulator through Every or Repeat, and then adds bullets with Built, Fan or AddBullets,
// mostly around AimAtPlayer. Motion after that is left to StepBullet through the accel, turn and
// window fields, except where a pattern edits its live bullets each frame. The order of the tests
// matters: the window comes before the accumulator, and the accumulator before the check for a
// gone enemy, so volleys of a gone enemy are still paid for.
uint32_t CurlRingCount;

namespace {

constexpr double kPi10 = 0.3141592653589793;
constexpr double kPi18 = 0.1745329251994329;
constexpr double kPi40 = 0.07853981633974483;
constexpr double kPi20 = 0.15707963267948966;
constexpr double kPi30 = 0.10471975511965977;
constexpr double kPi150 = 0.020943951023931952;
constexpr double kPi75 = 0.041887902047863905;
constexpr double kPi180 = 0.017453292519943295;
constexpr double kPi300 = 0.010471975511965976;
constexpr double kPi360 = 0.008726646259971648;

ShotRecord& S(int g) { return Shot[g]; }
EnRecord& Owner(int g) { return En[Shot[g].enemy]; }
bool Gone(int g) { return Shot[g].flag == 2; }
double Unit() { return PfRand(10000) / 10000.0; }

// Colour arithmetic on a script value: wide enough never to overflow, the sign kept
// as the drawing's own range check expects.
int32_t ColourStep(int32_t c, int add, int mod) {
  // Adding 11 modulo 13 is a step of two back: 5 gives 3, and 1 wraps to 12.
  return static_cast<int32_t>((static_cast<int64_t>(c) + add) % mod);
}

// "every k": one volley at most per call.
bool Every(int g, double k) {
  // The accumulator starts at 0, so the first call in the window fires at once. With k = 60 it
  // drops to -60 and is ready again after 60 frames at a fire factor of 1. Any surplus is kept,
  // not reset.
  if (S(g).fireAcc < 0) return false;
  S(g).fireAcc -= k;
  return true;
}
// "repeat k": as many single bullets as the accumulator allows.
bool Repeat(int g, double k) { return Every(g, k); }

// A bullet with the usual values: waiting, the enemy's kind and colour, at the enemy,
// grace 30, no delay, start sound 0.
Bullet* Built(int g, double angle, double speed, bool se) {
  int k = NewBullet(g);
  // The group is full. Callers that change the bullet afterwards have to test for null.
  if (k < 0) return nullptr;
  const EnRecord& e = Owner(g);
  Bullet& b = S(g).bullets[k];
  b.flag = 1;
  b.kind = e.bulletKind;
  b.colour = e.bulletColour;
  b.x = e.x;
  b.y = e.y;
  b.grace = 30;
  b.angle = angle;
  b.speed = speed;
  // Asks for the sound at creation. Patterns that delay their bullets and want it at the start
  // pass false and set startSound instead.
  if (se) SeFlag[kSeEnemyShot0] = 1;
  return &b;
}

// A fan from where the enemy stands (even once it is gone), with the enemy shot's start
// sound: the fan's cx, cy and sound are this helper's, the caller names the rest.
void Fan(int g, BulletFan f) {
  const EnRecord& e = Owner(g);
  f.cx = e.x;
  f.cy = e.y;
  f.sound = kSeEnemyShot0;
  AddBullets(g, f);
}

// Sweeping offset of patterns 10, 11, 14, 15, 18, 19: -10 up to 9.x, then 20 down.
double Sweep(double a) {
  double m = a;
  while (m >= 40) m -= 40;
  return m < 20 ? m - 10 : 40 - m;
}

// Every bullet of the group faster than 1.5 loses 0.04 (patterns 6 and 12).
void Brake(int g) {
  // Works per call, whatever the world speed, and on waiting bullets too. A bullet at 3 needs 38
  // calls and ends at 1.48, just under the threshold.
  for (Bullet& b : S(g).bullets)
    if (b.speed > 1.5) b.speed -= 0.04;
}

// Fills place 40 of the table, so that the numbers after it keep their patterns.
void P_None(int) {}

void P0(int g) {
  double a = S(g).frames;
  // Window and interval are both 60, so a fire factor of 1 gives a single shot, and a factor of 2
  // gives shots at frames 0 and 30.
  if (a >= 0 && a < 60 && Every(g, 60) && !Gone(g)) {
    if (Bullet* b = Built(g, AimAtPlayer(g), 3, true)) b->delay = 10;
  }
}

void P1(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < 100 && Every(g, 10) && !Gone(g)) Built(g, AimAtPlayer(g), 3, true);
}

void P2(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 100)) return;
  // The aim is taken once, on the group's first call, so the whole stream keeps to one line even
  // if the player moves.
  if (a == 0) S(g).aim = AimAtPlayer(g);
  if (Every(g, 10) && !Gone(g)) Built(g, S(g).aim, 3, true);
}

void P3(int g) {
  double a = S(g).frames;
  // Later shots are faster, from 1 at the start to 5.5 at frame 90, so they close up on the
  // earlier ones.
  if (a >= 0 && a < 100 && Every(g, 10) && !Gone(g)) Built(g, AimAtPlayer(g), 1 + 0.05 * a, true);
}

void P4(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < 120 && Every(g, 20) && !Gone(g)) {
    double aim = AimAtPlayer(g);
    // Twenty steps of 18 degrees make a full ring with its first bullet on the player.
    for (int i = 0; i < 20; ++i) Built(g, aim + i * kPi10, 4, true);
  }
}

void ScatterAimed(int g, double base, double range) {
  // Anywhere within 45 degrees to either side of the player.
  double angle = AimAtPlayer(g) + Unit() * kPi / 2 - kPi / 4;
  Built(g, angle, base + range * Unit(), true);
}

void P5(int g) {
  double a = S(g).frames;
  // The window lasts as long as the enemy's scripted wait, the same value the movement patterns
  // use.
  if (!(a >= 0 && a < Owner(g).wait)) return;
  while (Repeat(g, 2))
    if (!Gone(g)) ScatterAimed(g, 1.5, 3);
}

void P6(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < 120) {
    while (Repeat(g, 2))
      if (!Gone(g)) ScatterAimed(g, 2, 4);
  }
  // Outside the window test, so bullets go on slowing after the firing ends or the enemy is gone.
  Brake(g);
}

void P7(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a <= 150) || !Every(g, 10) || Gone(g)) return;
  const EnRecord& e = Owner(g);
  // The two ring centres start 100 pixels below the enemy and circle it in opposite directions. At
  // frame 150 each has turned by pi, and they meet above it.
  const double f[2] = {kPi / 2 + a * kPi150, kPi / 2 - a * kPi150};
  for (int ring = 0; ring < 2; ++ring) {
    double cx = e.x + 100 * std::cos(f[ring]);
    double cy = e.y + 100 * std::sin(f[ring]);
    for (int i = 0; i < 12; ++i) {
      Bullet* b = Built(g, i * kPi / 6, 2, false);
      if (!b) continue;
      b->x = cx;
      b->y = cy;
      b->delay = 10;
      b->startSound = kSeEnemyShot0;
      if (ring == 1) b->colour = ColourStep(e.bulletColour, 1, 12);
    }
  }
}

// Rings from the enemy's last place keep coming after it is gone.
void P8(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 300) || !Every(g, 50)) return;
  // Two rings at random angles, one curling each way. From moving age 30 to 120 each bullet turns
  // by 90 degrees and slows from 2 to 0.8.
  for (int s = -1; s <= 1; s += 2) {
    double angle = 2 * kPi * Unit() - kPi;
    Fan(g, {.kind = 1, .colour = Owner(g).bulletColour, .flag = 2, .angle = angle,
            .spread = 2 * kPi, .speed = 2, .turn = s * kPi180, .accel = -0.013333333333333332,
            .changeFrom = 30, .changeUntil = 120, .grace = 30, .count = 60});
  }
}

void P9(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < 60 && Every(g, 5) && !Gone(g)) {
    double aim = AimAtPlayer(g);
    // Five bullets 10 degrees apart, the middle one on the player.
    for (int i = 0; i < 5; ++i) Built(g, aim + (i - 2) * kPi18, 3.5, true);
  }
}

void SweepShot(int g, double every, double step, bool jitter) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 160) || !Every(g, every) || Gone(g)) return;
  // With a step of pi/40 the offset runs from -45 degrees at frame 0 to 40.5 at 19, jumps to 90 at
  // 20 and falls back to 4.5 at 39. A negative step mirrors this.
  double angle = AimAtPlayer(g) + Sweep(a) * step;
  if (jitter) angle += RandSpread(kPi30);
  Built(g, angle, 2.2, true);
}
void P10(int g) { SweepShot(g, 2, kPi40, false); }
void P11(int g) { SweepShot(g, 2, -kPi40, false); }

void P12(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < 300) {
    while (Repeat(g, 4)) {
      if (Gone(g)) continue;
      double angle = AimAtPlayer(g) + Unit() * kPi / 2 - kPi / 4;
      Built(g, angle, 3 + PfRand(100) / 100.0, true);
    }
  }
  Brake(g);
}

void P13(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 50) || !Every(g, 10) || Gone(g)) return;
  const EnRecord& e = Owner(g);
  // Three bullets over 20 degrees, at -10, 0 and 10 from the aim, starting 25 pixels out from the
  // enemy.
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .delay = 10, .angle = AimAtPlayer(g),
          .spread = 0.3490658503988659, .radius = 25, .speed = 3.5, .grace = 30, .count = 3});
}

void P14(int g) { SweepShot(g, 5, kPi20, false); }
void P15(int g) { SweepShot(g, 5, -kPi40, false); }

void P16(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a <= 150) || !Every(g, 10) || Gone(g)) return;
  const EnRecord& e = Owner(g);
  // The ring's centre starts to the right of the enemy and makes one full circle around it in 150
  // frames.
  double f = a * kPi75;
  double cx = e.x + 100 * std::cos(f);
  double cy = e.y + 100 * std::sin(f);
  for (int i = 0; i < 8; ++i) {
    Bullet* b = Built(g, i * kPi / 4, 2, true);
    if (!b) continue;
    b->x = cx;
    b->y = cy;
    b->delay = 10;
  }
}

// The step is pi/5, so the 40 bullets lie four to each of 10 headings.
void P17(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 300) || !Every(g, 50) || Gone(g)) return;
  double p = 2 * kPi * Unit() - kPi;
  for (int i = 0; i < 40; ++i)
    if (Bullet* b = Built(g, p + i * kPi / 5, 1, true)) b->kind = 1;
}

void P18(int g) { SweepShot(g, 2, kPi40, true); }
void P19(int g) { SweepShot(g, 2, -kPi40, true); }

void Spiral(int g, double every, int count, double spread, bool mirrored) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 160) || !Every(g, every) || Gone(g)) return;
  // The heading turns 4.5 degrees a frame, 27 between volleys 6 frames apart. The mirrored form is
  // pi minus the plain one, which swaps left and right.
  double angle = mirrored ? kPi - a * kPi40 - kPi / 4 : a * kPi40 + kPi / 4;
  const EnRecord& e = Owner(g);
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .delay = 10, .angle = angle,
          .spread = spread, .radius = 25, .speed = 2, .count = count});
}
void P20(int g) { Spiral(g, 6, 1, 0, false); }
void P21(int g) { Spiral(g, 6, 1, 0, true); }
void P22(int g) { Spiral(g, 6, 2, kPi, false); }
void P23(int g) { Spiral(g, 6, 2, kPi, true); }
// Four bullets over a half circle lie 60 degrees apart, so this is a turning half ring, while the
// two bullets of P22 point in opposite directions.
void P24(int g) { Spiral(g, 8, 4, kPi, false); }
void P25(int g) { Spiral(g, 8, 4, kPi, true); }

// Curling fans whose every second volley is of small particles (kind 5).
void CurlFan(int g, int count, double spread, bool mirrored) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 200) || !Every(g, 25) || Gone(g)) return;
  // The mirrored start is half a turn away from the true mirror image. It does not show, because
  // the callers pass even rings of 6, 10 or 16 bullets, which look the same after half a turn.
  double angle = mirrored ? kPi - a * kPi40 + kPi / 4 : a * kPi40 + kPi - kPi / 4;
  const EnRecord& e = Owner(g);
  int kind = S(g).fires % 2 == 0 ? e.bulletKind : 5;
  Fan(g, {.kind = kind, .colour = e.bulletColour, .delay = 10, .angle = angle, .spread = spread,
          .radius = 25, .speed = 2, .turn = mirrored ? kPi300 : -kPi300, .changeUntil = 100,
          .count = count});
  // Counted only when a volley was due and the enemy is there, so the two kinds alternate strictly
  // from one volley to the next.
  S(g).fires += 1;
}
void P26(int g) { CurlFan(g, 6, 5.235987755982989, false); }
void P27(int g) { CurlFan(g, 6, 5.235987755982989, true); }
void P28(int g) { CurlFan(g, 10, 5.654866776461628, false); }
void P29(int g) { CurlFan(g, 10, 5.654866776461628, true); }
void P30(int g) { CurlFan(g, 16, 5.890486225480862, false); }
void P31(int g) { CurlFan(g, 16, 5.890486225480862, true); }

// Rings that stop and fly back.
void ReturningRing(int g, int count, double spread, int aux) {
  const EnRecord& e = Owner(g);
  // The speed goes from 4 through 0, near moving age 57, to -3 at 100, so each bullet flies back
  // along its own line. It passes its starting point at about 118, and the grace of 119 keeps it
  // alive if the way out crossed the field's edge.
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .aux = aux, .delay = 10,
          .angle = AimAtPlayer(g), .spread = spread, .radius = 25, .speed = 4, .accel = -0.07,
          .changeUntil = 100, .grace = 119, .count = count});
}
void P32(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < Owner(g).wait && Every(g, 80) && !Gone(g))
    ReturningRing(g, 41, 6.1299368850532545, 0);
}
void P33(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < Owner(g).wait && Every(g, 70) && !Gone(g))
    ReturningRing(g, 71, 6.194689739472832, 0);
}
// The rings curl, once back, alternately one way and the other; the alternation runs
// across every group of this pattern.
void P34(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < Owner(g).wait && Every(g, 60)) {
    // Counted before the check for a gone enemy, so an attempt without a ring still flips the
    // direction for the next one.
    ++CurlRingCount;
    int aux = CurlRingCount % 2 != 0 ? 1 : -1;
    if (!Gone(g)) ReturningRing(g, 91, 6.214139314792997, aux);
  }
  // Starts once the ring is back and goes on for a gone enemy. The window runs on the bullet clock
  // but the turn only on GameSpeed: 50 degrees in all at a bullet speed factor of 1, and 25 at a
  // factor of 2.
  for (Bullet& b : S(g).bullets)
    if (b.flag > 0 && b.moveAge >= 120 && b.moveAge < 220) b.angle += GameSpeed * b.aux * kPi360;
}

// Four jittered lanes around the aim, each bullet braking to 1.5 in its first 50.
void Lanes(int g, double every) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 300)) return;
  while (Repeat(g, every)) {
    if (Gone(g)) continue;
    int n = S(g).fires;
    // Each shot takes the next of four sectors of 22.5 degrees, which together cover 45 degrees to
    // either side of the aim, and lands at a random place within it.
    double angle = AimAtPlayer(g) - kPi / 4 + kPi / 16 + (n % 4) * kPi / 8 + Unit() * kPi / 8 -
                   kPi / 16;
    // Advanced before the bullet is claimed, so a full group does not hold up the order of the
    // lanes.
    S(g).fires += 1;
    double s = 3 + Unit();
    Bullet* b = Built(g, angle, s, false);
    if (!b) continue;
    // Chosen from the bullet's own speed so that all end alike: 3.5 gives -0.04, and 50 steps of
    // that leave 1.5.
    b->accel = -(s - 1.5) / 50;
    b->changeUntil = 50;
    b->delay = 10;
    b->startSound = kSeEnemyShot0;
  }
}
void P35(int g) { Lanes(g, 12); }
void P36(int g) { Lanes(g, 8); }
void P37(int g) { Lanes(g, 6); }

void P38(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 50) || !Every(g, 7) || Gone(g)) return;
  const EnRecord& e = Owner(g);
  // The outer bullets lie 12 degrees to either side of the aim.
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .delay = 10, .angle = AimAtPlayer(g),
          .spread = 0.41887902047863906, .radius = 25, .speed = 3.5, .count = 3});
}
void P39(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 50) || !Every(g, 5) || Gone(g)) return;
  const EnRecord& e = Owner(g);
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .delay = 10, .angle = AimAtPlayer(g),
          .spread = 0.2617993877991494, .radius = 25, .speed = 3.6, .count = 5});
}

// A fast fan braking to speed 2 in its first 20 of moving time.
void BrakingFan(int g, int count, double spread) {
  const EnRecord& e = Owner(g);
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .delay = 20, .angle = AimAtPlayer(g),
          .spread = spread, .speed = 6, .accel = -0.2, .changeUntil = 20, .count = count});
}
void P41(int g) {
  double a = S(g).frames;
  // Two bullets over 45 degrees pass the player 22.5 degrees to each side, with none on the aim
  // itself. The three of P42 include an aimed one.
  if (a >= 0 && a < 60 && Every(g, 60) && !Gone(g)) BrakingFan(g, 2, kPi / 4);
}
void P42(int g) {
  double a = S(g).frames;
  if (a >= 0 && a < 60 && Every(g, 60) && !Gone(g)) BrakingFan(g, 3, kPi / 2);
}

void P43(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 90) || !Every(g, 6) || Gone(g)) return;
  const EnRecord& e = Owner(g);
  // The heading starts on the player and turns 4 degrees a frame, a full circle over the window.
  Fan(g, {.kind = e.bulletKind, .colour = e.bulletColour, .delay = 20,
          .angle = AimAtPlayer(g) + a * 2 * kPi / 90, .speed = 1.5, .count = 1});
}

// A bullet from beside the enemy whose line passes beside the player.
void Beside(int g, double j, int colour, int delay, double speed) {
  const EnRecord& e = Owner(g);
  // The bullet starts j to the side and its line is shifted by j once more, so at the player's
  // height it passes 2j away: 20 pixels for j = 10.
  double angle = std::atan2(Ch.y - e.y, Ch.x - e.x + j);
  AddBullets(g, {.kind = e.bulletKind, .colour = colour, .sound = kSeEnemyShot0, .delay = delay,
                 .angle = angle, .cx = e.x + j, .cy = e.y, .speed = speed, .count = 1});
}

void P44(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 60) || !Every(g, 20)) return;
  // Drawn before the check for a gone enemy, so a due volley takes its random number either way.
  double j = 30 * Unit() - 15;
  if (!Gone(g)) Beside(g, j, Owner(g).bulletColour, 10, 3);
}

void WideningFan(int g, int count, double widen, double base) {
  double a = S(g).frames;
  // The spread grows with the frame. For P45 it is 22.5 degrees at 0, 45 at 20 and 67.5 at 40.
  if (a >= 0 && a < 60 && Every(g, 20) && !Gone(g)) BrakingFan(g, count, a * widen / 60 + base);
}
void P45(int g) { WideningFan(g, 2, 3 * kPi / 8, kPi / 8); }
void P46(int g) { WideningFan(g, 3, 3 * kPi / 4, kPi / 4); }

void P47(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 90) || !Every(g, 6) || Gone(g)) return;
  double aim = AimAtPlayer(g);
  int k = Owner(g).bulletKind, c = Owner(g).bulletColour;
  // Two single-bullet arms turn in opposite directions, 24 degrees per volley at a fire factor of
  // 1. They start 6 degrees on either side of the aim, each turning towards the other, so they
  // cross after the first volley.
  Fan(g, {.kind = k, .colour = c, .delay = 20, .angle = aim + a * 2 * kPi / 90 - kPi30,
          .speed = 1.5, .count = 1});
  Fan(g, {.kind = k, .colour = ColourStep(c, 11, 13), .delay = 20,
          .angle = aim - a * 2 * kPi / 90 + kPi30, .speed = 1.5, .count = 1});
}

void P48(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 60) || !Every(g, 12)) return;
  double j = 30 * Unit() - 15;
  if (Gone(g)) return;
  // A random speed lets shots of the same stream overtake one another.
  double speed = 3 + RandSpread(0.5);
  Beside(g, j, Owner(g).bulletColour, 10, speed);
}

void P49(int g) { WideningFan(g, 4, 3 * kPi / 8, kPi / 8); }
void P50(int g) { WideningFan(g, 5, 3 * kPi / 4, kPi / 4); }

void P51(int g) {
  double a = S(g).frames;
  if (!(a >= 0 && a < 90) || !Every(g, 6)) return;
  double j = 40 * Unit() - 20;
  if (Gone(g)) return;
  double aim = AimAtPlayer(g);
  int k = Owner(g).bulletKind, c = Owner(g).bulletColour;
  // Three bullets over 240 degrees stand 120 apart, so each fan is an even three-armed spiral. The
  // second fan turns the other way in another colour.
  Fan(g, {.kind = k, .colour = c, .delay = 20, .angle = aim + a * 2 * kPi / 90 - kPi30,
          .spread = 4.188790204786391, .speed = 1.5, .count = 3});
  Fan(g, {.kind = k, .colour = ColourStep(c, 11, 13), .delay = 20,
          .angle = aim - a * 2 * kPi / 90 + kPi30, .spread = 4.188790204786391, .speed = 1.5,
          .count = 3});
  int delay = 10 + PfRand(10);
  double speed = 2.5 + RandSpread(0.5);
  // The extra shot shares the volley but has its own random delay and speed, so it does not keep
  // step with the spirals.
  Beside(g, j, ColourStep(c, 9, 13), delay, speed);
}

}  // namespace

// The position is the shotPattern number from the stage script, which OpenShotGroup copies into
// the group. Entries must keep their places.
const ShotPatternFn ShotPattern[kShotPatternCount] = {
    P0,  P1,  P2,  P3,  P4,  P5,  P6,  P7,  P8,  P9,  P10, P11, P12,
    P13, P14, P15, P16, P17, P18, P19, P20, P21, P22, P23, P24, P25,
    P26, P27, P28, P29, P30, P31, P32, P33, P34, P35, P36, P37, P38,
    P39, P_None, P41, P42, P43, P44, P45, P46, P47, P48, P49, P50, P51,
};
