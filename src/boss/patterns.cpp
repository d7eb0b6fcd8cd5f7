// The boss pattern table.
#include "boss/patterns.h"

// Sets no period, so BossShot.period stays as it was.
void BossPatternNone() {}

// The position is the entry number, so 21 to 23, 36 to 38 and 45 to 49 need a filler: an
// initialiser left out at the end would be a null pointer, which RunBossPattern calls unchecked.
const BossPatternFn BossPatterns[kBossPatternCount] = {
    BossPattern0, BossPattern1, BossPattern2, BossPattern3, BossPattern4,
    BossPattern5, BossPattern6, BossPattern7, BossPattern8, BossPattern9,
    BossPattern10, BossPattern11, BossPattern12, BossPattern13, BossPattern14,
    BossPattern15, BossPattern16, BossPattern17, BossPattern18, BossPattern19,
    BossPattern20, BossPatternNone, BossPatternNone, BossPatternNone, BossPattern24,
    BossPattern25, BossPattern26, BossPattern27, BossPattern28, BossPattern29,
    BossPattern30, BossPattern31, BossPattern32, BossPattern33, BossPattern34,
    BossPattern35, BossPatternNone, BossPatternNone, BossPatternNone, BossPattern39,
    BossPattern40, BossPattern41, BossPattern42, BossPattern43, BossPattern44,
    BossPatternNone, BossPatternNone, BossPatternNone, BossPatternNone, BossPatternNone,
};

void RunBossPattern(int n) {
  // Keeps the index inside the table: 49 is the last entry, while -1 and 50 stop here.
  if (n < 0 || n >= kBossPatternCount) {
    BossPatternNone();
    return;
  }
  BossPatterns[n]();
}
