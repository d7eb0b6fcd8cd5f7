/*
 * Rates each stored record by score against par and sums the results per difficulty, with column 3
 * collecting the other three.
 */
#include "menu/stats.h"

#include "core/save.h"

StatsRecord Stats;

int ScoreGrade(uint32_t score, uint32_t par, double* percent) {
  if (score == 0 || par == 0) {
    *percent = 0;
    return 11;
  }
  *percent = static_cast<double>(score) * 100 / static_cast<double>(par);
  // 87.6 percent is cut to 87, and 10 - 87 / 10 gives grade 2.
  int whole = *percent >= 100 ? 100 : static_cast<int>(*percent);
  return 10 - whole / 10;
}

void ComputeStats() {
  Stats = StatsRecord{};
  for (int s = 0; s < 100; ++s) {
    for (int d = 0; d < 3; ++d) {
      const int i = s * 3 + d;
      Stats.score[d] += BestScore[i];
      Stats.hits[d] += HitTotal[i];
      Stats.fired[d] += FiredTotal[i];
      double percent = 0;
      int g = ScoreGrade(BestScore[i], static_cast<uint32_t>(ParRecord[i]), &percent);
      // An unrated record must stay out, because entry 11 holds the count of graded ones.
      if (g < 11) {
        ++Stats.grades[d][g];
        Stats.percent[d] += percent;
      }
    }
  }
  for (int d = 0; d < 3; ++d) {
    Stats.score[3] += Stats.score[d];
    Stats.hits[3] += Stats.hits[d];
    Stats.fired[3] += Stats.fired[d];
    Stats.percent[3] += Stats.percent[d];
    for (int g = 0; g <= 10; ++g) {
      Stats.grades[3][g] += Stats.grades[d][g];
      Stats.grades[d][11] += Stats.grades[d][g];
    }
    // Added only after the loop above has completed this difficulty's count.
    Stats.grades[3][11] += Stats.grades[d][11];
  }
  for (int32_t u : WallUnlock) Stats.unlocked += u > 0;
}
