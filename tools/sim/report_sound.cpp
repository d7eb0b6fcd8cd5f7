#include "report.h"

void ReportSound(JsonObject&) {}
