#include "content.h"

bool WriteScripts(const std::string&) { return true; }
