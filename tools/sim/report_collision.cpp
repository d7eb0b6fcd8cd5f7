#include <map>
#include <string>
#include <vector>

#include "collision/hits.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "menu/result.h"
#include "platform/headless.h"
#include "report.h"

// Flat scalars only, so that the per-frame trace follows hits, grazes and the end of
// a play frame by frame.
void ReportCollision(JsonObject& out) {
  out.Set("ShotHits", ShotHits)
      .Set("TimesHit", TimesHit)
      .Set("DefeatCount", DefeatCount)
      .Set("GrazeCount", GrazeCount)
      .Set("ItemCount", ItemCount)
      .Set("BossHitRemainder", BossHitRemainder)
      .Set("DamageTaken", DamageTaken)
      .Set("PlayStartMs", PlayStartMs)
      .Set("PlayTimeMs", static_cast<long long>(PlayTimeMs))
      .Set("ResultPercent", ResultPercent)
      .Set("ResultRank", ResultRank)
      .Set("ClearFlags", ClearFlags)
      .Set("BarEnemy", BarEnemy)
      .Set("BarHidden", BarHidden);
  out.Set("ScreenFade.active", ScreenFade.active)
      .Set("ScreenFade.counter", ScreenFade.counter)
      .Set("ScreenFade.r", ScreenFade.r);
  // The result cursor is reported with the other nine cursor records (report_menu).
  // The same counts as the "sounds" object, one scalar per loaded effect.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < 100; ++i) k.push_back("sounds." + std::to_string(i));
    return k;
  }();
  const std::map<int, int> plays = PfHeadlessSoundPlays();
  for (int i = 0; i < 100; ++i) {
    if (SeHandle[i] == 0) continue;
    auto it = plays.find(SeHandle[i]);
    out.Set(keys[static_cast<size_t>(i)], it == plays.end() ? 0 : it->second);
  }
}
