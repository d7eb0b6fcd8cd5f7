#include "report.h"

void ReportApp(JsonObject&) {}
