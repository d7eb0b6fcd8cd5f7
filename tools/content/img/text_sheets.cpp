#include "img/art.h"

void AddTextJobs(std::vector<ImageJob>&) {}
