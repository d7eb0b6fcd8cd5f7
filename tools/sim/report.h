// The state the runner reports, one section per subsystem, each in its own file.
// The per-frame trace takes the scalar fields of the same sections.
#pragma once

#include "json.h"

struct RunInfo {
  int frames;     // main-loop iterations started
  int exitCode;   // RunGame's result (valid when ended)
  bool ended;     // RunGame returned before the frame limit
};

void ReportPlatform(JsonObject& out, const RunInfo& run);  // report_platform.cpp
void ReportApp(JsonObject& out);                           // report_app.cpp
void ReportSound(JsonObject& out);                         // report_sound.cpp
void ReportStage(JsonObject& out);                         // report_stage.cpp
void ReportPlayer(JsonObject& out);                        // report_player.cpp
void ReportBoss(JsonObject& out);                          // report_boss.cpp
void ReportCollision(JsonObject& out);                     // report_collision.cpp
void ReportEffect(JsonObject& out);                        // report_effect.cpp
void ReportBackground(JsonObject& out);                    // report_background.cpp
void ReportRender(JsonObject& out);                        // report_render.cpp
void ReportMenu(JsonObject& out);                          // report_menu.cpp

// All sections in order, appended to out (the trace puts the frame index first).
inline void FillReport(JsonObject& out, const RunInfo& run) {
  ReportPlatform(out, run);
  ReportApp(out);
  ReportSound(out);
  ReportStage(out);
  ReportPlayer(out);
  ReportBoss(out);
  ReportCollision(out);
  ReportEffect(out);
  ReportBackground(out);
  ReportRender(out);
  ReportMenu(out);
}

inline JsonObject BuildReport(const RunInfo& run) {
  JsonObject out;
  FillReport(out, run);
  return out;
}
