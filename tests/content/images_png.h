// Reading the generated pictures back for the content tests.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct PngPicture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Decodes any PNG to 8-bit RGBA; false when the file is missing or not a PNG.
inline bool ReadPng(const std::string& path, PngPicture* out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  out->w = static_cast<int>(img.width);
  out->h = static_cast<int>(img.height);
  out->rgba.assign(PNG_IMAGE_SIZE(img), 0);
  bool ok = png_image_finish_read(&img, nullptr, out->rgba.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

inline std::string GameDat() { return std::string(ORVELLE_GAME_DIR) + "/"; }
