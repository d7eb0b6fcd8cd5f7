// The images and fonts loaded at start-up, in handle tables that the drawing code
// indexes directly. A slot whose file could not be loaded holds kPfFail; a slot that
// no file fills holds 0. Drawing either draws nothing.
//
// The pictures of the screen's size that only some screens show (the wallpapers and
// the how-to pages) are the exception: they are decoded when a frame first draws them
// and released once no frame has drawn them for a while, so a play holds the one
// wallpaper it shows instead of all of them. Their slots are read through
// WallpaperPicture and HowToPicture, never directly.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- tables by use
extern int WallpaperImage[50];          // 0..11 back00..back11, 12..49 back_temp; on demand
extern int FireflyImage;
extern int KikaImage, Kika2Image, ThousandEyeImage;
extern int WindowTempImage;             // the time-slow capture starts as this picture
extern int SignCircleImage;
extern int CharImage[12];               // rows idle, left, right; 4 phases each
extern int ChCenterImage[3];            // centre mark, graze spark, damage spark
extern int VCaseImage[2];
extern int VGageImage[66];
extern int HCaseImage;
extern int HGageImage[57];
extern int EnemyExplosionImage[13];
extern int ChShotImage[4];              // kinds 0, 1 (chshot1 cells), 2 (chshot2), 3 (chshot3)
extern int HitEffectImage[2][13];       // hiteffect1, hiteffect2
constexpr int kEnemyKinds = 33;
extern int EnemyImage[kEnemyKinds * 9];  // kind * 9 + cell
extern int BarrierImage[13];
extern int BarrierBreakImage[12];
extern int DamageImage[13];
constexpr int kBulletKindSlots = 30;    // kinds 14..29 stay empty
constexpr int kBulletColours = 13;
extern int BulletImage[kBulletKindSlots * kBulletColours];  // kind * 13 + colour
constexpr int kLaserKinds = 3;
constexpr int kLaserStrips = 64;
extern int LaserImage[kLaserKinds * kBulletColours];        // kind * 13 + colour
// Curved-laser bands: (kind * 13 + colour) * 64 + band, cut from LaserImage.
extern int LaserStrip[kLaserKinds * kBulletColours * kLaserStrips];
extern const int kLaserStripHeight[kLaserKinds];            // 4, 1, 10
extern int MarkerImage[13];
extern int RecoveryImage[13];
extern int FlowerImage[13];
extern int BossEffectImage[3];
extern int TitleImage, TitleCircleImage;
extern int GrazeCircleImage;
extern int SelecterImage, SecretWallImage;
extern int MagicImage[1];               // boss marker images; entry 0 magic00
extern int BoxImage;
extern int ClearMarkImage[8];
extern int PlayStopMarkImage[2];
extern int BossExplosion1Image;
extern int BossExplosion2Image[13];
extern int AuthorImage;                 // text/author's_right.png
extern int TitleTextImage;              // text/250x48_title.png
extern int ModeImage[7];
extern int ChWordImage[64];
extern int EnWordImage[7];
extern int StageTitleTextImage[2];
extern int RankImage[13];
extern int EnWordBImage[7];
extern int ChWordBImage[6];
extern int EnWordLImage[2];
extern int WpTitleImage[50];
extern int NumImage[14];                // 0-9, point, plus, minus, zero-difference sign
extern int HowToImage[2];               // on demand

constexpr int kFieldW = 316, kFieldH = 448;
extern int FieldSurface;                // play-field backdrop, no alpha
extern int FontHandle[6];               // fonts 1..5; 0 unused
extern uint32_t White;
constexpr int kNumberAdvance = 10;      // pixels between digits of the number sheet

// ---------------------------------------------------------------- the image table
// One row per file, in load order. count 0 means one handle for the whole image;
// repeat loads the same file into consecutive slots (the placeholder wallpaper).
// onDemand rows are left out of the start-up load (see the top of this file).
struct ImageEntry {
  const char* path;
  int count, cols, rows, cellW, cellH;
  int* handles;
  int repeat;
  bool onDemand;
};
const ImageEntry* ImageTable(int* rows);

// Fills every table above. When tables are already filled (the reload after a
// display-mode change) the old handles are released first, so nothing leaks.
void LoadImagesAndFonts();
// Releases every handle of the tables and sets the slots to 0.
void ReleaseImagesAndFonts();

// ---------------------------------------------------------------- pictures on demand
// The handle of wallpaper w (0..49) or how-to page p (0..1), its file decoded now if it
// is not loaded; 0 outside the tables. A call counts as a use for this frame.
int WallpaperPicture(int w);
int HowToPicture(int page);
// Before LoadImagesAndFonts they stay empty, like every slot.
// Once a drawn frame, after the drawing: a picture on demand that no frame has used for
// kIdlePictureFrames is released (and loaded again when next drawn). Three seconds
// outlast the hold before play, so the play wallpaper loaded at the stage's start is
// still there when play first draws it.
constexpr int kIdlePictureFrames = 180;
void CountIdlePictures();
