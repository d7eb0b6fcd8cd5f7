#include "menu/menu.h"

void MenuStep() {}
