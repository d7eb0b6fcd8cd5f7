// Pictures the window tests read and make: the game's screenshots (BMP), a window read
// back from the X server (xwd's dump), and the enlargements a present filter should
// give, made here in plain arithmetic to compare with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gl/png_io.h"

namespace e2e {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // top row first
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 24-bit uncompressed BMP (the game's screenshots), rows bottom up.
inline bool ReadBmpPicture(const std::filesystem::path& path, Picture* pic) {
  const std::string b = ReadBytes(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  };
  const uint32_t offset = u32(10);
  const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  if (offset + stride * h > b.size()) return false;
  pic->w = w;
  pic->h = h;
  pic->rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t src = offset + stride * (h - 1 - y) + x * 3;
      uint8_t* dst = &pic->rgb[(static_cast<size_t>(y) * w + x) * 3];
      dst[0] = static_cast<uint8_t>(b[src + 2]);
      dst[1] = static_cast<uint8_t>(b[src + 1]);
      dst[2] = static_cast<uint8_t>(b[src]);
    }
  return true;
}

// A PNG, as the runner's --shot writes it.
inline bool ReadPngPicture(const std::filesystem::path& path, Picture* pic) {
  std::vector<uint8_t> rgba;
  if (!pfi::DecodePngFile(path.string().c_str(), &rgba, &pic->w, &pic->h)) return false;
  pic->rgb.resize(static_cast<size_t>(pic->w) * pic->h * 3);
  for (size_t i = 0, n = static_cast<size_t>(pic->w) * pic->h; i < n; ++i)
    for (int c = 0; c < 3; ++c) pic->rgb[i * 3 + c] = rgba[i * 4 + c];
  return true;
}

// xwd's dump of a window: a big-endian header of 25 words, the colour map, then
// Z-pixmap rows of 32-bit pixels (what a 24-bit TrueColor server gives).
inline bool ReadXwdPicture(const std::filesystem::path& path, Picture* pic) {
  const std::string b = ReadBytes(path);
  if (b.size() < 100) return false;
  auto word = [&](int i) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<uint8_t>(b[static_cast<size_t>(i) * 4 + k]);
    return v;
  };
  const uint32_t headerSize = word(0), format = word(2), w = word(4), h = word(5), byteOrder = word(7),
                 bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
  if (format != 2 || bitsPerPixel != 32 || w == 0 || h == 0 || w > 8192 || h > 8192) return false;
  const size_t offset = headerSize + static_cast<size_t>(colours) * 12;
  if (offset + static_cast<size_t>(bytesPerLine) * h > b.size() || bytesPerLine < w * 4) return false;
  pic->w = static_cast<int>(w);
  pic->h = static_cast<int>(h);
  pic->rgb.resize(static_cast<size_t>(w) * h * 3);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const char* p = &b[offset + static_cast<size_t>(y) * bytesPerLine + x * 4];
      uint8_t* dst = &pic->rgb[(static_cast<size_t>(y) * w + x) * 3];
      // LSB first: blue, green, red, pad.
      for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>(byteOrder == 0 ? p[2 - c] : p[1 + c]);
    }
  return true;
}

inline Picture Crop(const Picture& p, int x0, int y0, int w, int h) {
  Picture out;
  out.w = w;
  out.h = h;
  out.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) out.rgb[(static_cast<size_t>(y) * w + x) * 3 + c] = p.at(x0 + x, y0 + y)[c];
  return out;
}

inline Picture NearestEnlarged(const Picture& p, int k) {
  Picture out;
  out.w = p.w * k;
  out.h = p.h * k;
  out.rgb.resize(static_cast<size_t>(out.w) * out.h * 3);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      for (int c = 0; c < 3; ++c) out.rgb[(static_cast<size_t>(y) * out.w + x) * 3 + c] = p.at(x / k, y / k)[c];
  return out;
}

// Linear resampling at pixel centres with the edges held, as a linear blit does.
inline Picture LinearResized(const Picture& p, int w, int h) {
  Picture out;
  out.w = w;
  out.h = h;
  out.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const double sy = std::clamp((y + 0.5) * p.h / h - 0.5, 0.0, p.h - 1.0);
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, p.h - 1);
    const double fy = sy - y0;
    for (int x = 0; x < w; ++x) {
      const double sx = std::clamp((x + 0.5) * p.w / w - 0.5, 0.0, p.w - 1.0);
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, p.w - 1);
      const double fx = sx - x0;
      for (int c = 0; c < 3; ++c) {
        const double top = p.at(x0, y0)[c] * (1 - fx) + p.at(x1, y0)[c] * fx;
        const double bottom = p.at(x0, y1)[c] * (1 - fx) + p.at(x1, y1)[c] * fx;
        out.rgb[(static_cast<size_t>(y) * w + x) * 3 + c] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
      }
    }
  }
  return out;
}

// Mean absolute difference per channel of two pictures of one size.
inline double MeanDifference(const Picture& a, const Picture& b) {
  if (a.w != b.w || a.h != b.h || a.rgb.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / static_cast<double>(a.rgb.size());
}

inline double MeanLevel(const Picture& p) {
  double sum = 0;
  for (uint8_t v : p.rgb) sum += v;
  return p.rgb.empty() ? 0 : sum / static_cast<double>(p.rgb.size());
}

// Mean colour of each 16 x 16 block: the coarse look of a screen, which animation,
// bullets and sprites barely change.
inline std::vector<double> Blocks(const Picture& p) {
  std::vector<double> out;
  for (int by = 0; by + 16 <= p.h; by += 16)
    for (int bx = 0; bx + 16 <= p.w; bx += 16)
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int y = by; y < by + 16; ++y)
          for (int x = bx; x < bx + 16; ++x) sum += p.at(x, y)[c];
        out.push_back(sum / 256.0);
      }
  return out;
}

// How far apart two looks are: the mean difference of their blocks.
inline double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) d += std::fabs(a[i] - b[i]);
  return a.empty() ? 1e9 : d / static_cast<double>(a.size());
}

// The share of k x k blocks (on the k grid) whose pixels are all one colour.
inline double UniformBlockShare(const Picture& p, int k) {
  int blocks = 0, uniform = 0;
  for (int by = 0; by + k <= p.h; by += k)
    for (int bx = 0; bx + k <= p.w; bx += k) {
      ++blocks;
      bool same = true;
      for (int y = by; y < by + k && same; ++y)
        for (int x = bx; x < bx + k && same; ++x)
          for (int c = 0; c < 3; ++c) same = same && p.at(x, y)[c] == p.at(bx, by)[c];
      uniform += same;
    }
  return blocks ? static_cast<double>(uniform) / blocks : 0;
}

// True when every pixel of the rectangle is black.
inline bool AllBlack(const Picture& p, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c)
        if (p.at(x, y)[c] != 0) return false;
  return true;
}

}  // namespace e2e
