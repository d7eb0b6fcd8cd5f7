// The platform layer: every window, drawing, sound, input, content-file, time,
// random-number and thread service the game uses. Game code includes this header and
// nothing of SDL or OpenGL. Two backends implement it: "device" (a real window, GPU
// and sound card) and "headless" (virtual clock, scripted input, offscreen drawing),
// chosen before PfInit; see headless.h.
//
// Conventions shared by every call:
// - Handles are plain ints. A failed load returns kPfFail (-1). 0 is never a valid
//   handle, so tables can use 0 for "empty". Calls given an invalid or released handle
//   do nothing and return -1.
// - Calls that can fail return 0 on success and non-zero (-1) on failure unless
//   documented otherwise.
// - Coordinates are pixels of the current draw target, origin top-left, y down.
//   Rectangles are given as (x1, y1)-(x2, y2) with x2/y2 exclusive.
#pragma once

#include <cstdint>

constexpr int kPfFail = -1;
// Draw target meaning the 640x480 screen (the back buffer).
constexpr int kPfBackBuffer = -2;

constexpr int kPfScreenW = 640;
constexpr int kPfScreenH = 480;

// ---------------------------------------------------------------- window and life
void PfSetWindowStyle(int borderless);   // 1: borderless popup (no caption, no frame)
int PfSingleInstance();                  // 0: we are the only instance; -1: another runs here
// Device only, before PfInit: 0 when there is a display to open a window on; -1 with a
// one-line cause in why when there is none (neither DISPLAY nor WAYLAND_DISPLAY, or SDL
// finds no real video driver). A driver named in SDL_VIDEODRIVER is taken as asked.
int PfCheckDisplay(char* why, int whySize);
void PfLogFileOff();
void PfSetWindowIcon(int iconId);
void PfSetWindowTitle(const char* utf8);
int PfSetWindowed(int windowed);         // 1 windowed, 0 full screen; also while running
int PfInit();                            // 0 or -1
int PfEnd();
int PfPumpMessages();                    // non-zero: the window was closed / quit requested
// 1 once after the window lost the keyboard focus or was minimised (noticed by
// PfPumpMessages), else 0; reading it clears it. Regaining the focus reads nothing.
int PfTakeFocusLoss();
int PfMessageBox(const char* text, const char* caption);  // modal; UTF-8 texts

// How the finished 640x480 screen reaches the window, set before PfInit (the filter
// also later). pixel: the largest whole multiple that fits, nearest texels, black
// borders; sharp: nearest up to the next whole multiple, then one linear step down to
// fit; smooth: linear. V-sync auto waits for the display only when it runs at 60 Hz.
constexpr int kPfFilterPixel = 0, kPfFilterSharp = 1, kPfFilterSmooth = 2;
constexpr int kPfVsyncAuto = 0, kPfVsyncOn = 1, kPfVsyncOff = 2;
struct PfDisplayOptions {
  int filter = kPfFilterSharp;
  int vsync = kPfVsyncAuto;
  int scale = 0;                  // first window size in multiples of 640x480; 0: the largest that fits
  int windowW = 0, windowH = 0;   // the size the player last left the window at; 0: none yet
  int hasPosition = 0, windowX = 0, windowY = 0;  // and where
};
void PfSetDisplayOptions(const PfDisplayOptions& options);
// The decorated window's size and position (the last ones before full screen while
// full screen): 0, or -1 when there is no such window (headless, borderless).
int PfGetWindowPlacement(int* x, int* y, int* w, int* h);
// 1 once after the player pressed Alt+Enter or F11 (asking for the other display
// mode), else 0. Never 1 headless.
int PfTakeDisplayToggle();

// ---------------------------------------------------------------- time and random
struct PfDate {
  int year, month, day, hour, minute, second;
};
int PfNowMs();
void PfDateTime(PfDate* out);            // local date and time
void PfSleep(int ms);
int PfRand(int n);                       // uniform 0..n inclusive
void PfSeedRand(uint32_t seed);

// ---------------------------------------------------------------- work on the cores
// Runs job(i, context) for every i in [0, count) and returns once all have finished,
// sharing the jobs between the calling thread and helper threads. For the few frame
// steps big enough to gain from it: a job writes only what belongs to its own index
// and reads nothing another job writes, so what a step computes never depends on how
// many threads ran its jobs or in which order, and whatever must happen in order
// (random draws, the score) stays with the caller, after the jobs. The caller takes
// jobs too, so a helper that wakes late only means the caller does more of them.
// Never called from inside a job.
using PfJobFn = void (*)(int index, void* context);
void PfRunJobs(int count, PfJobFn job, void* context);
// Threads helping the caller: by default one less than the machine's cores, at most
// three (more only fight over memory bandwidth); 0 runs every job on the caller.
int PfJobHelpers();
void PfSetJobHelpers(int helpers);

// Formatted line on the debug text overlay; the lines of a frame are cleared after
// the frame is presented.
void PfDebugPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------- images and targets
int PfLoadImage(const char* path);
// Loads an image into a texture of its own with a full chain of mipmaps, for pictures
// drawn far smaller than their size (the 3D background planes): bilinear draws then
// read the level that matches instead of skipping texels, so nothing shimmers as it
// scrolls.
int PfLoadImageMipmapped(const char* path);
// Cuts a sheet into count cells of cellW x cellH, cols per row, row-major; handles[i]
// gets cell i. On failure every entry is kPfFail and the result is -1.
int PfLoadImageCells(const char* path, int count, int cols, int rows, int cellW, int cellH,
                     int* handles);
int PfSubImage(int x, int y, int w, int h, int image);   // a rectangle of an image
int PfGetImageSize(int image, int* w, int* h);
int PfDrawImageFile(int x, int y, const char* path, int transparent);
int PfMakeSurface(int w, int h, int withAlpha);          // a draw target usable as an image
int PfSetDrawTarget(int target);                          // kPfBackBuffer or a surface
int PfClearDrawTarget();                                  // to black (transparent black on alpha surfaces)
int PfPresentFrame();
int PfCaptureScreenArea(int x1, int y1, int x2, int y2, int image);   // screen rect into image
// The same rectangle of the frame presented last (what the player sees), whatever has
// been drawn since; black before the first frame is presented.
int PfCaptureLastFrameArea(int x1, int y1, int x2, int y2, int image);
// A 24-bit BMP, whole or not at all; 0, or -1 with errno set (no file is left).
int PfSaveScreenArea(int x1, int y1, int x2, int y2, const char* path);

// ---------------------------------------------------------------- drawing
// transparent: 1 honours the image's alpha, 0 copies the whole rectangle opaquely.
int PfDrawImage(double x, double y, int image, int transparent);
int PfDrawImagePart(double x, double y, int srcX, int srcY, int w, int h, int image,
                    int transparent);
int PfDrawImageStretched(double x1, double y1, double x2, double y2, int image,
                         int transparent);   // mirrored when x2 < x1 (flipped when y2 < y1)
int PfDrawImageRotated(double cx, double cy, double scale, double angle, int image,
                       int transparent, int mirror);   // angle clockwise, radians
int PfDrawImageQuad(double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, int image, int transparent);  // TL, TR, BR, BL

struct PfVertex3D {
  float x, y, z;
  uint8_t b, g, r, a;
  float u, v;
};
// Textured triangles seen by the perspective camera of the current target: for a
// w x h target it stands at (w/2, h/2, -d), d = (h/2)/tan(30 deg), looks along +z
// with +y up, 60 degree vertical field of view; (x, y, 0) lands on pixel (x, h - y).
int PfDrawTriangles3D(const PfVertex3D* vertices, int triangleCount, int image,
                      int transparent);

uint32_t PfColor(int r, int g, int b);
int PfDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int filled);

// Blend modes of PfSetBlend; any other number is refused. param is clamped to 0..255.
constexpr int kPfBlendOpaque = 0;
constexpr int kPfBlendAlpha = 1;
constexpr int kPfBlendAdd = 2;
constexpr int kPfBlendSubtract = 3;
constexpr int kPfBlendInvert = 9;
constexpr int kPfBlendInvertedAlpha = 10;  // alpha of the inverted image
constexpr int kPfBlendMultiply = 11;       // darkening multiply
int PfSetBlend(int mode, int param);
int PfSetBright(int r, int g, int b);    // colour multiplier, 255 = unchanged
int PfSetFilter(int bilinear);           // 1 bilinear, 0 nearest
int PfSetClipArea(int x1, int y1, int x2, int y2);

// ---------------------------------------------------------------- fonts and text
constexpr int kPfFontAntialias = 18;
constexpr int kPfFontAntialiasEdge = 19;
int PfCreateFont(const char* face, int size, int thickness, int type);
int PfDrawText(double x, double y, uint32_t color, int font, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));
// Texts are UTF-8; content texts kept in Shift-JIS (attack names, track titles) go
// through this first. Writes a zero-terminated UTF-8 copy into out (cut at a whole
// character when it does not fit; a byte that is not Shift-JIS becomes '?') and
// returns its length. Allocates nothing.
int PfSjisToUtf8(const char* sjis, char* out, int outSize);
// The other way, for content texts written as UTF-8 in the game's tables: a character
// Shift-JIS has no code for becomes '?', and the copy is cut at a whole character.
int PfUtf8ToSjis(const char* utf8, char* out, int outSize);

// ---------------------------------------------------------------- sound
constexpr int kPfSoundDecoded = 0;    // decode the whole file at load
constexpr int kPfSoundStreamed = 1;   // keep it compressed, decode while playing
void PfSetSoundLoadMode(int mode);
int PfLoadSound(const char* path, int plays);
int PfDuplicateSound(int handle, int plays);
int PfPlaySound(int handle, int looped);       // from the start
int PfStopSound(int handle);
int PfSetSoundVolume(int volume, int handle);  // 0 silent .. 255 full
int PfSetLoopStart(int samples, int handle);   // sample frame a looped play continues at

// Frees an image, surface, font or sound (and stops a sound).
int PfReleaseHandle(int handle);

// ---------------------------------------------------------------- input
// 256 key states indexed by PC scan code (set 1, extended keys + 128).
int PfReadKeyboard(uint8_t keys[256]);
// Pad 1: bit 0 down, 1 left, 2 right, 3 up, bit 4 + k button k + 1.
uint32_t PfReadPad();
// The Start button (button 12). No default binding uses it: in play it pauses, and
// menus read it as OK.
constexpr int kPfPadStartBit = 15;

// ---------------------------------------------------------------- content files
// 0: not opened, with errno telling why (ENOENT: no such file). Only regular files
// are opened: a folder fails with EISDIR, a FIFO or a device with EINVAL.
int PfOpenContent(const char* path);
// The next line without its line end, cut to size - 1 bytes; -1 at end of file. A
// line longer than kPfContentLineMax bytes is passed over whole and answers
// kPfLineTooLong with buf empty.
constexpr int kPfContentLineMax = 4096;
constexpr int kPfLineTooLong = -2;
int PfReadContentLine(char* buf, int size, int handle);
int PfReadContentChar(int handle);                       // next byte 0..255, -1 at end
int PfCloseContent(int handle);

// ---------------------------------------------------------------- files the game writes
// Folder of the player's settings (key.txt, pad.txt, orvelle.ini) and folder of the
// player's data (save.dat, the lock, ss/, replays/), without a trailing slash. Both
// are "." until the start-up picks the folders the player's files belong in.
const char* PfConfigDir();
const char* PfUserDataDir();
// The folder holding dat/; content paths the game passes ("dat/img/...") are read
// from there. "." (the working directory) until PfChooseFolders runs.
const char* PfDataDir();

// How the folders were chosen. Only the game itself chooses: the runner and the tests
// keep everything in the working directory.
constexpr int kPfFoldersWorkingDir = 0;  // nothing chosen: data and files in "."
constexpr int kPfFoldersPortable = 1;    // dat/ beside the executable: files beside it too
constexpr int kPfFoldersInstalled = 2;   // <prefix>/share/games/orvelle: the XDG folders
int PfFolderMode();
// Chooses once, at start-up, from where the executable is (exeDir, or nullptr to ask
// the system), never from the working directory: dat/ beside it is the portable mode,
// dat/ in the installed data folder the installed mode (settings in
// $XDG_CONFIG_HOME/orvelle, data in $XDG_DATA_HOME/orvelle). ORVELLE_HOME, when set,
// holds every file the game writes in either mode. The folders of the installed mode
// and ORVELLE_HOME are made (0700) when missing. Returns 0, or -1 with a one-line
// reason in why (no data found, no home folder).
int PfChooseFolders(const char* exeDir, char* why, int whySize);
void PfResetFolders();  // back to the working directory for everything
// dir + "/" + name into out (just name when dir is "."; cut to fit, always
// terminated); returns out.
char* PfJoinPath(char* out, int outSize, const char* dir, const char* name);
// Replaces path whole or not at all: the bytes go to a new temporary file of its own
// in the same folder, reach the disk, and are renamed over path; a link at path is
// replaced, never followed. Returns 0, or the errno of the first step that failed
// (the old file is then untouched and no temporary file is left).
int PfWriteFileAtomic(const char* path, const void* data, int size);
