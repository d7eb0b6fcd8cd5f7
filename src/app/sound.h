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

void FillMusicRecords();     // the five tracks, from the table builder
void LoadSounds();           // images and fonts first, then every effect
void ApplySeVolumes();
void PlayRequestedSounds();  // end of every frame
void MusicStep();
