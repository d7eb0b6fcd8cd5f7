// The stage-42 boss's fifth attack on Normal and Hard (entries 13, 14): segments
// drawn across the field as lines of still bullets, released from the centre
// outward once six turning lasers leave the boss.
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"
#include "core/random.h"

namespace {

struct Segment {
  double x0, y0, x1, y1;
};

// The fixed segments of the second half of the drawing, by tick mod 4; entry 13
// draws two of them, entry 14 four.
constexpr Segment kFixed13[4][2] = {
    {{241, 16, 241, 464}, {399, 16, 399, 464}},
    {{162, 128, 478, 128}, {478, 352, 162, 352}},
    {{162, 82, 478, 398}, {478, 82, 162, 398}},
    {{320, 16, 320, 464}, {162, 240, 478, 240}},
};
constexpr Segment kFixed14[4][4] = {
    {{320, 16, 162, 464},
     {320, 16, 267.3333333333333, 464},
     {320, 16, 372.6666666666667, 464},
     {320, 16, 478, 464}},
    {{162, 128, 478, 128}, {478, 352, 162, 352}, {162, 128, 478, 352}, {478, 128, 162, 352}},
    {{478, 16, 162, 332}, {162, 16, 478, 332}, {478, 148, 162, 464}, {162, 148, 478, 464}},
    {{241, 16, 241, 464}, {399, 16, 399, 464}, {162, 128, 478, 128}, {478, 352, 162, 352}},
};

struct Lines {
  double period;
  double release;  // P: the phase of the lasers and of the release
  double drawEnd;  // F: segments are drawn while phase < F
  int fixedCount;
  const Segment* fixed;  // [4][fixedCount]
};
const Lines kLines[2] = {{490, 190, 150, 2, &kFixed13[0][0]}, {540, 240, 200, 4, &kFixed14[0][0]}};

// The segment being drawn and its number in the cycle: 0..3 are placed at random and
// their bullets later head along the line to the centre; from 4 on they are fixed and
// head off square to the line.
Segment Seg;
int SegNumber;

// Aux of a line bullet: 0 waiting, 1 released, 2 accelerating, 3 at full speed.
enum : int { kWaiting = 0, kReleased = 1, kAccelerating = 2, kFull = 3 };

// Half the field's diagonal is the farthest a line bullet waits from the centre; the
// whole diagonal scales its acceleration.
constexpr double kFieldDiagonal = 548.2335268843;

void StartSegment(int number, int run, const Segment& s) {
  BossShot.i2 = 0;
  BossShot.i1 = run;
  SegNumber = number;
  Seg = s;
}

// The random segments; each RandSpread is drawn in reading order.
Segment RandomSegment(int number) {
  Segment s{};
  switch (number) {
    case 0:
      s.x0 = 241 + RandSpread(47.4);
      s.y0 = 16;
      s.x1 = 414.8 + RandSpread(23.7);
      s.y1 = 464;
      break;
    case 1:
      s.x0 = 478;
      s.y0 = 94.4 + RandSpread(33.6);
      s.x1 = 162;
      s.y1 = 296 + RandSpread(33.6);
      break;
    case 2:
      s.x0 = 162;
      s.y0 = 94.4 + RandSpread(33.6);
      s.x1 = 478;
      s.y1 = 296 + RandSpread(33.6);
      break;
    default:
      s.x0 = 399 + RandSpread(47.4);
      s.y0 = 16;
      s.x1 = 225.2 + RandSpread(23.7);
      s.y1 = 464;
      break;
  }
  return s;
}

void Segments(const Lines& e) {
  for (int n = 0; n < 4 + e.fixedCount; ++n) {
    if (!AtPhase(25.0 * n)) continue;
    if (n < 4)
      StartSegment(n, n, RandomSegment(n));
    else
      StartSegment(n, n - 4, e.fixed[(BossShot.tick % 4) * e.fixedCount + (n - 4)]);
    if (n == 0) TimerStart(BossShot.d1, 1);
  }
}

// Each segment is laid in 25 frames at every fire speed level, as bullets that wait
// in place; their later headings alternate along the line.
void DrawSegment() {
  while (TimerDue(BossShot.d1, 1)) {
    const double s = (BossShot.i2 + 0.5) / (25 * FireFactor());
    const double dir = std::atan2(Seg.y1 - Seg.y0, Seg.x1 - Seg.x0);
    if (Bullet* b = BossBullet(0)) {
      b->x = Seg.x0 + s * (Seg.x1 - Seg.x0);
      b->y = Seg.y0 + s * (Seg.y1 - Seg.y0);
      b->kind = 2;
      b->flag = 1;
      b->speed = 0;
      b->angle = dir;
      b->delay = 30;
      b->startSound = kSeNone;
      b->colour = SegNumber < 4 ? 12 : 0;
      const double dx = 320 - b->x, dy = 240 - b->y;
      b->extra[2] = std::sqrt(dx * dx + dy * dy);
      const double flip = (BossShot.i1 % 2) * kPi;
      b->extra[0] = SegNumber < 4 ? std::atan2(dy, dx) + flip : dir - kPi / 2 + flip;
      RequestSound(kSeEnemyShot1);
    }
    BossShot.i1 += 1;
    BossShot.i2 += 1;
  }
}

// The straight-laser pool is emptied first, so the lasers of the last cycle vanish
// as the new six leave the boss toward the bottom centre of the field.
void TurningLasers() {
  for (LaserRecord& l : Laser) l = LaserRecord{};
  const double a = std::atan2(464 - Boss.y, 320 - Boss.x);
  const bool even = EvenTick();
  for (int k = 0; k < 6; ++k) {
    LaserRecord* l = ClaimLaser();
    if (!l) continue;
    l->state = 2;
    l->kind = 1;
    l->colour = 7;
    l->width = 6;
    l->length = 64;
    l->speed = 2.5;
    l->x = Boss.x;
    l->y = Boss.y;
    l->angle = even ? a + k * kPi / 10 : a - k * kPi / 10;
    l->turn = even ? -kPi / 360 : kPi / 360;
  }
  RequestSound(kSeLaser1);
}

// From the release on, the lines set off from the centre outward: a bullet waits half
// a frame for every pixel between it and the centre, and the farther out it waited
// the harder it accelerates, to at most 4.
void Release(double release) {
  for (Bullet& b : BossShot.bullets)
    if (b.flag > 0 && b.aux == kWaiting && b.extra[2] * 0.5 <= BossShot.phase - release) {
      b.angle = b.extra[0];
      b.aux = kReleased;
    }
  for (Bullet& b : BossShot.bullets) {
    if (b.flag <= 0) continue;
    if (b.aux == kReleased) {
      b.accel = 0.015 * b.extra[2] / kFieldDiagonal + 0.015;
      b.aux = kAccelerating;
    }
    if (b.aux == kAccelerating && b.speed > 4) {
      b.speed = 4;
      b.accel = 0;
      b.aux = kFull;
    }
  }
}

void BulletLines(const Lines& e) {
  SetPeriod(e.period);
  Segments(e);
  if (BossShot.phase < e.drawEnd) DrawSegment();
  for (LaserRecord& l : Laser)
    if (l.state > 0) l.turn *= 0.995;
  if (AtPhase(e.release)) TurningLasers();
  Release(e.release);
  if (AtPhase(120)) BossWander(60, 262, 80, 378, 120, 40);
}

}  // namespace

void BossPattern13() { BulletLines(kLines[0]); }
void BossPattern14() { BulletLines(kLines[1]); }
