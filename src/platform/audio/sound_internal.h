// What the sound layer shows the rest of the platform and its tests.
#pragma once

#include <cstddef>

namespace pfi {

// Bytes a sound's sample data takes in memory: the decoded frames, or the compressed
// file plus the decoder state of each voice that is playing. 0 for a bad handle.
size_t SoundMemoryBytes(int handle);
// Voices of a handle that are playing now.
int SoundVoicesPlaying(int handle);
// Whether the sound device is open (false headless or when none could be opened).
bool AudioDeviceOpen();

}  // namespace pfi
