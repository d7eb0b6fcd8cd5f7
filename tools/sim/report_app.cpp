/*
 * Copies global game state, key bindings, settings and score records into the JsonObject it is
 * given, changing none of them. One chained run of Set and SetRaw writes everything. Two template
 * helpers turn whole arrays into JSON, dense for short lists and sparse for the 300-entry records,
 * and run only when the target accepts more than scalars.
 */
#include <string>

#include "core/game_state.h"
#include "core/input.h"
#include "app/pacing.h"
#include "app/pause.h"
#include "platform/headless.h"
#include "core/save.h"
#include "report.h"

namespace {

// The pointer carries no length, so count must not exceed the array's size.
template <typename T>
std::string ArrayOf(const T* values, int count) {
  JsonArray a;
  for (int i = 0; i < count; ++i) a.Add(static_cast<long long>(values[i]));
  return a.Text();
}

// Per-stage records are mostly zero: only the entries that hold something, by index.
template <typename T>
JsonObject NonZeroEntries(const T* values, int count) {
  // An index missing from the result means zero: {0, 0, 7} gives one entry, "2" with value 7.
  JsonObject o;
  for (int i = 0; i < count; ++i) {
    if (values[i] != 0) o.Set(std::to_string(i), static_cast<long long>(values[i]));
  }
  return o;
}

}  // namespace

void ReportApp(JsonObject& out) {
  // When false, each array below is replaced by an empty string or object, so a per-frame call
  // skips walking the 300-entry records.
  const bool lists = !out.ScalarsOnly();
  out.Set("FuncState", FuncState)
      .Set("FrameCount", FrameCount)
      .Set("StateFrames", StateFrames)
      .Set("MeanFrameMs", MeanFrameMs)
      .Set("Stage", Stage)
      .Set("Difficulty", Difficulty)
      .Set("PracticeMode", PracticeMode)
      .Set("BulletSpeedLevel", BulletSpeedLevel)
      .Set("FireSpeedLevel", FireSpeedLevel)
      .SetRaw("KeyConf", lists ? ArrayOf(KeyConf, kActionCount) : "")
      .SetRaw("PadConf", lists ? ArrayOf(PadConf, kActionCount) : "")
      .Set("WindowMode", WindowMode)
      .Set("SeVolume", SeVolume)
      .Set("BgmVolume", BgmVolume)
      .SetRaw("Wallpaper", lists ? ArrayOf(Wallpaper, 5) : "")
      .SetRaw("Brightness", lists ? ArrayOf(Brightness, 5) : "")
      .Set("CenterMarkMode", CenterMarkMode)
      .Set("GrazeCircleMode", GrazeCircleMode)
      .SetRaw("WallUnlock", lists ? ArrayOf(WallUnlock, 50) : "")
      .Set("BestScore", lists ? NonZeroEntries(BestScore, 300) : JsonObject())
      .Set("ParRecord", lists ? NonZeroEntries(ParRecord, 300) : JsonObject())
      .Set("ClearMarks", lists ? NonZeroEntries(ClearMarks, 300) : JsonObject())
      .Set("HitTotal", lists ? NonZeroEntries(HitTotal, 300) : JsonObject())
      .Set("FiredTotal", lists ? NonZeroEntries(FiredTotal, 300) : JsonObject())
      .Set("CaptureNotice", CaptureNotice)
      .Set("messageBox", PfHeadlessLastMessageBox())
      .Set("Paused", PauseIsOn() ? 1 : 0)
      .Set("PausedFrames", PausedFrameCount());
}
