// Shared between the platform's own source files; game code never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace pfi {

enum class Backend { Device, Headless };

struct State {
  Backend backend = Backend::Device;
  PfHeadlessOptions headless;
  PfHeadlessHooks hooks;
  bool initialised = false;
  int windowed = 1;
  int borderless = 1;
  std::string title = "Orvelle";
  int iconId = 0;
  // headless clock and input
  int64_t virtualMs = 10000;
  uint8_t scriptedKeys[256] = {};
  uint32_t scriptedPad = 0;
  int frame = 0;  // PfPumpMessages calls so far
};
State& St();

inline bool Headless() { return St().backend == Backend::Headless; }
// Headless without video: the platform's draw operations do nothing.
inline bool NoVideo() { return Headless() && !St().headless.video; }

// Handles carry their kind in bits 24..27 and a slot number + 1 below, so 0 and -1
// are never valid and a stale number of one kind never reaches another kind.
enum class Kind { Image = 1, Font = 2, Sound = 3 };
inline int MakeHandle(Kind kind, int slot) { return (static_cast<int>(kind) << 24) | (slot + 1); }
inline bool HandleIs(int handle, Kind kind) {
  return handle > 0 && (handle >> 24) == static_cast<int>(kind);
}
inline int HandleSlot(int handle) { return (handle & 0xFFFFFF) - 1; }

// A content path as the game passes it ("dat/img/a.png"), made to read from the data
// folder; storage holds the joined path when one is needed.
const char* ContentPath(const char* path, std::string* storage);

// Release of each kind, implemented next to its kind.
int ReleaseImage(int handle);
int ReleaseFont(int handle);
int ReleaseSound(int handle);

// Debug overlay lines of the current frame; cleared after presenting.
std::vector<std::string>& DebugLines();
void NoteDebugLinesPresented();  // counts this frame's lines for the report, then clears

// Drawing services the text layer builds on (implemented by the drawing layer):
// a new image from RGBA pixels (top row first), and a draw of an image whose colour
// is multiplied by (r, g, b) on top of the current PfSetBright multiplier.
int CreateImageRGBA(int w, int h, const uint8_t* rgba);
int DrawImageTinted(double x, double y, int image, int r, int g, int b);

// Draws this frame's debug lines over the screen target (implemented by the text
// layer; the drawing layer calls it just before presenting).
void DrawDebugOverlay();
// Forgets the text images when the drawing layer stops (PfEnd), so a later start
// never draws a stale one (implemented by the text layer).
void TextQuit();

// Start and stop of the sound device and the game controllers, called by PfInit and
// PfEnd (implemented by the sound and input layers), and the window's events passed
// on to the input layer (an SDL_Event*, for controller hot-plugging).
void AudioInit();
void AudioQuit();
void InputInit();
void InputQuit();
void InputHandleEvent(const void* sdlEvent);

// Device input, implemented by the device backend.
void DeviceReadKeyboard(uint8_t keys[256]);
uint32_t DeviceReadPad();

}  // namespace pfi
