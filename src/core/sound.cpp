#include "core/sound.h"

#include <cstring>

#include "core/assets.h"
#include "platform/platform.h"
#include "core/save.h"

int SeFlag[100];
int SeHandle[100];
BgmRecord Bgm[kBgmCount];
// Zero-initialized, so it selects record 0 until set. A value outside 0..kBgmCount - 1 means no
// track, and the music calls then leave the records alone.
int BgmNo;
// On a 0..255 scale, kept as a double because a fade step is fractional: 6.375 at full volume.
double BgmLevel;
int NumberDigitAdvance;

namespace {

constexpr int kSePlays = 3;  // overlapping plays per handle
constexpr double kSilentLevel = 1e-6;

// Second handles on the three boss-burst sounds, so the nine bursts of an explosion
// play each file three times over: {index, source index}.
constexpr int kSeDuplicates[][2] = {
    {kSeBossBurst + 3, kSeBossBurst},     {kSeBossBurst + 4, kSeBossBurst + 1},
    {kSeBossBurst + 5, kSeBossBurst + 2}, {kSeBossBurst + 6, kSeBossBurst},
    {kSeBossBurst + 7, kSeBossBurst + 1}, {kSeBossBurst + 8, kSeBossBurst + 2},
};
// Equal to the factor of the source sounds 17 to 19 in kSeFiles; change them together or the
// copies differ in loudness.
constexpr int kSeDuplicateFactor = 224;

// Saved volumes come from save.dat: keep them to 0..100 before they scale anything.
int Percent(int v) { return v < 0 ? 0 : (v > 100 ? 100 : v); }

// Bounds the level before the cast, since converting an out-of-range double to int is undefined.
// The fraction is dropped: 6.375 gives 6.
int LevelToVolume(double level) {
  if (!(level > 0)) return 0;  // also NaN
  if (level > 255) return 255;
  return static_cast<int>(level);
}

// strncpy writes no terminator when src fills the space, so the last byte is set by hand. size
// must be at least 1. A longer text is cut by bytes, which can split a two-byte Shift-JIS
// character.
void SetText(char* dst, size_t size, const char* src) {
  std::strncpy(dst, src, size - 1);
  dst[size - 1] = '\0';
}

struct MusicFile {
  int record;
  int loopStart;
  const char* title;  // Shift-JIS: a note mark, a full-width space, the name
  const char* path;
  const char* note;   // Shift-JIS
};

// record is used unchecked as an index into Bgm, so it must stay below kBgmCount.
constexpr MusicFile kMusic[] = {
    // "♪　薄明のオルヴェル" / "タイトル画面と結果画面の曲。夜明け前の静けさから。"
    {0, 1746360, "\x81\xf4\x81\x40\x94\x96\x96\xbe\x82\xcc\x83\x49\x83\x8b\x83\x94\x83\x46\x83\x8b",
     "dat/bgm/orvelle_title.ogg",
     "\x83\x5e\x83\x43\x83\x67\x83\x8b\x89\xe6\x96\xca\x82\xc6\x8c\x8b\x89\xca\x89\xe6\x96\xca\x82\xcc"
     "\x8b\xc8\x81\x42\x96\xe9\x96\xbe\x82\xaf\x91\x4f\x82\xcc\x90\xc3\x82\xaf\x82\xb3\x82\xa9\x82\xe7\x81\x42"},
    // "♪　風切りの回廊" / "ステージ０の曲。まっすぐ前へ、風を切って。"
    {1, 1384062, "\x81\xf4\x81\x40\x95\x97\x90\xd8\x82\xe8\x82\xcc\x89\xf1\x98\x4c",
     "dat/bgm/orvelle_stage000.ogg",
     "\x83\x58\x83\x65\x81\x5b\x83\x57\x82\x4f\x82\xcc\x8b\xc8\x81\x42\x82\xdc\x82\xc1\x82\xb7\x82\xae"
     "\x91\x4f\x82\xd6\x81\x41\x95\x97\x82\xf0\x90\xd8\x82\xc1\x82\xc4\x81\x42"},
    // "♪　硝子の庭のワルツ" / "ミュージックルームだけで聴ける曲。竪琴と鐘のワルツ。"
    {35, 1313343, "\x81\xf4\x81\x40\x8f\xc9\x8e\x71\x82\xcc\x92\xeb\x82\xcc\x83\x8f\x83\x8b\x83\x63",
     "dat/bgm/orvelle_waltz.ogg",
     "\x83\x7e\x83\x85\x81\x5b\x83\x57\x83\x62\x83\x4e\x83\x8b\x81\x5b\x83\x80\x82\xbe\x82\xaf\x82\xc5"
     "\x92\xae\x82\xaf\x82\xe9\x8b\xc8\x81\x42\x92\x47\x8b\xd5\x82\xc6\x8f\xe0\x82\xcc\x83\x8f\x83\x8b"
     "\x83\x63\x81\x42"},
    // "♪　星砕きの夜" / "ステージ４２の曲。速く、暗く、星が砕ける夜。"
    {42, 1937915, "\x81\xf4\x81\x40\x90\xaf\x8d\xd3\x82\xab\x82\xcc\x96\xe9",
     "dat/bgm/orvelle_stage042.ogg",
     "\x83\x58\x83\x65\x81\x5b\x83\x57\x82\x53\x82\x51\x82\xcc\x8b\xc8\x81\x42\x91\xac\x82\xad\x81\x41"
     "\x88\xc3\x82\xad\x81\x41\x90\xaf\x82\xaa\x8d\xd3\x82\xaf\x82\xe9\x96\xe9\x81\x42"},
    // "♪　雨上がりの帰り道" / "ミュージックルームだけで聴ける曲。雨の後の帰り道。"
    {65, 1199520, "\x81\xf4\x81\x40\x89\x4a\x8f\xe3\x82\xaa\x82\xe8\x82\xcc\x8b\x41\x82\xe8\x93\xb9",
     "dat/bgm/orvelle_rain.ogg",
     "\x83\x7e\x83\x85\x81\x5b\x83\x57\x83\x62\x83\x4e\x83\x8b\x81\x5b\x83\x80\x82\xbe\x82\xaf\x82\xc5"
     "\x92\xae\x82\xaf\x82\xe9\x8b\xc8\x81\x42\x89\x4a\x82\xcc\x8c\xe3\x82\xcc\x8b\x41\x82\xe8\x93\xb9\x81\x42"},
};

BgmRecord* CurrentBgm() { return BgmNo >= 0 && BgmNo < kBgmCount ? &Bgm[BgmNo] : nullptr; }

}  // namespace

int SeFactor(int index) {
  for (const SeFileRecord& f : kSeFiles) {
    if (f.index == index) return f.factor;
  }
  for (const auto& d : kSeDuplicates) {
    if (d[0] == index) return kSeDuplicateFactor;
  }
  return 0;
}

void FillMusicRecords() {
  for (const MusicFile& m : kMusic) {
    BgmRecord& b = Bgm[m.record];
    b.loopStart = m.loopStart;
    SetText(b.title, sizeof b.title, m.title);
    SetText(b.path, sizeof b.path, m.path);
    SetText(b.note, sizeof b.note, m.note);
  }
}

void LoadSounds() {
  LoadImagesAndFonts();
  NumberDigitAdvance = 10;
  for (const SeFileRecord& f : kSeFiles) {
    if (f.index == 26) {
      for (const auto& d : kSeDuplicates) SeHandle[d[0]] = PfDuplicateSound(SeHandle[d[1]], kSePlays);
    }
    SeHandle[f.index] = PfLoadSound(f.path, kSePlays);
  }
  ApplySeVolumes();
}

void ApplySeVolumes() {
  const int volume = Percent(SeVolume);
  for (int i = 0; i < 100; ++i) {
    // Multiplying before dividing keeps the integer precision: volume 50 with factor 160 gives
    // 8000 / 100 = 80.
    int factor = SeFactor(i);
    if (factor > 0) PfSetSoundVolume(volume * factor / 100, SeHandle[i]);
  }
}

// Several requests for one effect within a frame give a single play. The flags are read but not
// cleared here, so one left set plays again on the next call.
void PlayRequestedSounds() {
  for (int i = 0; i < 100; ++i) {
    if (SeFlag[i] != 0) PfPlaySound(SeHandle[i], 0);
  }
}

// The tests run in state order without else, so one call can pass through several states: 0 loads,
// becomes 1 and starts playing as 2, and a fade that reaches silence releases its handle in the
// same call.
void MusicStep() {
  BgmRecord* b = CurrentBgm();
  if (!b) return;
  if (b->state == 0) {
    // A record restarted while its track is still loaded would otherwise lose the
    // only handle that can stop it.
    if (b->handle != 0) PfReleaseHandle(b->handle);
    PfSetSoundLoadMode(kPfSoundStreamed);
    b->handle = PfLoadSound(b->path, kSePlays);
    PfSetSoundVolume(LevelToVolume(BgmLevel), b->handle);
    // Switches back so that later loads, such as effects, are not streamed.
    PfSetSoundLoadMode(kPfSoundDecoded);
    PfSetLoopStart(b->loopStart, b->handle);
    b->state = 1;
  }
  if (b->state == 1) {
    PfPlaySound(b->handle, 1);
    b->state = 2;
  }
  if (b->state == 3) {
    // One fortieth of the full level for the saved volume. At volume 0 the level is already 0, so
    // the fade ends on its first step.
    BgmLevel -= Percent(BgmVolume) * 255.0 / 100.0 / 40.0;
    // Forty equal steps rarely subtract to exactly zero in binary: a residue far
    // below one volume unit counts as silence, so every fade ends on its 40th step.
    if (BgmLevel <= kSilentLevel) {
      b->state = 4;
    } else {
      PfSetSoundVolume(LevelToVolume(BgmLevel), b->handle);
    }
  }
  if (b->state == 4) {
    // Handles are reused by later loads: forget this one once it is released.
    if (b->handle != 0) PfReleaseHandle(b->handle);
    b->handle = 0;
  }
}

// Only marks the record; the next MusicStep loads it at the level set here. A different track
// still playing is not stopped, and StopBgm acts on BgmNo, so call it before switching.
void StartBgm(int record) {
  BgmNo = record;
  if (BgmRecord* b = CurrentBgm()) b->state = 0;
  BgmLevel = Percent(BgmVolume) * 255.0 / 100.0;
}

// The fade goes on from the present BgmLevel, one step per MusicStep.
void FadeOutBgm() {
  if (BgmRecord* b = CurrentBgm()) b->state = 3;
}

void StopBgm() {
  BgmRecord* b = CurrentBgm();
  if (!b) return;
  // State 4 with a zero handle makes later MusicStep calls do nothing for this record.
  b->state = 4;
  if (b->handle != 0) PfReleaseHandle(b->handle);
  b->handle = 0;
}

void ApplyBgmVolume() {
  BgmLevel = Percent(BgmVolume) * 255.0 / 100.0;
  BgmRecord* b = CurrentBgm();
  // A track not loaded yet needs no call here: MusicStep applies BgmLevel when it loads it.
  if (b && b->state == 2) PfSetSoundVolume(LevelToVolume(BgmLevel), b->handle);
}
