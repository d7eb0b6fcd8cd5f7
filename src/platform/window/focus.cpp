// Whether the game window has lost the player's attention: the keyboard focus went
// elsewhere, or the window was minimised or hidden. The game pauses a play on it;
// regaining the focus is left to the player, who resumes when ready.
#include <SDL.h>

#include "platform/platform_internal.h"

namespace {
bool gFocusLost = false;
}  // namespace

namespace pfi {

void NoteFocusEvent(const void* sdlEvent) {
  if (!sdlEvent) return;
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  if (e->type != SDL_WINDOWEVENT) return;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      gFocusLost = true;
      break;
    default:
      break;
  }
}

}  // namespace pfi

int PfTakeFocusLoss() {
  const bool lost = gFocusLost;
  gFocusLost = false;
  return lost ? 1 : 0;
}

void PfHeadlessLoseFocus() { gFocusLost = true; }
