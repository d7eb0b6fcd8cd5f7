// Frame pacing: 60 frames per cycle, each cycle at least 1000 ms.
#pragma once

#include "core/game_state.h"  // MeanFrameMs, which the pacing keeps

// Forgets every cycle; the next PaceFrame is the very first (it does not wait).
// startMs is the clock at which the frame loop starts, from which the first frame's
// duration is measured.
void ResetPacing(int startMs);
// Once per frame, after presenting: sleeps until the frame's slot in its cycle.
void PaceFrame();
