// Writing RGBA pictures as PNG files, byte-identical on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // top row first, straight (not premultiplied) alpha
  Picture() = default;
  Picture(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4, 0) {}
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Creates the parent folders; false on failure.
bool WritePng(const std::string& path, const Picture& pic);
