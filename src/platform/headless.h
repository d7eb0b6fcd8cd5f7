// Choosing the backend, and the extra controls of the headless backend that
// orvelle-sim and the tests drive the game with.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

struct PfHeadlessOptions {
  int clockStartMs = 10000;                 // PfNowMs at start; moves only by PfSleep
  PfDate date{2026, 1, 1, 0, 0, 0};         // local time at clockStartMs
  bool video = true;                        // false: the platform's draw calls do nothing
};

// Called before PfInit (and before anything else of the platform).
void PfUseDevice();
void PfUseHeadless(const PfHeadlessOptions& options);
bool PfIsHeadless();

// Hooks of the runner. onPump runs inside PfPumpMessages with the index of the
// main-loop iteration that is starting (0, 1, ...); it sets that frame's input and
// returns true to ask the window to close. onPresent runs inside PfPresentFrame with
// the index of the iteration that presents.
struct PfHeadlessHooks {
  std::function<bool(int frame)> onPump;
  std::function<void(int frame)> onPresent;
};
void PfHeadlessSetHooks(PfHeadlessHooks hooks);

// Scripted input, read by PfReadKeyboard / PfReadPad until changed.
void PfHeadlessSetInput(const uint8_t keys[256], uint32_t pad);
int PfHeadlessFrame();  // iterations started so far (PfPumpMessages calls)
// As if the window had lost the focus: PfTakeFocusLoss reads 1 once.
void PfHeadlessLoseFocus();

// The screen target (640x480, RGBA, top row first); false when there is no video.
bool PfHeadlessReadScreen(std::vector<uint8_t>* rgba);
// Any image or surface, RGBA top row first; false for a bad handle or no video.
bool PfHeadlessReadImage(int image, std::vector<uint8_t>* rgba, int* w, int* h);
// Draw calls sent to the GPU since the last PfPresentFrame (for benchmarks).
int PfDrawCallsThisFrame();
int PfDrawCallsLastFrame();
// While held, batches are built and counted as draw calls but never handed to the
// driver: benchmarks time the game's own side of drawing apart from GL's.
void PfHeadlessHoldDraws(bool hold);

// Every distinct debug-overlay line of the run with the number of frames it showed.
const std::map<std::string, int>& PfHeadlessDebugCounts();
// The last message box text of the run ("" if none).
const std::string& PfHeadlessLastMessageBox();

// Sound: how many times each handle was played, and the mixer's output. Headless,
// the mixer runs only when a test asks for samples, so runs stay deterministic.
std::map<int, int> PfHeadlessSoundPlays();
// The handles of the most recent plays (up to 1024), oldest first.
std::vector<int> PfHeadlessRecentPlays();
void PfHeadlessMixAudio(int16_t* stereoOut, int frames);
