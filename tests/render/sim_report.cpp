// The runner's report, built into this suite so that a test reads every field of it
// as the runner writes it. The runner is an executable of its own, so its sections'
// sources are compiled in directly.
#include "sim/report_app.cpp"
#include "sim/report_background.cpp"
#include "sim/report_boss.cpp"
#include "sim/report_collision.cpp"
#include "sim/report_effect.cpp"
#include "sim/report_menu.cpp"
#include "sim/report_platform.cpp"
#include "sim/report_player.cpp"
#include "sim/report_render.cpp"
#include "sim/report_sound.cpp"
#include "sim/report_stage.cpp"
