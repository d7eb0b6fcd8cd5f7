#include <string>

#include "core/game_state.h"
#include "core/input.h"
#include "app/pacing.h"
#include "app/pause.h"
#include "platform/headless.h"
#include "core/save.h"
#include "report.h"

namespace {

template <typename T>
std::string ArrayOf(const T* values, int count) {
  JsonArray a;
  for (int i = 0; i < count; ++i) a.Add(static_cast<long long>(values[i]));
  return a.Text();
}

// Per-stage records are mostly zero: only the entries that hold something, by index.
template <typename T>
JsonObject NonZeroEntries(const T* values, int count) {
  JsonObject o;
  for (int i = 0; i < count; ++i) {
    if (values[i] != 0) o.Set(std::to_string(i), static_cast<long long>(values[i]));
  }
  return o;
}

}  // namespace

void ReportApp(JsonObject& out) {
  out.Set("FuncState", FuncState)
      .Set("FrameCount", FrameCount)
      .Set("StateFrames", StateFrames)
      .Set("MeanFrameMs", MeanFrameMs)
      .Set("Stage", Stage)
      .Set("Difficulty", Difficulty)
      .Set("PracticeMode", PracticeMode)
      .Set("BulletSpeedLevel", BulletSpeedLevel)
      .Set("FireSpeedLevel", FireSpeedLevel)
      .SetRaw("KeyConf", ArrayOf(KeyConf, kActionCount))
      .SetRaw("PadConf", ArrayOf(PadConf, kActionCount))
      .Set("WindowMode", WindowMode)
      .Set("SeVolume", SeVolume)
      .Set("BgmVolume", BgmVolume)
      .SetRaw("Wallpaper", ArrayOf(Wallpaper, 5))
      .SetRaw("Brightness", ArrayOf(Brightness, 5))
      .Set("CenterMarkMode", CenterMarkMode)
      .Set("GrazeCircleMode", GrazeCircleMode)
      .SetRaw("WallUnlock", ArrayOf(WallUnlock, 50))
      .Set("BestScore", NonZeroEntries(BestScore, 300))
      .Set("ParRecord", NonZeroEntries(ParRecord, 300))
      .Set("ClearMarks", NonZeroEntries(ClearMarks, 300))
      .Set("HitTotal", NonZeroEntries(HitTotal, 300))
      .Set("FiredTotal", NonZeroEntries(FiredTotal, 300))
      .Set("CaptureNotice", CaptureNotice)
      .Set("messageBox", PfHeadlessLastMessageBox())
      .Set("Paused", PauseIsOn() ? 1 : 0)
      .Set("PausedFrames", PausedFrameCount());
}
