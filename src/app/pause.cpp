#include "app/pause.h"

#include <cstdint>
#include <cstring>

#include "core/game_state.h"
#include "core/input.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

constexpr int kKeyPause = 197;
constexpr int kKeySpace = 57;
constexpr int kPadBits = 16;

// The paused picture: the last play frame under a dark veil, the words centred on the
// play field.
constexpr int kVeilAlpha = 150;
constexpr int kWordsW = 320, kWordsH = 40;
constexpr int kWordsX = 160;  // the field's centre is x 320
constexpr int kHeadingY = 196, kHelpY = 244;
constexpr const char* kWordsFile = "dat/img/text/320x40_pause.png";

// The music goes down to a quarter of its level over a third of a second.
constexpr double kQuietShare = 0.25;
constexpr int kQuietFrames = 20;

struct PauseState {
  bool on;
  bool resuming;      // this iteration showed the last play frame as it was; play next
  bool inPlay;        // the previous iteration was in the play scene
  int frames;         // iterations paused in the current play
  int framesThisTime;
  int startMs;
  bool wantPause, wantResume;
  // The counts the last play frame saw, and whether each input stayed held all the
  // while since pausing.
  uint32_t keyBefore[256];
  uint32_t padBefore[kPadBits];
  bool keyKept[256];
  bool padKept[kPadBits];
  // The press that resumed: play does not see it until it is let go.
  bool keyMuted[256];
  bool padMuted[kPadBits];
  bool imagesMade;
  int capture;
  int words[2];
};
PauseState P;

bool KeyBound(int code) {
  for (int a = 0; a < kActionCount; ++a)
    if (KeyConf[a] == code) return true;
  return false;
}

bool PadBound(int bit) {
  for (int a = 0; a < kActionCount; ++a)
    if (PadConf[a] == bit) return true;
  return false;
}

bool SpacePauses() { return !KeyBound(kKeySpace); }
bool StartPauses() { return !PadBound(kPfPadStartBit); }

bool PausePressed() {
  return KeyCount[kKeyPause] == 1 || (SpacePauses() && KeyCount[kKeySpace] == 1) ||
         (StartPauses() && PadCount[kPfPadStartBit] == 1);
}

void ApplyMutes() {
  for (int c = 0; c < 256; ++c) {
    if (!P.keyMuted[c]) continue;
    if (KeyCount[c] == 0) P.keyMuted[c] = false;
    else KeyCount[c] = 0;
  }
  for (int b = 0; b < kPadBits; ++b) {
    if (!P.padMuted[b]) continue;
    if (PadCount[b] == 0) P.padMuted[b] = false;
    else PadCount[b] = 0;
  }
}

void MuteKeyIfNew(int code) {
  if (code < 0 || code > 255 || KeyCount[code] != 1) return;
  KeyCount[code] = 0;
  P.keyMuted[code] = true;
}

void MutePadIfNew(int bit) {
  if (bit < 0 || bit >= kPadBits || PadCount[bit] != 1) return;
  PadCount[bit] = 0;
  P.padMuted[bit] = true;
}

BgmRecord* PlayingTrack() {
  if (BgmNo < 0 || BgmNo >= kBgmCount) return nullptr;
  BgmRecord& b = Bgm[BgmNo];
  return b.state == 2 || b.state == 3 ? &b : nullptr;
}

void QuietMusic() {
  BgmRecord* track = PlayingTrack();
  if (!track) return;
  const double t = P.framesThisTime >= kQuietFrames ? 1.0 : static_cast<double>(P.framesThisTime) / kQuietFrames;
  PfSetSoundVolume(static_cast<int>(BgmLevel * (1 - (1 - kQuietShare) * t)), track->handle);
}

void RestoreMusic() {
  if (BgmRecord* track = PlayingTrack()) PfSetSoundVolume(static_cast<int>(BgmLevel), track->handle);
}

// Made at the first pause of a run, kept for every later one.
void MakeImages() {
  if (P.imagesMade) return;
  P.imagesMade = true;
  P.capture = PfMakeSurface(kPfScreenW, kPfScreenH, 0);
  PfLoadImageCells(kWordsFile, 2, 1, 2, kWordsW, kWordsH, P.words);
}

void Begin() {
  P.on = true;
  P.resuming = false;
  P.framesThisTime = 0;
  P.startMs = PfNowMs();
  // This iteration's sample already counted; the play last saw one frame less.
  for (int c = 0; c < 256; ++c) {
    P.keyKept[c] = KeyCount[c] > 0;
    P.keyBefore[c] = KeyCount[c] > 0 ? KeyCount[c] - 1 : 0;
  }
  for (int b = 0; b < kPadBits; ++b) {
    P.padKept[b] = PadCount[b] > 0;
    P.padBefore[b] = PadCount[b] > 0 ? PadCount[b] - 1 : 0;
  }
  MakeImages();
  // The frame before this one is the last play frame; the screen target has been
  // cleared since, so it comes from what was presented.
  PfCaptureLastFrameArea(0, 0, kPfScreenW, kPfScreenH, P.capture);
}

void NoteReleases() {
  for (int c = 0; c < 256; ++c) P.keyKept[c] = P.keyKept[c] && KeyCount[c] > 0;
  for (int b = 0; b < kPadBits; ++b) P.padKept[b] = P.padKept[b] && PadCount[b] > 0;
}

// Play goes on as if the paused frames had never been: an input held all along
// counts on from where it was, one pressed anew during the pause is newly pressed,
// one let go is let go. The play time does not count the pause.
void End() {
  P.on = false;
  P.resuming = false;
  for (int c = 0; c < 256; ++c)
    if (KeyCount[c] > 0) KeyCount[c] = P.keyKept[c] ? P.keyBefore[c] + 1 : 1;
  for (int b = 0; b < kPadBits; ++b)
    if (PadCount[b] > 0) PadCount[b] = P.padKept[b] ? P.padBefore[b] + 1 : 1;
  PlayStartMs += PfNowMs() - P.startMs;
  RestoreMusic();
}

void DrawPaused(bool veiled) {
  PfSetBright(255, 255, 255);
  PfSetBlend(kPfBlendOpaque, 0);
  PfDrawImage(0, 0, P.capture, 0);
  if (!veiled) return;
  PfSetBlend(kPfBlendAlpha, kVeilAlpha);
  PfDrawBox(0, 0, kPfScreenW, kPfScreenH, PfColor(0, 0, 0), 1);
  PfSetBlend(kPfBlendAlpha, 255);
  PfDrawImage(kWordsX, kHeadingY, P.words[0], 1);
  PfDrawImage(kWordsX, kHelpY, P.words[1], 1);
  PfSetBlend(kPfBlendOpaque, 0);
}

}  // namespace

void ResetPause() { std::memset(&P, 0, sizeof P); }

bool PauseFrame() {
  // Read every frame, so that a focus lost on a menu does not pause the next play.
  const bool focusLost = PfTakeFocusLoss() != 0;
  const bool wantPause = P.wantPause, wantResume = P.wantResume;
  P.wantPause = P.wantResume = false;
  ApplyMutes();
  if (FuncState != kScenePlay) {
    P.inPlay = false;
    return false;
  }
  if (!P.inPlay) {
    P.inPlay = true;
    P.frames = 0;
  }
  if (!P.on) {
    if (!focusLost && !wantPause && !PausePressed()) return false;
    Begin();
  } else {
    NoteReleases();
    // The quit is left for this iteration's play frame to see, as it would be unpaused.
    if (Action(kActionQuit) == 1) {
      End();
      return false;
    }
    if (P.resuming && !focusLost) {
      End();
      return false;
    }
    P.resuming = false;
    const bool byKey = PausePressed();
    const bool byOk = Action(kActionOk) == 1;
    if (wantResume || byKey || byOk) {
      // One more iteration shows the last play frame as it was, so that the frame
      // presented before play goes on is a play frame (time-slow starts from a
      // picture of it).
      P.resuming = true;
      if (byKey) {
        MuteKeyIfNew(kKeyPause);
        if (SpacePauses()) MuteKeyIfNew(kKeySpace);
        if (StartPauses()) MutePadIfNew(kPfPadStartBit);
      }
      if (byOk) {
        MuteKeyIfNew(KeyConf[kActionOk]);
        MutePadIfNew(PadConf[kActionOk]);
      }
    }
  }
  ++P.frames;
  ++P.framesThisTime;
  if (P.resuming) RestoreMusic();
  else QuietMusic();
  DrawPaused(!P.resuming);
  return true;
}

bool PauseIsOn() { return P.on; }
int PausedFrameCount() { return P.frames; }

void RequestPause() { P.wantPause = true; }
void RequestResume() { P.wantResume = true; }
