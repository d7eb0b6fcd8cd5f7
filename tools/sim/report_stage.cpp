/*
 * Reports stage progress, the live enemies and the shot groups with their bullets. Each pool is
 * walked once to count, and records are turned into objects only when lists are wanted.
 */
#include "core/game_state.h"
#include "report.h"
#include "stage/enemy.h"
#include "stage/shot.h"
#include "stage/stage.h"

void ReportStage(JsonObject& out) {
  out.Set("GameTime", GameTime);
  out.Set("ParScore", ParScore);
  out.Set("BulletsFired", BulletsFired);
  out.Set("EnOrderRows", EnOrderRows);

  const bool lists = !out.ScalarsOnly();
  JsonArray enemies;
  int enemiesAlive = 0;
  for (int i = 0; i < kEnCount; ++i) {
    const EnRecord& e = En[i];
    // Only a flag of exactly 1 counts as alive here; shot groups and bullets accept any positive
    // flag.
    if (e.flag != 1) continue;
    ++enemiesAlive;
    if (!lists) continue;
    JsonObject o;
    o.Set("index", i).Set("pattern", e.pattern).Set("kind", e.kind).Set("x", e.x).Set("y", e.y);
    o.Set("count", e.count).Set("hp", e.hp);
    enemies.Add(o);
  }
  // The counts go into the per-frame trace, the lists only into the report.
  out.Set("enemiesAlive", enemiesAlive);
  out.SetRaw("enemies", enemies.Text());

  JsonArray groups;
  int alive = 0, open = 0;
  for (int g = 0; g < kShotCount; ++g) {
    const ShotRecord& s = Shot[g];
    // Bullets come only from NewBullet, which keeps the group's claimed range.
    int live = 0;
    // Each comparison adds 0 or 1.
    for (int i = 0; i < s.claimed && i < kShotBullets; ++i) live += s.bullets[i].flag > 0;
    // Added before the group's own flag is tested, so a closed group with 3 live bullets still
    // adds 3 to bulletsAlive but nothing to shotGroupsOpen.
    alive += live;
    if (s.flag <= 0) continue;
    ++open;
    if (!lists) continue;
    JsonObject o;
    o.Set("index", g).Set("flag", s.flag).Set("pattern", s.pattern).Set("enemy", s.enemy);
    o.Set("frames", s.frames).Set("bullets", live);
    groups.Add(o);
  }
  out.Set("shotGroupsOpen", open);
  out.SetRaw("shotGroups", groups.Text());
  out.Set("bulletsAlive", alive);
}
