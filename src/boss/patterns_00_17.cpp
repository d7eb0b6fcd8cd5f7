// Boss patterns 0..17: the stage-42 boss's attacks 0 to 4 and 6.
// Written with the kit of boss/pattern_kit.h only; each entry sets its period first.
#include "boss/pattern_kit.h"
#include "boss/patterns.h"

void BossPattern0() { SetPeriod(330); }
void BossPattern1() { SetPeriod(330); }
void BossPattern2() { SetPeriod(330); }
void BossPattern3() { SetPeriod(375); }
void BossPattern4() { SetPeriod(375); }
void BossPattern5() { SetPeriod(375); }
void BossPattern6() { SetPeriod(300); }
void BossPattern7() { SetPeriod(300); }
void BossPattern8() { SetPeriod(300); }
void BossPattern9() { SetPeriod(300); }
void BossPattern10() { SetPeriod(300); }
void BossPattern11() { SetPeriod(300); }
void BossPattern12() { SetPeriod(120); }
void BossPattern13() { SetPeriod(490); }
void BossPattern14() { SetPeriod(540); }
void BossPattern15() { SetPeriod(1980); }
void BossPattern16() { SetPeriod(1980); }
void BossPattern17() { SetPeriod(1980); }
