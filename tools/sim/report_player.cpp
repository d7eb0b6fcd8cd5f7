#include "report.h"

void ReportPlayer(JsonObject&) {}
