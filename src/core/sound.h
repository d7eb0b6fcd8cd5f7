// The sound effects (their names, files and requests) and the music tracks.
#pragma once

// The sound effects, numbered as their files in dat/se/ (kSeFiles below); the numbers
// between them have no sound.
enum SoundId : int {
  kSeShot = 0,  // the player's shot
  kSeGraze = 1,
  kSeDamage = 2,
  kSeDeath = 3,
  kSeSlowStart = 4,
  kSeSlowEnd = 5,
  kSeKika = 6,
  kSeRecovery = 7,
  kSeCounter = 8,  // the kika's counter-attack
  kSeEnemyHit = 10,
  kSeEnemyDeath = 11,
  kSeBarrierBreak1 = 12,
  kSeBarrierBreak2 = 13,
  kSeSelect = 14,
  kSeDecide = 15,
  kSeNamedAttack = 16,
  // The nine bursts of the boss explosion play kSeBossBurst + 0..8 in turn: three
  // files, 17..19, and 20..25 second handles on them (kSeDuplicates in sound.cpp).
  kSeBossBurst = 17,
  kSeBossExplosion = 26,  // the explosion's end
  kSeSpellCircle = 27,
  kSeCancel = 28,
  kSeEnemyShot0 = 30,  // the four sounds of enemy and boss bullets
  kSeEnemyShot1 = 31,
  kSeEnemyShot2 = 32,
  kSeEnemyShot3 = 33,
  kSeLaserWarn60 = 40,  // the warnings before a laser: 60, 90 and 120 frames long
  kSeLaserWarn90 = 41,
  kSeLaserWarn120 = 42,
  kSeLaser1 = 50,
  kSeLaser2 = 51,
};
// A bullet or a spell circle that makes no sound.
constexpr int kSeNone = -1;

// The file of each sound and its volume factor, in load order; the content tool
// writes the same files. The frequent sounds carry the smaller factors.
struct SeFileRecord {
  int index;
  const char* path;
  int factor;
};
inline constexpr SeFileRecord kSeFiles[] = {
    {kSeShot, "dat/se/00_chshot.ogg", 160},
    {kSeGraze, "dat/se/01_graze.ogg", 192},
    {kSeDamage, "dat/se/02_chdamage.ogg", 255},
    {kSeDeath, "dat/se/03_chdeath.ogg", 255},
    {kSeSlowStart, "dat/se/04_shinkuu.ogg", 224},
    {kSeSlowEnd, "dat/se/05_shinkuuend.ogg", 224},
    {kSeKika, "dat/se/06_kika.ogg", 255},
    {kSeRecovery, "dat/se/07_recovery.ogg", 192},
    {kSeCounter, "dat/se/08_kika_counterattack.ogg", 128},
    {kSeEnemyHit, "dat/se/10_enhit.ogg", 160},
    {kSeEnemyDeath, "dat/se/11_endeath.ogg", 192},
    {kSeBarrierBreak1, "dat/se/12_barrierbreak.ogg", 255},
    {kSeBarrierBreak2, "dat/se/13_barrierbreak.ogg", 255},
    {kSeSelect, "dat/se/14_select.ogg", 192},
    {kSeDecide, "dat/se/15_decide.ogg", 224},
    {kSeNamedAttack, "dat/se/16_danmaku.ogg", 240},
    {kSeBossBurst, "dat/se/17_bossrelieve1.ogg", 224},
    {kSeBossBurst + 1, "dat/se/18_bossrelieve2.ogg", 224},
    {kSeBossBurst + 2, "dat/se/19_bossrelieve3.ogg", 224},
    {kSeBossExplosion, "dat/se/26_bossrelieve4.ogg", 255},
    {kSeSpellCircle, "dat/se/27_signcircle1.ogg", 255},
    {kSeCancel, "dat/se/28_cancel.ogg", 224},
    {kSeEnemyShot0, "dat/se/30_shot.ogg", 160},
    {kSeEnemyShot1, "dat/se/31_shot.ogg", 160},
    {kSeEnemyShot2, "dat/se/32_shot.ogg", 160},
    {kSeEnemyShot3, "dat/se/33_shot.ogg", 160},
    {kSeLaserWarn60, "dat/se/40_prelazer60f.ogg", 255},
    {kSeLaserWarn90, "dat/se/41_prelazer90f.ogg", 255},
    {kSeLaserWarn120, "dat/se/42_prelazer120f.ogg", 255},
    {kSeLaser1, "dat/se/50_lazer1.ogg", 255},
    {kSeLaser2, "dat/se/51_lazer2.ogg", 255},
};

extern int SeFlag[100];    // non-zero: play that effect at the end of this frame
extern int SeHandle[100];  // 0 where no sound is loaded

struct BgmRecord {
  int state;        // 0 load and start, 1 ready, 2 playing, 3 fading out, 4 released
  int handle;
  int loopStart;    // sample frame the loop restarts at; 0 loops the whole track
  char title[31];   // Shift-JIS
  char path[64];
  char note[61];    // Shift-JIS
};
constexpr int kBgmCount = 105;
extern BgmRecord Bgm[kBgmCount];
extern int BgmNo;
extern double BgmLevel;

// Pixels between the digits of numbers drawn from dat/img/text/10x15_num.png; set
// when the sounds are loaded, read by the number drawing.
extern int NumberDigitAdvance;

// The volume factor of each effect index (0 where the index has no sound).
int SeFactor(int index);

void FillMusicRecords();     // the five tracks, from the table builder
void LoadSounds();           // images and fonts first, then every effect
void ApplySeVolumes();
void PlayRequestedSounds();  // end of every frame
void MusicStep();

// The music changes every screen makes: start a track (it loads and plays in the
// next music step), fade the current one out, or stop it at once.
void StartBgm(int record);
void FadeOutBgm();
void StopBgm();
// BgmLevel from the saved music volume, and applied at once if the track is playing.
void ApplyBgmVolume();
