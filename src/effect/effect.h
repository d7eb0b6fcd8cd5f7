// Short-lived visual effects.
#pragma once

void EffectStep();
