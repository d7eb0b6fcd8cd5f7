// The window and the start and end of the platform: an SDL window with an OpenGL 3.3
// core context (device), or SDL's offscreen video driver with EGL (headless), or no
// video at all. The game always draws into the 640x480 screen target; the window
// only ever shows that picture, through the present filter, with its shape kept.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>

#include "platform/gl/gfx.h"
#include "platform/input/keyboard_map.h"
#include "platform/window/icon.h"

namespace {

SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;

Uint32 FullscreenFlag(int windowed) { return windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP); }

void ApplyIcon() {
  if (!gWindow) return;
  std::vector<uint8_t> rgba;
  int size = 0;
  pfi::MakeWindowIcon(&rgba, &size);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size, size, 32, size * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(gWindow, icon);
  SDL_FreeSurface(icon);
}

void DestroyWindow() {
  if (gContext) SDL_GL_DeleteContext(gContext);
  if (gWindow) SDL_DestroyWindow(gWindow);
  gContext = nullptr;
  gWindow = nullptr;
}

// ---------------------------------------------------------------- display options
// What the player chose for the window (orvelle.ini and the command line), and the
// decorated window's own size and place, remembered across full screen.
PfDisplayOptions gOptions;
SDL_Rect gWindowedRect{0, 0, 0, 0};
bool gToggleAsked = false;

// The smallest decorated window: half the picture each way.
constexpr int kMinWindowW = kPfScreenW / 2, kMinWindowH = kPfScreenH / 2;

bool Decorated() { return !pfi::St().borderless; }

// The display holding the remembered position, or -1 (none remembered, or that
// screen is gone): the window then opens centred on the first display.
int RememberedDisplay() {
  if (!gOptions.hasPosition) return -1;
  const SDL_Point at{gOptions.windowX, gOptions.windowY};
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&at, &b)) return i;
  }
  return -1;
}

// The decorated window's first size: the scale asked for, else the size the player
// last left it at, else the largest whole multiple of the picture that fits the
// usable desktop; never larger than that desktop, never below the least size.
SDL_Rect FirstWindowRect(int display, bool remembered) {
  SDL_Rect usable{0, 0, kPfScreenW, kPfScreenH};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    SDL_GetDisplayBounds(display, &usable);
  int w = 0, h = 0;
  if (gOptions.scale > 0) {
    w = kPfScreenW * gOptions.scale;
    h = kPfScreenH * gOptions.scale;
  } else if (gOptions.windowW > 0 && gOptions.windowH > 0) {
    w = gOptions.windowW;
    h = gOptions.windowH;
  } else {
    const int k = std::max(1, std::min(usable.w / kPfScreenW, usable.h / kPfScreenH));
    w = kPfScreenW * k;
    h = kPfScreenH * k;
  }
  if (usable.w >= kMinWindowW && usable.h >= kMinWindowH) {
    w = std::min(w, usable.w);
    h = std::min(h, usable.h);
  }
  w = std::max(w, kMinWindowW);
  h = std::max(h, kMinWindowH);
  SDL_Rect r{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
  if (remembered) {
    r.x = gOptions.windowX;
    r.y = gOptions.windowY;
  }
  return r;
}

void SetSwapInterval() {
  int interval = 0;
  if (gOptions.vsync == kPfVsyncOn) {
    interval = 1;
  } else if (gOptions.vsync == kPfVsyncAuto) {
    // Waiting for a display that is not at 60 Hz would pull the game's steps off
    // their 60 a second; there the sleep pacing alone keeps time.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(gWindow);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 59 &&
        mode.refresh_rate <= 61)
      interval = 1;
  }
  // Where the driver refuses, the frames are paced by sleeping alone.
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0) SDL_GL_SetSwapInterval(0);
}

// Without a window manager nobody answers SDL's request for full screen: the X window
// keeps its size while SDL draws for the desktop's. The window is then moved and
// sized by hand (to the desktop in full screen, back to its own rectangle after).
void PlaceWithoutWindowManager(const SDL_Rect& r) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(gWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* d = info.info.x11.display;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                      &format, &count, &after, &data);
    const bool managed = rc == Success && data && count == 1;
    if (data) XFree(data);
    if (managed) return;
  }
  XMoveResizeWindow(d, info.info.x11.window, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  XRaiseWindow(d, info.info.x11.window);
  XFlush(d);
#else
  (void)r;
#endif
}

void RememberWindowedRect() {
  if (!gWindow || !Decorated() || (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN)) return;
  SDL_GetWindowPosition(gWindow, &gWindowedRect.x, &gWindowedRect.y);
  SDL_GetWindowSize(gWindow, &gWindowedRect.w, &gWindowedRect.h);
}

// Sizes and places the new window for its style, then enters full screen if asked.
void PlaceNewWindow() {
  const int remembered = RememberedDisplay();
  const int display = remembered < 0 ? 0 : remembered;
  if (Decorated()) {
    const SDL_Rect r = FirstWindowRect(display, remembered >= 0);
    SDL_SetWindowResizable(gWindow, SDL_TRUE);
    SDL_SetWindowMinimumSize(gWindow, kMinWindowW, kMinWindowH);
    SDL_SetWindowSize(gWindow, r.w, r.h);
    SDL_SetWindowPosition(gWindow, r.x, r.y);
    gWindowedRect = r;
  } else {
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }
  if (!pfi::St().windowed) {
    SDL_Rect desktop;
    SDL_SetWindowFullscreen(gWindow, FullscreenFlag(0));
    if (SDL_GetDisplayBounds(display, &desktop) == 0) PlaceWithoutWindowManager(desktop);
  }
}

// Alt+Enter and F11 ask for the other display mode; the game decides (and saves it).
void HandleDisplayEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    const SDL_Keycode k = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) gToggleAsked = !gToggleAsked;
  }
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED))
    RememberWindowedRect();
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) SetSwapInterval();
}

// The window and its context; false (with the reason on stderr) when either fails.
bool CreateWindow(bool headless) {
  const auto& st = pfi::St();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (headless) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    // A scaled desktop (a Wayland output at scale 2, a HiDPI screen) then gives the
    // window its full pixels instead of enlarging a small picture itself.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (st.borderless) flags |= SDL_WINDOW_BORDERLESS;
  }
  gWindow = SDL_CreateWindow(st.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPfScreenW, kPfScreenH, flags);
  if (!gWindow) {
    std::fprintf(stderr, "platform: no window: %s\n", SDL_GetError());
    return false;
  }
  gContext = SDL_GL_CreateContext(gWindow);
  if (!gContext) {
    std::fprintf(stderr, "platform: no OpenGL 3.3 context: %s\n", SDL_GetError());
    DestroyWindow();
    return false;
  }
  SDL_GL_MakeCurrent(gWindow, gContext);
  if (epoxy_gl_version() < 33) {
    std::fprintf(stderr, "platform: OpenGL 3.3 is needed, this driver offers %d.%d\n",
                 epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    DestroyWindow();
    return false;
  }
  if (headless) {
    SDL_GL_SetSwapInterval(0);
  } else {
    PlaceNewWindow();
    SetSwapInterval();
    ApplyIcon();
  }
  return true;
}

// ---------------------------------------------------------------- the window taken away
// Another program may destroy the window outright (xdotool windowclose, a crashed
// window manager). Xlib would report every later request on it as an error, and its
// default handler ends the process without the shutdown save; instead the errors
// about our own window are passed over and the loss reads as a close request, so
// the game leaves as by its close button.
#if defined(SDL_VIDEO_DRIVER_X11)
Display* gXDisplay = nullptr;
Window gXWindow = 0;
bool gWindowTakenAway = false;
XErrorHandler gOtherXErrors = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (gXWindow != 0 && (error->resourceid == gXWindow || gWindowTakenAway)) {
    gWindowTakenAway = true;
    return 0;
  }
  return gOtherXErrors ? gOtherXErrors(display, error) : 0;
}

void WatchForWindowTakenAway() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!gWindow || !SDL_GetWindowWMInfo(gWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
  gXDisplay = info.info.x11.display;
  gXWindow = info.info.x11.window;
  gWindowTakenAway = false;
  XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) gOtherXErrors = previous;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteWindowTakenAway(const SDL_Event& e) {
  if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == gXWindow) gWindowTakenAway = true;
  }
}

bool WindowTakenAway() { return gWindowTakenAway; }

// After the window is let go: the errors its end still raises are taken in here,
// while our handler is in place, not at the display's close with Xlib's own.
void SettleWindowTakenAway() {
  if (gXDisplay && gWindowTakenAway) XSync(gXDisplay, False);
  gXDisplay = nullptr;
  gXWindow = 0;
}
#else
void WatchForWindowTakenAway() {}
void NoteWindowTakenAway(const SDL_Event&) {}
bool WindowTakenAway() { return false; }
void SettleWindowTakenAway() {}
#endif

}  // namespace

namespace pfi {

void DeviceShowFrame() {
  if (!gWindow || WindowTakenAway()) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(gWindow, &w, &h);
  gfx::PresentToWindow(w, h, gOptions.filter);
  SDL_GL_SwapWindow(gWindow);
}

int DevicePumpMessages() {
  int quit = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputHandleEvent(&e);
    KeyboardHandleEvent(&e);
    NoteFocusEvent(&e);
    HandleDisplayEvent(e);
    if (e.type == SDL_QUIT) quit = 1;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit = 1;
    NoteWindowTakenAway(e);
  }
  if (WindowTakenAway()) quit = 1;
  return quit;
}

}  // namespace pfi

void PfSetDisplayOptions(const PfDisplayOptions& options) {
  gOptions = options;
  if (gOptions.filter < kPfFilterPixel || gOptions.filter > kPfFilterSmooth) gOptions.filter = kPfFilterSharp;
  if (gOptions.vsync < kPfVsyncAuto || gOptions.vsync > kPfVsyncOff) gOptions.vsync = kPfVsyncAuto;
  if (gWindow && !pfi::Headless()) SetSwapInterval();
}

int PfGetWindowPlacement(int* x, int* y, int* w, int* h) {
  if (!gWindow || pfi::Headless() || !Decorated() || gWindowedRect.w <= 0) return -1;
  RememberWindowedRect();
  if (x) *x = gWindowedRect.x;
  if (y) *y = gWindowedRect.y;
  if (w) *w = gWindowedRect.w;
  if (h) *h = gWindowedRect.h;
  return 0;
}

int PfTakeDisplayToggle() {
  const bool asked = gToggleAsked;
  gToggleAsked = false;
  return asked ? 1 : 0;
}

void PfSetWindowStyle(int borderless) {
  pfi::St().borderless = borderless != 0;
  if (!gWindow || pfi::Headless()) return;
  SDL_SetWindowBordered(gWindow, borderless ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowResizable(gWindow, borderless ? SDL_FALSE : SDL_TRUE);
}

void PfSetWindowIcon(int iconId) {
  pfi::St().iconId = iconId;
  if (!pfi::Headless()) ApplyIcon();
}

void PfSetWindowTitle(const char* utf8) {
  pfi::St().title = utf8 ? utf8 : "";
  if (gWindow) SDL_SetWindowTitle(gWindow, pfi::St().title.c_str());
}

int PfSetWindowed(int windowed) {
  windowed = windowed != 0;
  if (!gWindow || pfi::Headless()) {
    pfi::St().windowed = windowed;
    return 0;
  }
  if (!windowed) RememberWindowedRect();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(gWindow));
  if (SDL_SetWindowFullscreen(gWindow, FullscreenFlag(windowed)) != 0) {
    std::fprintf(stderr, "platform: display mode not changed: %s\n", SDL_GetError());
    return -1;
  }
  if (windowed) {
    // Back to the window the player had (the borderless one is always the picture's size).
    SDL_Rect r = gWindowedRect;
    if (!Decorated() || r.w <= 0 || r.h <= 0) {
      SDL_Rect b{0, 0, kPfScreenW, kPfScreenH};
      SDL_GetDisplayBounds(display, &b);
      r = {b.x + (b.w - kPfScreenW) / 2, b.y + (b.h - kPfScreenH) / 2, kPfScreenW, kPfScreenH};
    }
    SDL_SetWindowSize(gWindow, r.w, r.h);
    SDL_SetWindowPosition(gWindow, r.x, r.y);
    PlaceWithoutWindowManager(r);
  } else {
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(display, &desktop) == 0) PlaceWithoutWindowManager(desktop);
  }
  pfi::St().windowed = windowed;
  SetSwapInterval();
  return 0;
}

int PfInit() {
  auto& st = pfi::St();
  if (st.initialised) return 0;
  const bool headless = pfi::Headless();
  const bool video = !pfi::NoVideo();
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(video ? SDL_INIT_VIDEO : SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "platform: SDL does not start: %s\n", SDL_GetError());
    return -1;
  }
  if (video && !CreateWindow(headless)) {
    SDL_Quit();
    return -1;
  }
  if (video && !headless) WatchForWindowTakenAway();
  if (!pfi::gfx::GfxInit(video)) {
    DestroyWindow();
    SDL_Quit();
    return -1;
  }
  pfi::AudioInit();
  pfi::InputInit();
  st.initialised = true;
  return 0;
}

int PfEnd() {
  auto& st = pfi::St();
  if (!st.initialised) return -1;
  pfi::InputQuit();
  pfi::TextQuit();
  pfi::AudioQuit();
  pfi::gfx::GfxQuit();
  pfi::TextQuit();
  DestroyWindow();
  SettleWindowTakenAway();
  SDL_Quit();
  st.initialised = false;
  return 0;
}
