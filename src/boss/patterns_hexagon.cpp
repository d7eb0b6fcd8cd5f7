// The stage-42 boss's last attack (entries 15, 16, 17): a hexagon of six lasers that
// turns by a degree a frame and closes in on the centre over the whole attack, while
// two markers circle the centre on opposite sides and fire at it; on Hard, bullets
// also leave the hexagon's corners for the centre.
#include <algorithm>
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

struct Hexagon {
  double apothemAtEnd;    // the hexagon's apothem when the attack times out
  double shrink;          // frames per pixel of closing
  double interval[3];     // volley interval while phase < 600, < 1200, later
  bool offMarker;         // bullets start 20 pixels from the marker, turning with it
  bool corners;
  int skip;               // which volleys are left out, by entry
};
constexpr Hexagon kHexagon[3] = {
    {70, 15, {4, 3, 2}, false, false, 15},
    {60, 15, {3, 2, 1}, true, false, 16},
    {60, 18, {3, 2, 1}, true, true, 17},
};

// The orbit of the markers and the lasers made at the start, one set per entry.
struct Orbit {
  double theta, rho, rhoRate;
  int laser[6];
};
Orbit Orbits[3];

// The markers fire in bursts: a volley is left out in some 30-frame stretches of the
// phase (and, on Easy, some 20-frame ones), except in the last 180 frames.
bool Skipped(int entry, int w, int k) {
  const bool quietStretch = w == 1 || w == 4 || w == 8 || w == 13 || w == 16 || w == 19;
  switch (entry) {
    case 15:
      return quietStretch || k % 5 == 3;
    case 16:
      return quietStretch;
    default:
      return quietStretch && k % 6 != 4;
  }
}

void MoveMarkers(Orbit& o) {
  o.theta += GameSpeed * kPi / 200;
  if (o.theta >= 2 * kPi) o.theta -= 2 * kPi;
  o.rho += GameSpeed * o.rhoRate;
  if (o.rho >= 250) o.rhoRate = -0.3125;
  if (o.rho <= 100) o.rhoRate = 5.0 / 9;
  const double angle[2] = {o.theta, o.theta + kPi};
  for (int m = 0; m < 2; ++m) {
    BossMarkerRecord* k = MarkerAt(m);
    k->x = std::clamp(320 + o.rho * std::cos(angle[m]), 182.0, 458.0);
    k->y = std::clamp(240 + o.rho * std::sin(angle[m]), 36.0, 444.0);
  }
}

void MarkerVolleys(const Hexagon& e) {
  const double phase = BossShot.phase;
  const double a = phase < 600 ? e.interval[0] : phase < 1200 ? e.interval[1] : e.interval[2];
  const int run = static_cast<int>(a) + 3;
  while (TimerDue(BossShot.d1, a)) {
    BossShot.i1 += 1;
    const int f = static_cast<int>(std::trunc(phase));
    if (phase <= 1800 && Skipped(e.skip, (f / 30) % 20, (f / 20) % 30)) continue;
    for (int m = 0; m < 2; ++m) {
      Bullet* b = BossBullet(0);
      if (!b) continue;
      const BossMarkerRecord& k = *MarkerAt(m);
      b->kind = 2;
      b->colour = m == 0 ? 0 : 12;
      b->flag = 1;
      b->x = k.x;
      b->y = k.y;
      if (e.offMarker) {
        const double turn = phase * kPi / 60 + (m == 0 ? kPi : 0);
        b->x += 20 * std::cos(turn);
        b->y += 20 * std::sin(turn);
      }
      b->angle = std::atan2(240 - b->y, 320 - b->x);
      b->speed = 1 + 0.175 * (BossShot.i1 % run);
      b->delay = (BossShot.i1 % 5 + 2 * m + 3) * 6;
      b->startSound = kSeEnemyShot1;
      b->grace = 30;
    }
  }
}

void CornerBullets(double h, double g) {
  while (TimerDue(BossShot.d2, 30)) {
    for (int k = 0; k < 6; ++k) {
      Bullet* b = BossBullet(2);
      if (!b) continue;
      const double c = k * kPi / 3 + h + kPi / 6;
      b->x = 320 + g * std::cos(c);
      b->y = 240 + g * std::sin(c);
      b->kind = 1;
      b->colour = 2 * k + 1;
      // Made moving, so they never wait and their start sound is never asked for.
      b->flag = 2;
      b->angle = std::atan2(240 - b->y, 320 - b->x);
      b->speed = 1.5;
      b->accel = 1.0 / 240;
      b->changeUntil = 120;
      b->additive = 1;
      b->delay = 0;
      b->startSound = kSeEnemyShot0;
      b->grace = 30;
    }
  }
}

void TurningHexagon(int entry) {
  const Hexagon& e = kHexagon[entry - 15];
  Orbit& o = Orbits[entry - 15];
  SetPeriod(1980);  // the attack's whole time: the cycle runs once
  const double phase = BossShot.phase;
  if (AtPhase(0)) {
    o.rho = 270;
    o.theta = std::atan2(-224, 158);
    o.rhoRate = -1;
    MarkerOn(0, 458, 36, 5);
    MarkerOn(1, 182, 444, 5);
    BossShot.i1 = 0;
  }
  if (phase < 50)
    for (int m = 0; m < 2; ++m) MarkerAt(m)->alpha = static_cast<int>(std::trunc(phase)) * 5 + 5;
  if (AtPhase(50)) {
    for (int m = 0; m < 2; ++m) MarkerAt(m)->alpha = 255;
    TimerStart(BossShot.d1, 4);
  }
  if (e.corners && AtPhase(120)) TimerStart(BossShot.d2, 20);
  if (phase >= 50) {
    MoveMarkers(o);
    MarkerVolleys(e);
  }
  const double h = phase * kPi / 180 + 3 * kPi / 2;
  const double g = (1980 - phase) / e.shrink + e.apothemAtEnd;
  if (AtPhase(0)) {
    for (int j = 0; j < 6; ++j) {
      o.laser[j] = LaserNew();
      if (LaserRecord* l = LaserAt(o.laser[j])) {
        l->state = 1;
        l->kind = 2;
        l->colour = (2 * j) % 12;
        l->width = 2;
        l->length = 600;
        l->speed = 0;
        l->keep = 1;
        l->grace = 1980;
      }
    }
    RequestSound(kSeLaserWarn120);
  }
  // Side j is a 600-pixel chord at distance g from the centre, square to the
  // direction a_j and centred on it.
  for (int j = 0; j < 6; ++j) {
    LaserRecord* l = LaserAt(o.laser[j]);
    if (!l || l->state <= 0) continue;
    const double a = j * kPi / 3 + h;
    l->x = 320 + g * std::cos(a) + 300 * std::cos(a - kPi / 2);
    l->y = 240 + g * std::sin(a) + 300 * std::sin(a - kPi / 2);
    l->angle = a + kPi / 2;
  }
  if (phase >= 100 && phase < 120)
    for (LaserRecord& l : Laser)
      if (l.state > 0) l.width = 2 + (phase - 100) * 0.25;
  if (AtPhase(120)) {
    for (LaserRecord& l : Laser)
      if (l.state > 0) {
        l.width = 7;
        l.state = 2;
      }
    RequestSound(kSeLaser1);
  }
  if (e.corners && phase >= 120) CornerBullets(h, g);
}

}  // namespace

void BossPattern15() { TurningHexagon(15); }
void BossPattern16() { TurningHexagon(16); }
void BossPattern17() { TurningHexagon(17); }
