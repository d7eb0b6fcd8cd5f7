// Sound-effect requests and the music tracks.
#pragma once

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
