// Menu logic of the out-of-game screens.
#pragma once

void MenuStep();
