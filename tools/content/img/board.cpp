#include "img/art.h"

void AddBoardJobs(std::vector<ImageJob>&) {}
