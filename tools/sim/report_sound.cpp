#include <map>
#include <string>

#include "platform/headless.h"
#include "core/sound.h"
#include "report.h"

void ReportSound(JsonObject& out) {
  out.Set("BgmNo", BgmNo);
  out.Set("BgmLevel", BgmLevel);
  if (out.ScalarsOnly()) return;
  // Only the records the table builder filled (a path is set).
  JsonArray bgm;
  for (int i = 0; i < kBgmCount; ++i) {
    const BgmRecord& b = Bgm[i];
    if (b.path[0] == '\0') continue;
    JsonObject r;
    r.Set("record", i);
    r.Set("state", b.state);
    r.Set("handle", b.handle);
    r.Set("loopStart", b.loopStart);
    r.Set("path", std::string(b.path));
    bgm.Add(r);
  }
  out.SetRaw("Bgm", bgm.Text());
  // Plays per effect index: the platform counts by handle.
  const std::map<int, int> plays = PfHeadlessSoundPlays();
  JsonObject sounds;
  for (int i = 0; i < 100; ++i) {
    if (SeHandle[i] == 0) continue;
    auto it = plays.find(SeHandle[i]);
    sounds.Set(std::to_string(i), it == plays.end() ? 0 : it->second);
  }
  out.Set("sounds", sounds);
}
