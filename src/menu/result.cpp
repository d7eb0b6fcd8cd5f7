#include "menu/result.h"

void ResultStep(int) {}
