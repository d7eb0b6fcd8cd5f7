// What follows a hit, a graze or a pick-up: the four hit steps of a play frame and
// the steps they share.
#pragma once

#include <cstdint>

// The enemy hit-point display of the board: the enemy a player shot hit last, and
// whether the display is hidden (set when that enemy dies and at stage start).
extern int BarEnemy;
extern int BarHidden;

// Player shots against the enemies and the boss.
void ShotsVsTargets();
// A running kika turns the enemy bullets and lasers inside its circle into
// counterattack shots.
void KikaSweep();
// Bullets and lasers against the player: grazes, then hits.
void BulletsVsPlayer();
// KikaSweep() and then BulletsVsPlayer(), with the same results and random draws,
// walking the bullet pools once instead of twice: the play frame's way.
void KikaSweepAndBulletsVsPlayer();
// Recovery items reaching the player (only in the pick-up window after an attack).
void CollectItems();

// Score += points, held at the ends of the score word instead of wrapping.
void AddScore(int64_t points);

// Enemy k dies once its hit points are below 0: count, points, explosion, and its
// shot group stops adding bullets.
void EnemyKillCheck(int enemy);
// A player shot's damage to the boss; every 3 hit points of hits make a point.
void BossDamage(double damage);
// The score and kika-gauge gain of one graze.
void GrazeGain();
// A turned bullet at (x, y) moving along `heading` reappears on the edge of the kika
// circle of `radius`, flying back against its motion.
void KikaReturn(double x, double y, double heading, double radius);
// The spark of a graze at point (bx, by), between the player and the grazed thing.
void GrazeSparkFrom(double bx, double by);

// The player is hit by something of `colour` moving along `angle`. `gone` points at
// the hitting bullet's flag or laser's state, cleared unless `keep` is set.
void PlayerHitBy(int colour, double angle, double damage, int keep, int32_t* gone);

// The trail segment of a curved laser that is tested against a point: the segment
// k (trail points k and k + 1) whose midpoint is nearest to (qx, qy), and its hit
// half-width h.
struct CurvedPiece {
  int k;
  double h;
};
CurvedPiece CurvedSegment(int laser, double qx, double qy);
