// Ogg Vorbis files from float samples. The stream serial is fixed so the same
// samples give the same bytes on every run.
#pragma once

#include <string>
#include <vector>

namespace audio {

// interleaved: frames * channels floats in -1..1 (clipped). quality: vorbis VBR
// quality -0.1..1. Returns false when the file cannot be written.
bool WriteOgg(const std::string& path, const std::vector<float>& interleaved, int channels,
              int rate, float quality);

// Creates every missing directory of `path` (not the last component).
bool MakeParentDirs(const std::string& path);

}  // namespace audio
