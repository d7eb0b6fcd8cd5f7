// Placeholder bodies of the window and drawing layer, so that every part of the
// game links while the real backends are written. The drawing layer replaces this
// file and deletes it.
#include "app/platform/platform_internal.h"

namespace pfi {
int DevicePumpMessages() { return 0; }
int ReleaseImage(int) { return -1; }
int CreateImageRGBA(int, int, const uint8_t*) { return kPfFail; }
int DrawImageTinted(double, double, int, int, int, int) { return -1; }
}  // namespace pfi

// The window setters only record their value in the shared state; nothing is applied to a window
// here.
void PfSetWindowStyle(int borderless) { pfi::St().borderless = borderless; }
void PfSetWindowIcon(int iconId) { pfi::St().iconId = iconId; }
// A null title is kept as empty text.
void PfSetWindowTitle(const char* utf8) { pfi::St().title = utf8 ? utf8 : ""; }
int PfSetWindowed(int windowed) { pfi::St().windowed = windowed; return 0; }
int PfInit() { pfi::St().initialised = true; return 0; }
int PfEnd() { pfi::St().initialised = false; return 0; }

int PfLoadImage(const char*) { return kPfFail; }
// Fills the caller's array even though the call fails, so no entry is left unset for later use; a
// null array or a count of zero or less writes nothing.
int PfLoadImageCells(const char*, int count, int, int, int, int, int* handles) {
  for (int i = 0; handles && i < count; ++i) handles[i] = kPfFail;
  return -1;
}
int PfSubImage(int, int, int, int, int) { return kPfFail; }
// Leaves both size outputs unwritten, so callers must check the result before using them.
int PfGetImageSize(int, int*, int*) { return -1; }
int PfDrawImageFile(int, int, const char*, int) { return -1; }
int PfMakeSurface(int, int, int) { return kPfFail; }
int PfSetDrawTarget(int) { return 0; }
int PfClearDrawTarget() { return 0; }
int PfPresentFrame() {
  // A counter of 1 is reported as frame 0; it is read before the hook runs, so a hook that moves
  // the counter cannot alter the number it was given.
  int frame = pfi::St().frame - 1;
  if (pfi::St().hooks.onPresent) pfi::St().hooks.onPresent(frame);
  pfi::NoteDebugLinesPresented();
  return 0;
}
int PfCaptureScreenArea(int, int, int, int, int) { return -1; }
int PfSaveScreenArea(int, int, int, int, const char*) { return -1; }
int PfDrawImage(double, double, int, int) { return -1; }
int PfDrawImagePart(double, double, int, int, int, int, int, int) { return -1; }
int PfDrawImageStretched(double, double, double, double, int, int) { return -1; }
int PfDrawImageRotated(double, double, double, double, int, int, int) { return -1; }
int PfDrawImageQuad(double, double, double, double, double, double, double, double, int, int) {
  return -1;
}
int PfDrawTriangles3D(const PfVertex3D*, int, int, int) { return -1; }
// Packs the channels as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. Each keeps its low eight bits rather
// than being clamped, so 256 becomes 0 and -1 becomes 255.
uint32_t PfColor(int r, int g, int b) {
  return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
         static_cast<uint32_t>(b & 255);
}
int PfDrawBox(int, int, int, int, uint32_t, int) { return 0; }
int PfSetBlend(int, int) { return 0; }
int PfSetBright(int, int, int) { return 0; }
int PfSetFilter(int) { return 0; }
int PfSetClipArea(int, int, int, int) { return 0; }

// On false the vector is left as it was, so old contents must not be taken for pixels.
bool PfHeadlessReadScreen(std::vector<uint8_t>*) { return false; }
bool PfHeadlessReadImage(int, std::vector<uint8_t>*, int*, int*) { return false; }
int PfDrawCallsThisFrame() { return 0; }
int PfDrawCallsLastFrame() { return 0; }
