#include <string>

#include "core/save.h"
#include "menu/cursor.h"
#include "menu/menu.h"
#include "menu/stats.h"
#include "report.h"

// Flat scalars, so that the per-frame trace follows the cursors and the totals.
void ReportMenu(JsonObject& out) {
  for (int i = 0; i < kMenuCursorCount; ++i) {
    const std::string base = std::string("MenuCursor.") + kMenuCursorNames[i] + ".";
    const MenuCursorRecord& c = MenuCursor[i];
    out.Set(base + "cur", c.cur).Set(base + "prev", c.prev);
    out.Set(base + "frames", c.frames).Set(base + "entered", c.entered);
  }
  out.Set("EntryWindowMode", EntryWindowMode);
  for (int d = 0; d < 4; ++d) {
    const std::string n = "." + std::to_string(d);
    out.Set("Stats.score" + n, static_cast<unsigned long long>(Stats.score[d]));
    out.Set("Stats.hits" + n, static_cast<long long>(Stats.hits[d]));
    out.Set("Stats.fired" + n, static_cast<long long>(Stats.fired[d]));
    out.Set("Stats.percent" + n, Stats.percent[d]);
  }
  for (int d = 0; d < 4; ++d)
    for (int g = 0; g < 12; ++g)
      out.Set("Stats.grades." + std::to_string(d) + "." + std::to_string(g), Stats.grades[d][g]);
  out.Set("Stats.unlocked", Stats.unlocked);
}
