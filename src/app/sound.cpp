/*
 * Defines the zero-initialised sound and music state; its functions leave it unchanged.
 */
#include "app/sound.h"

int SeFlag[100];
int SeHandle[100];
BgmRecord Bgm[kBgmCount];
int BgmNo;
double BgmLevel;

void FillMusicRecords() {}
void LoadSounds() {}
void ApplySeVolumes() {}
void PlayRequestedSounds() {}
void MusicStep() {}
