// The saved settings and records (save.dat).
#pragma once

#include <cstddef>
#include <cstdint>

// Settings and records kept as read from the file: every use of one as an index or a
// level checks its range there (SavedInRange below).
extern int32_t WindowMode;        // 1 windowed, 0 full screen
// WindowMode as it was when the options screen was entered, after a successful switch
// and after a save was loaded; leaving the options switches the display when
// WindowMode differs from it. Not saved.
extern int EntryWindowMode;
extern int32_t SeVolume;          // 0..100
extern int32_t BgmVolume;         // 0..100
extern int32_t Wallpaper[5];      // wallpaper 0..49 per screen
extern int32_t Brightness[5];     // percent per screen
extern int32_t CenterMarkMode;    // 0 never, 1 while focused, 2 always
extern int32_t GrazeCircleMode;
extern int32_t WallUnlock[50];    // 0 locked, 1 unlocked, 2 viewed
extern uint32_t BestScore[300];   // index Stage * 3 + Difficulty
extern int32_t ParRecord[300];
extern int32_t ClearMarks[300];
extern int32_t HitTotal[300];
extern int32_t FiredTotal[300];

constexpr int kSaveWords = 2048;
constexpr size_t kSaveBytes = kSaveWords * 4;
constexpr const char* kSavePath = "save.dat";  // in the data folder (PfUserDataDir)

constexpr const char* kSaveDamagedText = "セーブデータに異常があります。";
constexpr const char* kSaveDamagedCaption = "エラー";
// First line of the message for a save that exists but cannot be read (permissions,
// not a regular file); the file and the cause follow.
constexpr const char* kSaveUnreadableText = "セーブデータを読み込めません。";

void BuildSaveMask();
// 0 loaded (or created with the defaults when missing); -1 damaged or unreadable
// (after the message box; the file is left as it is).
int LoadSave();
// 0 written; -1 failed (named on stderr; the old file and the in-memory state are
// unchanged either way).
int WriteSave();
// While on, WriteSave leaves the file alone (a replay being watched is not the
// player's own play, and must change none of their records).
void HoldSaveWrites(bool on);

// The in-memory state to the defaults of a first start.
void SetSaveDefaults();
// The file image of the in-memory state, masked, with its check word.
void EncodeSave(uint8_t out[kSaveBytes]);
// Whether a file image's check word matches its other words.
bool SaveCheckWordValid(const uint8_t image[kSaveBytes]);
// Unmasks a file image into the in-memory state (values as they stand).
void DecodeSave(const uint8_t image[kSaveBytes]);

// A saved value used as a level or an index: the value when it lies in lo..hi, else
// the nearer bound. Files that pass the check word may still hold anything.
inline int32_t SavedInRange(int32_t value, int32_t lo, int32_t hi) {
  return value < lo ? lo : value > hi ? hi : value;
}
