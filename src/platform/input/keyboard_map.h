// The keyboard numbering the game uses: PC scan codes of set 1, extended keys + 128
// (the numbering of the DirectInput key constants), from SDL's positional scancodes.
#pragma once

#include <cstdint>

namespace pfi {

// The game's key code of an SDL scancode, 0 for keys the numbering has no code for.
int KeyCodeOfScancode(int sdlScancode);
// Sets keys[code] to 0x80 for every held key, from SDL's state array (one byte per
// SDL scancode, `count` of them); all other bytes become 0.
void KeysFromScancodeState(const uint8_t* state, int count, uint8_t keys[256]);

// A key going down (an SDL_Event*; other events and key repeats are passed over).
// Until the next keyboard read the key reads as held even when it is already up
// again: a tap shorter than a frame still counts for that frame. A key held across
// frames reads exactly as the state array says.
void KeyboardHandleEvent(const void* sdlEvent);
// The same for an SDL scancode (the events' own path, and tests).
void NoteKeyPress(int sdlScancode);

}  // namespace pfi
