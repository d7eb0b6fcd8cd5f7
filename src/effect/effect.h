// Short-lived visual effects.
#pragma once

void EffectStep();
// Draws the live effects onto the play field (called by the frame drawing).
void DrawEffects();
