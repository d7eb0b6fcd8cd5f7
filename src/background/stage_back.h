// Per-stage background sets.
#pragma once

// Handles of the stage background images, by stage background slot; 0 = none.
extern int StageBackHandle[100];
