// The window icon, drawn in code: nothing of it is read from disk.
#pragma once

#include <cstdint>
#include <vector>

namespace pfi {

// A square RGBA picture (top row first) and its side.
void MakeWindowIcon(std::vector<uint8_t>* rgba, int* size);

}  // namespace pfi
