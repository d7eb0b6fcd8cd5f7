/*
 * Paints the panels, gauges, bars and markers around the play field from the global play state in
 * Ch, Boss, En and the score counters. The one state of its own is Shimmer, which picks the
 * overlay pictures and moves only in StepShimmer, outside the drawing. A bar or gauge is built in
 * a fixed order: the fill, a multiplied shimmer over it, then the opaque frame on top. Blend mode
 * is shared by all of this, so the helpers depend on what the previous call left set and hand back
 * the mode their caller goes on with.
 */
#include "render/board.h"

#include <cmath>
#include <cstdint>

#include "boss/boss.h"
#include "boss/boss_table.h"
#include "collision/hits.h"
#include "core/assets.h"
#include "core/game_state.h"
#include "core/sound.h"
#include "menu/tables.h"
#include "platform/platform.h"
#include "core/play_state.h"
#include "player/player.h"
#include "render/field.h"
#include "render/numbers.h"
#include "stage/enemy.h"
#include "stage/stage.h"

ShimmerCounters Shimmer;

namespace {

constexpr int kFontEdged12 = 2, kFontMincho24 = 3, kFontMincho12 = 4;
constexpr int kFieldX1 = 162, kFieldY1 = 16, kFieldX2 = 478, kFieldY2 = 464;  // the play field

// An index outside the table gives handle 0 instead of a read past its end; size must match the
// table passed.
int Cell(const int* table, int size, int i) { return i >= 0 && i < size ? table[i] : 0; }

void Label(int cell, int x, int y) { PfDrawImage(x, y, Cell(ChWordImage, 64, cell), 1); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
double ClampD(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

// A colour channel from a share of a maximum, kept to 0..255 whatever the values.
int Share255(double value, double max) {
  // Written as negated tests so that a NaN also ends here, before the division and the cast.
  if (!(value > 0) || !(max > 0)) return 0;
  const double c = std::trunc(value * 255 / max);
  return c > 255 ? 255 : static_cast<int>(c);
}

// A real shown as whole part and hundredths, the whole part in the large font.
void DrawBarNumber(double v, uint32_t colour, int bigX) {
  // The cap at 1e9 keeps the cast within int range. Both parts are truncated, so 99.999 shows as
  // 99 and .99 and never rounds up to 100.
  const int whole = v > 0 ? static_cast<int>(ClampD(std::trunc(v), 0, 1e9)) : 0;
  const int hundredths = v > 0 ? Clamp(static_cast<int>(std::trunc((v - std::trunc(v)) * 100)), 0, 99) : 0;
  PfDrawText(bigX, 431, colour, FontHandle[kFontMincho24], "%2d", whole);
  PfDrawText(123, 441, colour, FontHandle[kFontMincho12], ".%02d", hundredths);
}

// A speed level as its difference from the standard 9: the sign at signX, the
// digits ending at digitX.
void DrawSpeedLevel(int level, int signX, int digitX) {
  const int d = level - 9;
  if (d > 0) {
    PfDrawImage(signX, 350, NumImage[kNumCellPlus], 1);
    DrawNumber(digitX, 350, 255, d);
  } else if (d == 0) {
    PfDrawImage(signX, 350, NumImage[kNumCellZeroDiff], 1);
    DrawNumber(digitX, 350, 255, 0);
  } else {
    // Below the standard no sign picture is placed: level 7 hands -2 to DrawNumber, sign included.
    DrawNumber(digitX, 350, 255, d);
  }
}

const BossEntry& CurrentBossRow() { return BossRow(PlayStage, Difficulty); }

// The attack id of the boss's current attack, 0 when unnamed or out of the table.
int CurrentAttackId() {
  if (Boss.attack < 0 || Boss.attack >= kBossAttacks) return 0;
  return CurrentBossRow().attackId[Boss.attack];
}

void DrawTexts() {
  char text[128];
  // A positive attack id also proves that Boss.attack is within the table, which the name lookup
  // below relies on.
  if (Boss.present && Boss.state == 2 && CurrentAttackId() > 0) {
    PfSjisToUtf8(CurrentBossRow().attackName[Boss.attack], text, sizeof text);
    PfDrawText(514, 414, White, FontHandle[kFontEdged12], "%s", text);
  }
  if (SceneIs(kScenePlayField) && Stage >= 0 && Stage < kStageCount) {
    const int track = StageInfo[Stage].bgm;
    if (track >= 0 && track < kBgmCount) {
      PfSjisToUtf8(Bgm[track].title, text, sizeof text);
      PfDrawText(514, 438, White, FontHandle[kFontEdged12], "%s", text);
    }
  }
}

void DrawBanner() {
  const int c = CurrentAttackId();
  const int t = Boss.transFrames;
  // The banner belongs to the transition (state 1) and starts at frame 91; the name in DrawTexts
  // takes over in state 2.
  if (!Boss.present || c <= 0 || Boss.BossDefeated != 0 || Boss.state != 1 || t <= 90) return;
  if (!SceneIs(kScenePlayField)) return;
  PfSetBlend(kPfBlendAdd, BannerParam(t));
  // Grown to 1.5 times its width the banner would reach over both bars beside the field.
  PfSetClipArea(kFieldX1, kFieldY1, kFieldX2, kFieldY2);
  // Attack ids count from 1 because 0 means unnamed, hence c - 1 for the picture.
  PfDrawImageRotated(320, 180, BannerScale(t), 0, Cell(BannerHandle, kBannerSlots, c - 1), 1, 0);
  PfSetClipArea(0, 0, kPfScreenW, kPfScreenH);
}

// Only x is followed; the mark's height is fixed just below the field. An object beyond an edge
// gets a half-transparent mark, one exactly on the edge a full one.
void DrawMarker(double x, double y, int image) {
  const bool outside = x < 162 || x > 478 || y < 16 || y > 464;
  if (outside) PfSetBlend(kPfBlendAlpha, 128);
  else PfSetBlend(kPfBlendOpaque, 0);
  PfDrawImageRotated(x, 472, 1, 0, image, 1, 0);
  PfSetBlend(kPfBlendOpaque, 0);
}

// Steps 1 and 2 of both right-hand bars: the fill with its shimmer, the frame. A
// maximum of 0 or less has no share to show, so only the frame is drawn; the fill
// never reaches past its bar.
void DrawRightBar(bool showFill, double hp, double hpMax) {
  if (showFill && hpMax > 0) {
    // The pixels missing from a 400-pixel bar that hangs from y 58 and shortens from below. With
    // 300 of 1000 left, lost is 280, the fill ends at y 178 and picture 4 is used, as 300 lies
    // between a fifth and a half.
    const double lost = std::trunc((hpMax - hp) * 400 / hpMax);
    if (lost >= 0) {
      const int e = lost > 400 ? 400 : static_cast<int>(lost);
      const int fill = hp >= hpMax / 2 ? 3 : hp >= hpMax / 5 ? 4 : 5;
      PfDrawImageQuad(492, 58, 500, 58, 500, 458 - e, 492, 458 - e, VGageImage[fill], 1);
      PfSetBlend(kPfBlendMultiply, 255);
      PfDrawImagePart(492, 58, 0, 0, 8, 400 - e, Cell(VGageImage, 66, 36 + Shimmer.enemy), 1);
      PfSetBlend(kPfBlendOpaque, 0);
    }
  }
  PfDrawImage(489, 16, VCaseImage[1], 1);
}

}  // namespace

void StepShimmer() {
  // Slow runs through 48 steps because its picture index is halved, showing each of 24 pictures
  // for two steps; the others use 30 pictures, one per step.
  Shimmer.slow = Shimmer.slow >= 47 ? 0 : Shimmer.slow + 1;
  Shimmer.kika = Shimmer.kika >= 29 ? 0 : Shimmer.kika + 1;
  Shimmer.health = Shimmer.health >= 29 ? 0 : Shimmer.health + 1;
  Shimmer.enemy = Shimmer.enemy >= 29 ? 0 : Shimmer.enemy + 1;
}

int BannerParam(int t) {
  // Brightens from 10 at frame 91 to 250 at 115, holds 255 up to 160, then falls from 240 at 161
  // to 0 at 181.
  if (t <= 115) return 10 * t - 900;
  if (t <= 160) return 255;
  return 12 * (181 - t);
}

double BannerScale(int t) {
  // Shrinks from 1.5 at frame 91 to 1.02 at 115, then drifts slowly from 1.0 at 116 to 0.9 at 181.
  if (t <= 115) return (116 - t) * 0.02 + 1;
  return (181 - t) / 650.0 + 0.9;
}

void DrawSideGauges() {
  PfSetBlend(kPfBlendOpaque, 0);
  // One pixel per gauge point, so 42.7 fills 42 pixels; the clamp keeps the fill inside its frame.
  const int g = static_cast<int>(ClampD(std::trunc(Ch.slowGauge), 0, 100));
  const int k = static_cast<int>(ClampD(std::trunc(Ch.kikaGauge), 0, 100));
  PfDrawImageQuad(16, 178, 16 + g, 178, 16 + g, 186, 16, 186, HGageImage[Ch.slowGauge < 10 ? 2 : 0], 0);
  PfDrawImageQuad(16, 222, 16 + k, 222, 16 + k, 230, 16, 230, HGageImage[Ch.kikaGauge >= 100 ? 1 : 2], 0);
  // The shimmer darkens the filled part only, as the bars' shimmer follows their fill.
  PfSetBlend(kPfBlendMultiply, 255);
  // HGageImage holds the fills in 0..2, the slow shimmer in 3..26 and the kika shimmer in 27..56,
  // so the counter ranges and these offsets must change together.
  PfDrawImagePart(16, 178, 0, 0, g, 8, Cell(HGageImage, 57, 3 + Shimmer.slow / 2), 1);
  PfDrawImagePart(16, 222, 0, 0, k, 8, Cell(HGageImage, 57, 27 + Shimmer.kika), 1);
  PfSetBlend(kPfBlendOpaque, 0);
  PfDrawImage(11, 174, HCaseImage, 1);
  PfDrawImage(11, 218, HCaseImage, 1);
  // DrawBoardPanels continues with additive labels after this call.
  PfSetBlend(kPfBlendAdd, 255);
}

void DrawBoardPanels() {
  PfSetBlend(kPfBlendAdd, 255);
  Label(0, 10, 152);
  DrawReal(255, 1, Ch.slowGauge, 118, 154);
  Label(1, 10, 196);
  DrawReal(255, 1, Ch.kikaGauge, 118, 198);
  Label(2, 10, 240);
  DrawNumber(118, 262, 255, ItemCount);
  Label(3, 10, 284);
  DrawNumber(118, 306, 255, TimesHit);
  Label(4, 10, 328);
  DrawNumber(118, 350, 255, GrazeCount);

  DrawSideGauges();

  if (Difficulty >= 0 && Difficulty <= 2) {
    Label(13 + Difficulty, 510, 64);
    if (Stage >= 0 && Stage < kStageCount) DrawNumber(570, 66, 255, StageInfo[Stage].level[Difficulty]);
    PfDrawImage(580, 64, EnWordImage[3], 1);
  }
  if (PracticeMode == 1) Label(37, 510, 86);
  Label(5, 510, 108);
  DrawNumber(618, 130, 255, Score);
  Label(6, 510, 152);
  DrawUnsigned(618, 174, 255, static_cast<uint32_t>(HiScore));
  // DrawBullets recounts this earlier in the same frame during play; on other board screens the
  // last count stays.
  Label(7, 510, 196);
  DrawNumber(618, 218, 255, DrawnBullets);
  Label(8, 510, 240);
  DrawNumber(618, 262, 255, BulletsFired);
  Label(9, 510, 284);
  DrawNumber(618, 306, 255, BulletRate);
  Label(10, 510, 328);
  Label(11, 570, 328);
  DrawSpeedLevel(BulletSpeedLevel, 520, 530);
  DrawSpeedLevel(FireSpeedLevel, 580, 590);

  DrawTexts();
  DrawBanner();
  // DrawBanner can return with its additive blend still set.
  PfSetBlend(kPfBlendOpaque, 0);
}

void DrawPositionMarkers() {
  // Runs backwards so that lower slots are painted over higher ones, with the boss's mark over
  // them all.
  for (int i = kEnCount - 1; i >= 0; --i) {
    const EnRecord& e = En[i];
    if (e.flag != 1) continue;
    DrawMarker(e.x, e.y, e.colour >= 0 && e.colour < 12 ? MarkerImage[e.colour] : 0);
  }
  if (Boss.present) {
    // Cell 12 is kept for nothing remaining; other counts cycle through the twelve colours, so 1
    // and 13 both give cell 0.
    const int cell = Boss.remaining == 0 ? 12 : (Boss.remaining - 1) % 12;
    DrawMarker(Boss.x, Boss.y, Cell(MarkerImage, 13, cell));
  }
}

void DrawHealthBar() {
  const double h = Ch.hp;
  const double shown = ClampD(h, 0, 100);
  // Four pixels per health point, with the bottom fixed at y 422: health 75 gives d = 100 and a
  // fill from y 122 down.
  const int d = static_cast<int>(std::trunc(4 * (100 - shown)));
  const int y0 = 22 + d;
  const int fill = h >= 50 ? 0 : h >= 20 ? 1 : 2;
  PfDrawImageQuad(140, y0, 148, y0, 148, 422, 140, 422, VGageImage[fill], 1);
  PfSetBlend(kPfBlendMultiply, 255);
  // The source also starts at d, so the shimmer pattern stays in place while the top of the fill
  // sinks.
  PfDrawImagePart(140, y0, 0, d, 8, 400 - d, Cell(VGageImage, 66, 6 + Shimmer.health), 1);
  PfSetBlend(kPfBlendOpaque, 0);
  PfDrawImage(91, 16, VCaseImage[0], 1);
  if (h >= 100) {
    PfDrawText(101, 431, White, FontHandle[kFontMincho24], "100");
    return;
  }
  // Two channels fall with the health while the first stays at 255: health 25 gives c = 63.
  const int c = Share255(h, 100);
  DrawBarNumber(h, PfColor(255, c, c), 98);
}

void DrawEnemyBar() {
  DrawEnemyBarOf(BarEnemy, BarHidden);
}

void DrawEnemyBarOf(int enemy, int hidden) {
  const int i = enemy;
  // Checked before En is read; an unknown slot counts as 0 of 0 and leaves just the empty frame.
  const bool known = i >= 0 && i < kEnCount;
  const bool show = known && hidden == 0;
  const double H = known ? En[i].hp : 0, M = known ? En[i].hpMax : 0;
  DrawRightBar(show, H, M);
  if (!show || !(M > 0)) return;
  const int c = Share255(H, M);
  const uint32_t colour = PfColor(255, c, c);
  // From 100 up the three digits take the room of the hundredths, so only the whole part is shown.
  if (H >= 100) {
    PfDrawText(499, 25, colour, FontHandle[kFontMincho24], "%3d", static_cast<int>(ClampD(std::trunc(H), 0, 1e9)));
    return;
  }
  const int whole = H > 0 ? static_cast<int>(std::trunc(H)) : 0;
  const int hundredths = H > 0 ? Clamp(static_cast<int>(std::trunc((H - std::trunc(H)) * 100)), 0, 99) : 0;
  PfDrawText(496, 25, colour, FontHandle[kFontMincho24], "%2d", whole);
  PfDrawText(521, 35, colour, FontHandle[kFontMincho12], ".%02d", hundredths);
}

void DrawBossBar() {
  DrawRightBar(true, Boss.hp, Boss.hpMax);
  // Time run out (or not yet given) shows 0.
  const double T = Boss.timeLeft > 0 ? Boss.timeLeft : 0;
  // The bar shows the boss's health, but the number and its colour follow the time left.
  const int c = Share255(T, Boss.timeLimit);
  const uint32_t colour = PfColor(255, c, c);
  // Time is counted in frames, 60 to the second: 754 frames give 12 and 34 * 100 / 60 = 56, shown
  // as 12.56.
  const long long frames = static_cast<long long>(std::trunc(T));
  PfDrawText(496, 25, colour, FontHandle[kFontMincho24], "%2d", static_cast<int>(frames / 60));
  PfDrawText(521, 35, colour, FontHandle[kFontMincho12], ".%02d", static_cast<int>(frames % 60 * 100 / 60));
}
