// The five music tracks as note data.
#pragma once

#include <vector>

#include "audio/synth.h"

namespace audio {

Track TitleTrack();     // record 0, 121 bpm, D minor
Track StageZeroTrack(); // record 1, 153 bpm, A minor
Track WaltzTrack();     // record 35, 3/4 at 97 bpm, E minor
Track StarTrack();      // record 42, 175 bpm, C minor
Track RainTrack();      // record 65, 106 bpm, F major

std::vector<Track> AllTracks();

}  // namespace audio
