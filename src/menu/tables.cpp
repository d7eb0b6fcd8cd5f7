#include "menu/tables.h"

#include <cstring>

#include "core/angles.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "core/save.h"
#include "core/sound.h"
#include "boss/boss_table.h"
#include "boss/laser.h"
#include "effect/effect.h"
#include "menu/cursor.h"
#include "menu/stats.h"
#include "stage/shot.h"

StageInfoRecord StageInfo[kStageCount];
int MusicList[kMusicListCount];
int StageList[kStageCount];
int BlendCode[kBlendCodeCount];
DriftLightRecord DriftLight[kDriftLightCount];

namespace {

void SetStage(int stage, int bgm, const char* name1, const char* name2, int easy, int normal,
              int hard) {
  StageInfoRecord& s = StageInfo[stage];
  s.bgm = bgm;
  std::strncpy(s.name1, name1, sizeof s.name1 - 1);
  std::strncpy(s.name2, name2, sizeof s.name2 - 1);
  s.level[0] = easy;
  s.level[1] = normal;
  s.level[2] = hard;
}

double Draw(double span, double offset) { return PfRand(10000) * span / 10000 - offset; }

}  // namespace

void BuildTables() {
  // 1. Everything this builder or the menus give values to starts from zero.
  CaptureNotice = 0;
  ScreenFade = ScreenFadeRecord{};
  std::memset(BlendCode, 0, sizeof BlendCode);
  BackNo = BackPrev = BackFade = BackFadeStep = 0;
  StateFrames = 0;
  PlayStartMs = 0;
  Stage = PlayStage = Difficulty = PracticeMode = 0;
  for (BgmRecord& b : Bgm) b = BgmRecord{};
  for (DriftLightRecord& d : DriftLight) d = DriftLightRecord{};
  for (MenuCursorRecord& c : MenuCursor) c = MenuCursorRecord{};
  Stats = StatsRecord{};
  std::memset(StageInfo, 0, sizeof StageInfo);
  std::memset(StageList, 0, sizeof StageList);
  std::memset(MusicList, 0, sizeof MusicList);

  // 2. Bullet kinds.
  FillBulletKinds();

  // 3. The boss attack table.
  FillBossTable();
  FillLaserKinds();

  // 4. Stage records, the barrier-shatter pieces and the effect tints.
  SetStage(0, 1, "Lantern Causeway", "The first crossing", 1, 4, 11);
  SetStage(42, 42, "Orchard of Glass", "Where the answer hangs", 5, 8, 14);
  FillEffectTables();

  // 5. Blend codes and the stage list. Codes 12..23 are the later numbering of the
  // same modes: 12 inverted alpha, 13 alpha, 14 subtract, 15 add, 16..23 as 4..11.
  for (int i = 0; i < 12; ++i) BlendCode[i] = i;
  BlendCode[12] = 10;
  BlendCode[13] = 1;
  BlendCode[14] = 3;
  BlendCode[15] = 2;
  for (int i = 16; i < kBlendCodeCount; ++i) BlendCode[i] = i - 12;
  StageList[0] = 0;
  StageList[1] = 42;

  // 6. Play settings of a first play.
  BulletSpeedLevel = 9;
  FireSpeedLevel = 9;
  PracticeMode = 0;
  Stage = 0;

  // 7. The drifting lights, drawing on the generator as the save mask left it.
  for (DriftLightRecord& d : DriftLight) {
    d.x = Draw(700, 350) + 320;
    d.y = Draw(540, 270) + 240;
    d.pace = Draw(0.5, 0.25) + 1;
    d.heading = Draw(2 * kPi, kPi);
    d.turnDrift = Draw(2 * kPi / 3000, kPi / 3000);
    d.paceDriftChange = Draw(0.0004, 0.0002);
    d.turn = Draw(2 * kPi / 90, kPi / 90);
    d.paceDrift = Draw(0.02, 0.01);
    d.count = 0;
  }

  // 8. Music records and the music room's rows.
  FillMusicRecords();
  const int rows[kMusicListCount] = {0, 1, 35, 42, 65};
  for (int i = 0; i < kMusicListCount; ++i) MusicList[i] = rows[i];

  // 9. The title music starts with the first menu frame.
  BgmNo = 0;
  Bgm[0].state = 0;
  FrameCount = 0;
  BgmLevel = SavedInRange(BgmVolume, 0, 100) * 255 / 100.0;
}
