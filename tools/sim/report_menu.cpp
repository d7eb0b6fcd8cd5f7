/*
 * Writes the menu cursor records, the entry window mode and the statistics totals as flat scalars
 * under dotted names. Keys builds every name once, and ReportMenu pairs each with its value by
 * using the same indexes, so the loops in both must keep the same order and bounds.
 */
#include <string>

#include "core/save.h"
#include "menu/cursor.h"
#include "menu/menu.h"
#include "menu/stats.h"
#include "report.h"

// Flat scalars, so that the per-frame trace follows the cursors and the totals.
namespace {

// The keys, made once: the trace asks for them every frame.
struct Keys {
  // The second index is the field: 0 cur, 1 prev, 2 frames, 3 entered. ReportMenu relies on this
  // order.
  std::string cursor[kMenuCursorCount][4];
  std::string score[4], hits[4], fired[4], percent[4];
  std::string grades[4][12];
  Keys() {
    for (int i = 0; i < kMenuCursorCount; ++i) {
      const std::string base = std::string("MenuCursor.") + kMenuCursorNames[i] + ".";
      cursor[i][0] = base + "cur";
      cursor[i][1] = base + "prev";
      cursor[i][2] = base + "frames";
      cursor[i][3] = base + "entered";
    }
    for (int d = 0; d < 4; ++d) {
      const std::string n = "." + std::to_string(d);
      score[d] = "Stats.score" + n;
      hits[d] = "Stats.hits" + n;
      fired[d] = "Stats.fired" + n;
      percent[d] = "Stats.percent" + n;
      // For d = 2 and g = 11 this gives "Stats.grades.2.11".
      for (int g = 0; g < 12; ++g) grades[d][g] = "Stats.grades" + n + "." + std::to_string(g);
    }
  }
};

}  // namespace

void ReportMenu(JsonObject& out) {
  // Constructed on the first call and reused by later ones.
  static const Keys keys;
  for (int i = 0; i < kMenuCursorCount; ++i) {
    const MenuCursorRecord& c = MenuCursor[i];
    out.Set(keys.cursor[i][0], c.cur).Set(keys.cursor[i][1], c.prev);
    out.Set(keys.cursor[i][2], c.frames).Set(keys.cursor[i][3], c.entered);
  }
  out.Set("EntryWindowMode", EntryWindowMode);
  for (int d = 0; d < 4; ++d) {
    out.Set(keys.score[d], static_cast<unsigned long long>(Stats.score[d]));
    out.Set(keys.hits[d], static_cast<long long>(Stats.hits[d]));
    out.Set(keys.fired[d], static_cast<long long>(Stats.fired[d]));
    out.Set(keys.percent[d], Stats.percent[d]);
  }
  for (int d = 0; d < 4; ++d)
    for (int g = 0; g < 12; ++g) out.Set(keys.grades[d][g], Stats.grades[d][g]);
  out.Set("Stats.unlocked", Stats.unlocked);
}
