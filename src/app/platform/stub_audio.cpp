// Placeholder bodies of the sound, device input, font and text layer, so that every
// part of the game links while the real backends are written. The sound-and-input
// layer replaces this file and deletes it.
#include <cstdio>

#include "app/platform/platform_internal.h"

namespace pfi {
int ReleaseFont(int) { return -1; }
int ReleaseSound(int) { return -1; }
void DrawDebugOverlay() {}
void AudioInit() {}
void AudioQuit() {}
void InputInit() {}
void InputQuit() {}
void InputHandleEvent(const void*) {}
void DeviceReadKeyboard(uint8_t keys[256]) {
  for (int i = 0; i < 256; ++i) keys[i] = 0;
}
uint32_t DeviceReadPad() { return 0; }
int DeviceMessageBox(const char* text, const char* caption) {
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  return 0;
}
}  // namespace pfi

int PfSingleInstance() { return 0; }
void PfLogFileOff() {}
int PfCreateFont(const char*, int, int, int) { return kPfFail; }
int PfDrawText(double, double, uint32_t, int, const char*, ...) { return -1; }
void PfSetSoundLoadMode(int) {}
int PfLoadSound(const char*, int) { return kPfFail; }
int PfDuplicateSound(int, int) { return kPfFail; }
int PfPlaySound(int, int) { return -1; }
int PfStopSound(int) { return -1; }
int PfSetSoundVolume(int, int) { return -1; }
int PfSetLoopStart(int, int) { return -1; }
std::map<int, int> PfHeadlessSoundPlays() { return {}; }
void PfHeadlessMixAudio(int16_t* out, int frames) {
  for (int i = 0; out && i < frames * 2; ++i) out[i] = 0;
}
