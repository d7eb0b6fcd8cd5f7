// The objects of the play field, drawn onto the screen under the field's clip in the
// order the frame gives: items, boss, enemies, player shots, player, boss markers,
// effects, then every bullet and laser.
#pragma once

#include "stage/shot.h"

// Lasers, curved lasers and bullets drawn in the current frame (the board shows it).
extern int DrawnBullets;

void DrawItems();
void DrawBoss();
void DrawEnemies();
void DrawPlayerShots();
void DrawPlayer();
void DrawBossMarkers();
void DrawBullets();

// The boss's layers (boss_layers.cpp): its straight and curved lasers, and its pool.
void DrawLasers();
void DrawCurvedLasers();
void DrawBossBullets();

// One bullet by its flag: moving ones at scale 1, waiting ones growing in from scale
// 3. Counts in DrawnBullets whether or not its kind and colour have a picture.
void DrawOneBullet(const Bullet& b);

// The bullet picture of a kind and colour; 0 (nothing drawn) outside the tables.
int BulletImageOf(int kind, int colour);

// Turns each enemy on the field for this frame's picture (its facing and lean from
// its move since the last drawn frame) and notes where it stands now.
void StepDrawnEnemies();
// Forgets which enemies were on the field, so the next play's first frame treats
// every enemy as new.
void ForgetDrawnEnemies();
