// The window icon, drawn in code: nothing of it is read from disk.
#pragma once

#include <cstdint>
#include <vector>

namespace pfi {

// A square RGBA picture (top row first) and its side.
void MakeWindowIcon(std::vector<uint8_t>* rgba, int* size);
// The same art at any side n (the content tool draws the desktop icons with it).
void DrawIcon(int n, std::vector<uint8_t>* rgba);

}  // namespace pfi
