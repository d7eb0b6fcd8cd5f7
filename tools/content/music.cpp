#include "content.h"

bool WriteMusic(const std::string&) { return true; }
