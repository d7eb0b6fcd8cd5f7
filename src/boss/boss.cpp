#include "boss/boss.h"

#include <cmath>
#include <cstring>

#include "boss/boss_shot.h"
#include "boss/laser.h"
#include "platform/platform.h"

BossRecord Boss;

void BossStep() {}
void BossEnter(int) {}
void BossFinish() {}
void BossTransition() {}
void BossAttackStart() {}
void BossGlide(int n, double tx, double ty) {
  if (n == 0) n = 1;
  Boss.moving = 1;
  Boss.moveFrame = 0;
  Boss.moveFrames = n;
  const double dx = (Boss.x - tx) * 2, dy = (Boss.y - ty) * 2;
  const double nn = static_cast<double>(n) * n;
  Boss.velX = dx / n;
  Boss.accelX = dx / nn;
  Boss.velY = dy / n;
  Boss.accelY = dy / nn;
  Boss.startX = Boss.x;
  Boss.startY = Boss.y;
}

void BossGlideStep() {
  const double t = Boss.moveFrame;
  ++Boss.moveFrame;
  const double oldX = Boss.x, oldY = Boss.y;
  Boss.x = Boss.startX - (Boss.velX * t - Boss.accelX * 0.5 * t * t);
  Boss.y = Boss.startY - (Boss.velY * t - Boss.accelY * 0.5 * t * t);
  if (std::fabs(Boss.x - oldX) < 0.1 && std::fabs(Boss.y - oldY) < 0.1)
    Boss.facing = 1;
  else
    Boss.facing = Boss.x > oldX ? 2 : 0;
  if (Boss.moveFrame >= Boss.moveFrames) Boss.moving = 0;
}

int BossWander(int n, double xmin, double ymin, double xmax, double ymax, double dist) {
  for (int i = 0; i < 1000; ++i) {
    const double a = PfRand(10000) * 2 * M_PI / 10000 - M_PI;
    const double px = Boss.x + std::cos(a) * dist, py = Boss.y + std::sin(a) * dist;
    if (xmin <= px && px <= xmax && ymin <= py && py <= ymax) {
      BossGlide(n, px, py);
      return 0;
    }
  }
  return -1;
}

void ClearBossPools() {
  std::memset(&BossShot, 0, sizeof BossShot);
  ClearLasers();
  ClearItems();
  ClearMarkers();
}
