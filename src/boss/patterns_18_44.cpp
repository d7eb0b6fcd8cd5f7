// Boss patterns 18..44: the stage-0 boss's six attacks and the stage-42 boss's
// attack 5. Written with the kit of boss/pattern_kit.h only; each entry sets its
// period first.
#include "boss/pattern_kit.h"
#include "boss/patterns.h"

void BossPattern18() { SetPeriod(240); }
void BossPattern19() { SetPeriod(240); }
void BossPattern20() { SetPeriod(240); }
void BossPattern24() { SetPeriod(300); }
void BossPattern25() { SetPeriod(300); }
void BossPattern26() { SetPeriod(300); }
void BossPattern27() { SetPeriod(270); }
void BossPattern28() { SetPeriod(270); }
void BossPattern29() { SetPeriod(270); }
void BossPattern30() { SetPeriod(240); }
void BossPattern31() { SetPeriod(240); }
void BossPattern32() { SetPeriod(240); }
void BossPattern33() { SetPeriod(240); }
void BossPattern34() { SetPeriod(240); }
void BossPattern35() { SetPeriod(240); }
void BossPattern39() { SetPeriod(240); }
void BossPattern40() { SetPeriod(300); }
void BossPattern41() { SetPeriod(270); }
void BossPattern42() { SetPeriod(180); }
void BossPattern43() { SetPeriod(180); }
void BossPattern44() { SetPeriod(180); }
