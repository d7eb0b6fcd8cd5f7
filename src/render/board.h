// The score board around the play field during play and the result screens: the left
// panel with the gauges and counters, the health bar, the enemy or boss bar, the right
// panel with the scores and settings, the attack banner and the enemies' position
// marks under the field.
#pragma once

void DrawBoardPanels();   // both panels, the texts and the attack banner
void DrawSideGauges();    // the time-slow and kika gauges (called by DrawBoardPanels)
void DrawPositionMarkers();
void DrawHealthBar();
void DrawEnemyBar();
// The enemy bar for the enemy in slot `enemy` (none outside 0..29) and its hidden flag.
void DrawEnemyBarOf(int enemy, int hidden);
void DrawBossBar();

// The shimmer counters of the gauges and bars: slow 0..47, the others 0..29.
struct ShimmerCounters {
  int slow, kika, health, enemy;
};
extern ShimmerCounters Shimmer;
// One step of every shimmer, after a frame whose board was drawn.
void StepShimmer();

// The attack banner's blend parameter and scale at transition frame t (> 90).
int BannerParam(int t);
double BannerScale(int t);
