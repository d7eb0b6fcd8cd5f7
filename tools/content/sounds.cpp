#include "content.h"

bool WriteSounds(const std::string&) { return true; }
