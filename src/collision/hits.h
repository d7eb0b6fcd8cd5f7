// What follows a hit, a graze or a pick-up: the four hit steps of a play frame and
// the steps they share.
#pragma once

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
// Recovery items reaching the player (only in the pick-up window after an attack).
void CollectItems();
