#include "background/stage_back.h"

int StageBackHandle[100];

namespace {
void NoBackground() {}
}  // namespace

#define ORVELLE_TEN NoBackground, NoBackground, NoBackground, NoBackground, NoBackground, \
                    NoBackground, NoBackground, NoBackground, NoBackground, NoBackground
StageBackFn StageBackLoad[kStageBackSets] = {ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN,
                                             ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN,
                                             ORVELLE_TEN, ORVELLE_TEN};
StageBackFn StageBackDraw[kStageBackSets] = {ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN,
                                             ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN, ORVELLE_TEN,
                                             ORVELLE_TEN, ORVELLE_TEN};
#undef ORVELLE_TEN
