// The window and the start and end of the platform: an SDL window with an OpenGL 3.3
// core context (device), or SDL's offscreen video driver with EGL (headless), or no
// video at all. The game always draws into the 640x480 screen target; the window
// only ever shows that picture, scaled in full screen with its shape kept.
#include <SDL.h>
#include <SDL_syswm.h>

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
    if (st.borderless) flags |= SDL_WINDOW_BORDERLESS;
    flags |= FullscreenFlag(st.windowed);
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
  // The game paces its own frames; waiting for the display as well would halve the
  // rate whenever the two clocks drift apart.
  SDL_GL_SetSwapInterval(0);
  if (!headless) ApplyIcon();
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
  gfx::PresentToWindow(w, h);
  SDL_GL_SwapWindow(gWindow);
}

int DevicePumpMessages() {
  int quit = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputHandleEvent(&e);
    KeyboardHandleEvent(&e);
    NoteFocusEvent(&e);
    if (e.type == SDL_QUIT) quit = 1;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit = 1;
    NoteWindowTakenAway(e);
  }
  if (WindowTakenAway()) quit = 1;
  return quit;
}

}  // namespace pfi

void PfSetWindowStyle(int borderless) {
  pfi::St().borderless = borderless != 0;
  if (gWindow && !pfi::Headless()) SDL_SetWindowBordered(gWindow, borderless ? SDL_FALSE : SDL_TRUE);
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
  if (SDL_SetWindowFullscreen(gWindow, FullscreenFlag(windowed)) != 0) {
    std::fprintf(stderr, "platform: display mode not changed: %s\n", SDL_GetError());
    return -1;
  }
  if (windowed) {
    SDL_SetWindowSize(gWindow, kPfScreenW, kPfScreenH);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  pfi::St().windowed = windowed;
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
