/*
 * Writes the run's outcome and the platform clock, then, for a full report only, the debug lines
 * with their counts.
 */
#include "platform/headless.h"
#include "report.h"

void ReportPlatform(JsonObject& out, const RunInfo& run) {
  out.Set("frames", run.frames).Set("exitCode", run.exitCode).Set("ended", run.ended);
  out.Set("nowMs", PfNowMs());
  if (out.ScalarsOnly()) return;
  JsonObject debug;
  for (const auto& [line, count] : PfHeadlessDebugCounts()) debug.Set(line, count);
  out.Set("debug", debug);
}
