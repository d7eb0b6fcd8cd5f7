// PNG files in and out of the platform, through libpng. Every libpng error ends in a
// plain false: a corrupt, truncated or oversized file never takes the game down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pfi {

// Pictures larger than this on either side are refused before any pixel memory is
// allocated; no texture of ours is larger.
constexpr int kMaxImageSide = 8192;

// Decodes any PNG (palette, grey, 16-bit, with or without tRNS, interlaced) into
// 8-bit RGBA, straight alpha, top row first.
bool DecodePngFile(const char* path, std::vector<uint8_t>* rgba, int* w, int* h);

// Writes 8-bit RGBA (top row first) as PNG; the same pixels always give the same bytes.
bool EncodePngFile(const std::string& path, const uint8_t* rgba, int w, int h);

// Writes the RGBA pixels (top row first) as a 24-bit uncompressed BMP, whole or not
// at all (PfWriteFileAtomic); false with errno set when it was not written.
bool WriteBmp24File(const std::string& path, const uint8_t* rgba, int w, int h);

}  // namespace pfi
