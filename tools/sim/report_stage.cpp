#include "report.h"

void ReportStage(JsonObject&) {}
