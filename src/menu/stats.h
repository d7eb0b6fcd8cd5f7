// The records screen's totals, and the grade every record and result is rated by.
#pragma once

#include <cstdint>

// Columns 0..2 are the difficulties, column 3 their total.
struct StatsRecord {
  uint64_t score[4];      // sum of the best scores
  int64_t hits[4];        // sum of the times hit
  int64_t fired[4];       // sum of the bullets fired
  int32_t grades[4][12];  // records per grade 0..10; entry 11 the graded records
  double percent[4];      // sum of the graded records' percentages of par
  int32_t unlocked;       // wallpapers not locked
};
extern StatsRecord Stats;

// Filled on entering the records screen, from the saved records.
void ComputeStats();

// Grade 0 (best) .. 10 of a score against its par, with the percentage; 11 and 0 when
// either is 0. The percentage stays a double until it is capped at 100, so a best
// score and par read from a file can never make the grade leave 0..10.
int ScoreGrade(uint32_t score, uint32_t par, double* percent);
