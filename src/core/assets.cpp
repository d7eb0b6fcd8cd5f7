/*
 * Holds the handles of the game's pictures and fonts, and loads and frees them from one table that
 * names each file, how it is cut and which slots it fills. LoadImagesAndFonts first empties every
 * slot, then loads the rows not marked on demand and cuts the laser sheets into strips. On-demand
 * rows wait until WallpaperPicture or HowToPicture asks for a slot, and CountIdlePictures drops
 * them again once they have gone undrawn long enough. A slot of 0 means not loaded, while kPfFail
 * marks a load that was tried and failed. That difference decides whether Demand loads a row
 * again.
 */
#include "core/assets.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/platform.h"

int WallpaperImage[50];
int FireflyImage;
int KikaImage, Kika2Image, ThousandEyeImage;
int WindowTempImage;
int SignCircleImage;
int CharImage[12];
int ChCenterImage[3];
int VCaseImage[2];
int VGageImage[66];
int HCaseImage;
int HGageImage[57];
int EnemyExplosionImage[13];
int ChShotImage[4];
int HitEffectImage[2][13];
// Nine slots belong to each enemy kind, so kind 3 starts at 27. Kinds 20 to 22 and 30 to 32 are
// single pictures that fill only the first of their nine.
int EnemyImage[kEnemyKinds * 9];
int BarrierImage[13];
int BarrierBreakImage[12];
int DamageImage[13];
int BulletImage[kBulletKindSlots * kBulletColours];
int LaserImage[kLaserKinds * kBulletColours];
// Strip i of laser kind k in colour c is at (k * kBulletColours + c) * kLaserStrips + i.
int LaserStrip[kLaserKinds * kBulletColours * kLaserStrips];
// Pixel height of one strip for each laser kind. The cell heights in the table, 256, 64 and 640,
// divided by 4, 1 and 10 all give 64, so a single strip count suits the three kinds.
const int kLaserStripHeight[kLaserKinds] = {4, 1, 10};
int MarkerImage[13];
int RecoveryImage[13];
int FlowerImage[13];
int BossEffectImage[3];
int TitleImage, TitleCircleImage;
int GrazeCircleImage;
int SelecterImage, SecretWallImage;
int MagicImage[1];
int BoxImage;
int ClearMarkImage[8];
int PlayStopMarkImage[2];
int BossExplosion1Image;
int BossExplosion2Image[13];
int AuthorImage;
int TitleTextImage;
int ModeImage[7];
int ChWordImage[64];
int EnWordImage[7];
int StageTitleTextImage[2];
int RankImage[13];
int EnWordBImage[7];
int ChWordBImage[6];
int EnWordLImage[2];
int WpTitleImage[50];
int NumImage[14];
int HowToImage[2];

int FieldSurface;
// LoadImagesAndFonts fills indexes 1 to 5 and leaves index 0 at 0.
int FontHandle[6];
uint32_t White;

namespace {

// A count of 0 marks a picture loaded whole into one slot, which LoadRow and SlotCount both test
// for. The last two values are how many times the row repeats its slots and whether it waits for
// Demand.
#define WHOLE(path, slot) {path, 0, 1, 1, 0, 0, &(slot), 1, false}
#define CELLS(path, n, c, r, w, h, table) {path, n, c, r, w, h, table, 1, false}
#define LATER(path, slot) {path, 0, 1, 1, 0, 0, &(slot), 1, true}

// Rows load from top to bottom, and the row for laser kind 2 must stay behind those for kinds 0
// and 1, because its loading sets off the strip cutting for all three. On-demand rows must not
// share slots, since Demand takes the first one whose range holds the slot. The back_temp row
// covers 38 wallpapers from 12, which are slots 12 to 49.
const ImageEntry kTable[] = {
    LATER("dat/img/back/wall/back00.png", WallpaperImage[0]),
    LATER("dat/img/back/wall/back01.png", WallpaperImage[1]),
    LATER("dat/img/back/wall/back02.png", WallpaperImage[2]),
    LATER("dat/img/back/wall/back03.png", WallpaperImage[3]),
    LATER("dat/img/back/wall/back04.png", WallpaperImage[4]),
    LATER("dat/img/back/wall/back05.png", WallpaperImage[5]),
    LATER("dat/img/back/wall/back06.png", WallpaperImage[6]),
    LATER("dat/img/back/wall/back07.png", WallpaperImage[7]),
    LATER("dat/img/back/wall/back08.png", WallpaperImage[8]),
    LATER("dat/img/back/wall/back09.png", WallpaperImage[9]),
    LATER("dat/img/back/wall/back10.png", WallpaperImage[10]),
    LATER("dat/img/back/wall/back11.png", WallpaperImage[11]),
    {"dat/img/back/wall/back_temp.png", 0, 1, 1, 0, 0, &WallpaperImage[12], 38, true},
    WHOLE("dat/img/firefly.png", FireflyImage),
    WHOLE("dat/img/kika.png", KikaImage),
    WHOLE("dat/img/kika_2.png", Kika2Image),
    WHOLE("dat/img/thousand_eye.png", ThousandEyeImage),
    WHOLE("dat/img/window_temp.png", WindowTempImage),
    WHOLE("dat/img/signcircle.png", SignCircleImage),
    CELLS("dat/img/char.png", 12, 4, 3, 64, 64, CharImage),
    CELLS("dat/img/chcenter.png", 3, 3, 1, 12, 12, ChCenterImage),
    CELLS("dat/img/vcase.png", 2, 2, 1, 60, 448, VCaseImage),
    CELLS("dat/img/vgage.png", 66, 66, 1, 8, 400, VGageImage),
    WHOLE("dat/img/hcase.png", HCaseImage),
    CELLS("dat/img/hgage.png", 57, 1, 57, 100, 8, HGageImage),
    CELLS("dat/img/enemyexplosion.png", 13, 13, 1, 82, 102, EnemyExplosionImage),
    CELLS("dat/img/chshot1.png", 2, 2, 1, 18, 18, &ChShotImage[0]),
    WHOLE("dat/img/chshot2.png", ChShotImage[2]),
    WHOLE("dat/img/chshot3.png", ChShotImage[3]),
    CELLS("dat/img/hiteffect1.png", 13, 13, 1, 36, 36, HitEffectImage[0]),
    CELLS("dat/img/hiteffect2.png", 13, 13, 1, 36, 36, HitEffectImage[1]),
    CELLS("dat/img/enemy_00.png", 9, 3, 3, 280, 280, &EnemyImage[0 * 9]),
    CELLS("dat/img/enemy_01.png", 9, 3, 3, 280, 280, &EnemyImage[1 * 9]),
    CELLS("dat/img/enemy_02.png", 9, 3, 3, 280, 280, &EnemyImage[2 * 9]),
    CELLS("dat/img/enemy_03.png", 9, 3, 3, 280, 280, &EnemyImage[3 * 9]),
    CELLS("dat/img/enemy_04.png", 9, 3, 3, 280, 280, &EnemyImage[4 * 9]),
    CELLS("dat/img/enemy_05.png", 9, 3, 3, 280, 280, &EnemyImage[5 * 9]),
    CELLS("dat/img/enemy_06.png", 9, 3, 3, 280, 280, &EnemyImage[6 * 9]),
    CELLS("dat/img/enemy_07.png", 9, 3, 3, 280, 280, &EnemyImage[7 * 9]),
    CELLS("dat/img/enemy_08.png", 9, 3, 3, 280, 280, &EnemyImage[8 * 9]),
    CELLS("dat/img/enemy_09.png", 9, 3, 3, 280, 280, &EnemyImage[9 * 9]),
    CELLS("dat/img/enemy_10.png", 9, 3, 3, 280, 280, &EnemyImage[10 * 9]),
    CELLS("dat/img/enemy_11.png", 9, 3, 3, 280, 280, &EnemyImage[11 * 9]),
    WHOLE("dat/img/enemy_20.png", EnemyImage[20 * 9]),
    WHOLE("dat/img/enemy_21.png", EnemyImage[21 * 9]),
    WHOLE("dat/img/enemy_22.png", EnemyImage[22 * 9]),
    WHOLE("dat/img/enemy_30.png", EnemyImage[30 * 9]),
    WHOLE("dat/img/enemy_31.png", EnemyImage[31 * 9]),
    WHOLE("dat/img/enemy_32.png", EnemyImage[32 * 9]),
    CELLS("dat/img/barrier.png", 13, 13, 1, 236, 236, BarrierImage),
    CELLS("dat/img/barrierbreak.png", 12, 12, 1, 110, 110, BarrierBreakImage),
    CELLS("dat/img/damage.png", 13, 13, 1, 30, 100, DamageImage),
    CELLS("dat/img/bullet/18x18_circle.png", 13, 13, 1, 18, 18, &BulletImage[0 * 13]),
    CELLS("dat/img/bullet/10x16_oval.png", 13, 13, 1, 10, 16, &BulletImage[1 * 13]),
    CELLS("dat/img/bullet/16x24_chain.png", 13, 13, 1, 16, 24, &BulletImage[2 * 13]),
    CELLS("dat/img/bullet/50x50_ring.png", 13, 13, 1, 50, 50, &BulletImage[3 * 13]),
    CELLS("dat/img/bullet/24x24_circle.png", 13, 13, 1, 24, 24, &BulletImage[4 * 13]),
    CELLS("dat/img/bullet/10x10_particle.png", 13, 13, 1, 10, 10, &BulletImage[5 * 13]),
    CELLS("dat/img/bullet/8x26_rain.png", 13, 13, 1, 8, 26, &BulletImage[6 * 13]),
    CELLS("dat/img/bullet/30x36_hammer.png", 13, 13, 1, 30, 36, &BulletImage[7 * 13]),
    CELLS("dat/img/bullet/18x30_rhombus.png", 13, 13, 1, 18, 30, &BulletImage[8 * 13]),
    CELLS("dat/img/bullet/38x38_star.png", 13, 13, 1, 38, 38, &BulletImage[9 * 13]),
    CELLS("dat/img/bullet/24x27_triangle.png", 13, 13, 1, 24, 27, &BulletImage[10 * 13]),
    CELLS("dat/img/bullet/16x16_square.png", 13, 13, 1, 16, 16, &BulletImage[11 * 13]),
    CELLS("dat/img/bullet/18x22_v.png", 13, 13, 1, 18, 22, &BulletImage[12 * 13]),
    CELLS("dat/img/bullet/8x120_needle.png", 13, 13, 1, 8, 120, &BulletImage[13 * 13]),
    CELLS("dat/img/bullet/20x256_oval.png", 13, 13, 1, 20, 256, &LaserImage[0 * 13]),
    CELLS("dat/img/bullet/18x64_cylinder.png", 13, 13, 1, 18, 64, &LaserImage[1 * 13]),
    CELLS("dat/img/bullet/20x640_segment.png", 13, 13, 1, 20, 640, &LaserImage[2 * 13]),
    CELLS("dat/img/marker.png", 13, 13, 1, 11, 12, MarkerImage),
    CELLS("dat/img/recovery.png", 13, 13, 1, 36, 36, RecoveryImage),
    CELLS("dat/img/flower.png", 13, 13, 1, 34, 34, FlowerImage),
    WHOLE("dat/img/bosseffect1.png", BossEffectImage[0]),
    WHOLE("dat/img/bosseffect2.png", BossEffectImage[1]),
    WHOLE("dat/img/bosseffect3.png", BossEffectImage[2]),
    WHOLE("dat/img/title.png", TitleImage),
    WHOLE("dat/img/titlecircle.png", TitleCircleImage),
    WHOLE("dat/img/grazecircle.png", GrazeCircleImage),
    WHOLE("dat/img/selecter.png", SelecterImage),
    WHOLE("dat/img/secretwall.png", SecretWallImage),
    WHOLE("dat/img/magic00.png", MagicImage[0]),
    WHOLE("dat/img/box.png", BoxImage),
    CELLS("dat/img/clearmark.png", 8, 8, 1, 24, 24, ClearMarkImage),
    CELLS("dat/img/playstopmark.png", 2, 2, 1, 40, 50, PlayStopMarkImage),
    WHOLE("dat/img/bossexplosion1.png", BossExplosion1Image),
    CELLS("dat/img/bossexplosion2.png", 13, 13, 1, 30, 30, BossExplosion2Image),
    WHOLE("dat/img/text/author's_right.png", AuthorImage),
    CELLS("dat/img/text/250x48_title.png", 1, 1, 1, 250, 48, &TitleTextImage),
    CELLS("dat/img/text/160x40_mode.png", 7, 1, 7, 160, 40, ModeImage),
    CELLS("dat/img/text/120x17_chword.png", 64, 1, 64, 120, 17, ChWordImage),
    CELLS("dat/img/text/60x20_enword.png", 7, 1, 7, 60, 20, EnWordImage),
    CELLS("dat/img/text/400x17_stagetitle.png", 2, 1, 2, 400, 17, StageTitleTextImage),
    CELLS("dat/img/text/60x17_rank.png", 13, 1, 13, 60, 17, RankImage),
    CELLS("dat/img/text/120x31_enwordb.png", 7, 1, 7, 120, 31, EnWordBImage),
    CELLS("dat/img/text/120x24_chwordb.png", 6, 1, 6, 120, 24, ChWordBImage),
    CELLS("dat/img/text/120x20_enwordl.png", 2, 1, 2, 120, 20, EnWordLImage),
    CELLS("dat/img/text/40x17_wptitle.png", 50, 1, 50, 40, 17, WpTitleImage),
    CELLS("dat/img/text/10x15_num.png", 14, 14, 1, 10, 15, NumImage),
    LATER("dat/img/howto_01.png", HowToImage[0]),
    LATER("dat/img/howto_02.png", HowToImage[1]),
};

#undef WHOLE
#undef CELLS
#undef LATER

constexpr int kRows = static_cast<int>(std::size(kTable));
// Frames since an on-demand row was last drawn.
int gIdleFrames[kRows];
// Before the start-up load (the loading picture's frame) a picture on demand stays
// unloaded like every other, instead of being loaded only to go with the load.
bool gTablesLoaded = false;

// These are the names Windows lists the two fonts under, full-width letters included, so the
// spelling has to stay exactly as it is.
constexpr const char* kGothic = "ＭＳ ゴシック";
constexpr const char* kMincho = "ＭＳ 明朝";

// Needs the sheets of every laser kind in LaserImage already, since it walks them all in one go.
void CutLaserStrips() {
  for (int k = 0; k < kLaserKinds; ++k) {
    int h = kLaserStripHeight[k];
    for (int c = 0; c < kBulletColours; ++c) {
      int image = LaserImage[k * kBulletColours + c];
      int* strips = &LaserStrip[(k * kBulletColours + c) * kLaserStrips];
      int w = 0, ih = 0;
      if (PfGetImageSize(image, &w, &ih) != 0) {
        // No sheet, no strips: the slots keep the failure value like the sheet.
        std::fill(strips, strips + kLaserStrips, kPfFail);
        continue;
      }
      // Strips are at most 20 pixels wide, and a narrower sheet keeps its own width: the 18-pixel
      // cells of kind 1 give strips of 18. Strip i starts i * h pixels down, so strip 3 of kind 2
      // covers rows 30 to 39.
      w = std::min(w, 20);
      for (int i = 0; i < kLaserStrips; ++i) strips[i] = PfSubImage(0, i * h, w, h, image);
    }
  }
}

// Empties the slots from begin up to, but not including, end. Only positive values go to
// PfReleaseHandle, but every slot ends at 0, which also clears a recorded failure so that a later
// load can try again.
void ReleaseSlots(int* begin, int* end) {
  for (int* p = begin; p != end; ++p) {
    if (*p > 0) PfReleaseHandle(*p);
    *p = 0;
  }
}

// Slots the row owns from e.handles on: 12 for char.png, and 1 * 38 = 38 for the repeated whole
// picture.
int SlotCount(const ImageEntry& e) { return (e.count > 0 ? e.count : 1) * e.repeat; }

void LoadRow(const ImageEntry& e) {
  if (e.count == 0) {
    e.handles[0] = PfLoadImage(e.path);
    // Further loads of the same picture share its texture: one handle each, but
    // the file is decoded and uploaded once instead of 38 times.
    int w = 0, h = 0;
    // The size query doubles as the test that the load worked. If it fails, the remaining repeats
    // get kPfFail, so none of them looks unloaded.
    bool ok = PfGetImageSize(e.handles[0], &w, &h) == 0;
    for (int r = 1; r < e.repeat; ++r) e.handles[r] = ok ? PfSubImage(0, 0, w, h, e.handles[0]) : kPfFail;
  } else {
    // Each repeat fills its own run of count slots, the next one starting right behind it.
    for (int r = 0; r < e.repeat; ++r)
      PfLoadImageCells(e.path, e.count, e.cols, e.rows, e.cellW, e.cellH, e.handles + r * e.count);
  }
}

// The slot's handle, its row loaded first when the slot is empty. A failed load leaves
// kPfFail, which is not tried again until the row has been idle and released.
int Demand(int* slot) {
  // The row is found by address: the slot must lie within the range the row owns. Asking for
  // wallpaper 20 therefore finds the back_temp row and loads all 38 of its slots.
  for (int i = 0; i < kRows; ++i) {
    const ImageEntry& e = kTable[i];
    if (!e.onDemand || slot < e.handles || slot >= e.handles + SlotCount(e)) continue;
    if (*slot == 0 && gTablesLoaded) LoadRow(e);
    // The counter belongs to the row, so drawing one picture keeps the others in its row loaded
    // too.
    gIdleFrames[i] = 0;
    return *slot;
  }
  // Reached only for a slot that no on-demand row owns.
  return 0;
}

}  // namespace

const ImageEntry* ImageTable(int* rows) {
  if (rows) *rows = static_cast<int>(std::size(kTable));
  return kTable;
}

// Puts every slot back to 0 and stops Demand from loading until LoadImagesAndFonts has finished
// again. On slots that are already empty it does nothing, so the first load can call it as well.
void ReleaseImagesAndFonts() {
  // Strips first: they are rectangles of the laser sheets.
  ReleaseSlots(std::begin(LaserStrip), std::end(LaserStrip));
  for (const ImageEntry& e : kTable) ReleaseSlots(e.handles, e.handles + SlotCount(e));
  ReleaseSlots(&FieldSurface, &FieldSurface + 1);
  ReleaseSlots(std::begin(FontHandle), std::end(FontHandle));
  gTablesLoaded = false;
}

void LoadImagesAndFonts() {
  // A reload after a display-mode change would otherwise leave every texture of the
  // first load allocated for the rest of the run.
  ReleaseImagesAndFonts();

  FieldSurface = PfMakeSurface(kFieldW, kFieldH, 0);
  FontHandle[1] = PfCreateFont(kGothic, 18, 6, kPfFontAntialiasEdge);
  FontHandle[2] = PfCreateFont(kGothic, 12, 6, kPfFontAntialiasEdge);
  FontHandle[3] = PfCreateFont(kMincho, 24, 6, kPfFontAntialias);
  FontHandle[4] = PfCreateFont(kMincho, 12, 6, kPfFontAntialias);
  FontHandle[5] = PfCreateFont(kGothic, 32, 6, kPfFontAntialias);
  White = PfColor(255, 255, 255);

  for (const ImageEntry& e : kTable) {
    // These slots stay at 0 from the release above until Demand fills them.
    if (e.onDemand) continue;
    LoadRow(e);
    // True just for the row of laser kind 2, the last of the laser sheets. The table writes its
    // offset as 2 * 13, so the match relies on kBulletColours being 13.
    if (e.handles == LaserImage + 2 * kBulletColours) CutLaserStrips();
  }
  gTablesLoaded = true;
}

// An index outside the array gives 0 before any slot address is formed. Asking for the picture
// also restarts its idle count, so it should be asked for in each frame that draws it.
int WallpaperPicture(int w) { return w >= 0 && w < 50 ? Demand(&WallpaperImage[w]) : 0; }

int HowToPicture(int page) { return page >= 0 && page < 2 ? Demand(&HowToImage[page]) : 0; }

// Each call ages the loaded on-demand rows by one frame, and Demand sets the age back to 0.
void CountIdlePictures() {
  for (int i = 0; i < kRows; ++i) {
    const ImageEntry& e = kTable[i];
    if (!e.onDemand) continue;
    // A failed slot counts as held, so a row that could not be loaded ages as well and is emptied
    // in time, after which Demand tries the file again.
    const bool held = std::any_of(e.handles, e.handles + SlotCount(e), [](int h) { return h != 0; });
    if (!held) continue;
    // The row goes on the call that brings its count up to the limit: with a limit of 3, the third
    // call in a row without a Demand releases it.
    if (++gIdleFrames[i] < kIdlePictureFrames) continue;
    ReleaseSlots(e.handles, e.handles + SlotCount(e));
    gIdleFrames[i] = 0;
  }
}
