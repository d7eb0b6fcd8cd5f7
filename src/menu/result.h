// End of play and the result screen.
#pragma once

void ResultStep(int state);
