// Sound-effect requests and the music tracks.
#pragma once

// The sound effects, numbered as their files in dat/se/ (the file list is kSeFiles in
// sound.cpp); the numbers between them have no sound.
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
