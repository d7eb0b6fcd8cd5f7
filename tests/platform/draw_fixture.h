// Shared fixture of the drawing tests: a headless platform with real offscreen GL,
// pictures made in memory or written as PNG with libpng, and pixel read-back.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform_internal.h"

// Plain ints rather than bytes, so that expected values can be computed without wrapping and -1
// can mark a pixel that could not be read.
struct Rgba {
  int r, g, b, a;
};

// Makes a w by h picture of one colour as tightly packed rows, four bytes per pixel, top row
// first.
inline std::vector<uint8_t> Fill(int w, int h, Rgba c) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(c.r), px[i + 1] = static_cast<uint8_t>(c.g);
    px[i + 2] = static_cast<uint8_t>(c.b), px[i + 3] = static_cast<uint8_t>(c.a);
  }
  return px;
}

// The width is that of the whole buffer, not of a cell within it. x and y must lie inside the
// picture, since nothing is checked here.
inline void Put(std::vector<uint8_t>* px, int w, int x, int y, Rgba c) {
  uint8_t* p = &(*px)[(static_cast<size_t>(y) * w + x) * 4];
  p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g);
  p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
}

// Writes an 8-bit RGBA PNG with libpng directly, independent of the platform's code.
inline bool WriteTestPng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba,
                         int colourType = PNG_COLOR_TYPE_RGBA) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, where the writer and the file are
  // released before returning false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Any type other than RGBA or RGB is written with one channel, taken from the red values of the
  // input.
  const int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < channels; ++c) row[x * channels + c] = p[c];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may only reach the disk on closing, so a failed close counts as a failed write.
  return std::fclose(f) == 0;
}

// Starts the platform afresh for each test and shuts it down afterwards, so handles and drawing
// settings do not carry over. Each test also gets an empty directory for its files.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PfHeadlessOptions options;
    options.video = true;
    // The headless mode has to be chosen before PfInit, which starts the platform with these
    // options.
    PfUseHeadless(options);
    PfHeadlessSetHooks({});
    ASSERT_EQ(PfInit(), 0) << "headless GL must start (offscreen SDL, EGL, Mesa)";
    // The test name and process id keep tests running in parallel out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("orvelle_gl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_EQ(PfSetDrawTarget(kPfBackBuffer), 0);
    ASSERT_EQ(PfClearDrawTarget(), 0);
  }
  void TearDown() override {
    PfEnd();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Builds a single-colour picture directly from memory, with no PNG file involved.
  int Image(int w, int h, Rgba c) {
    std::vector<uint8_t> px = Fill(w, h, c);
    return pfi::CreateImageRGBA(w, h, px.data());
  }
  // Screen pixel (after flushing everything drawn so far).
  Rgba Screen(int x, int y) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(PfHeadlessReadScreen(&px));
    // A buffer of unexpected size yields the -1 colour instead of an index past its end.
    if (px.size() != static_cast<size_t>(kPfScreenW) * kPfScreenH * 4) return {-1, -1, -1, -1};
    const uint8_t* p = &px[(static_cast<size_t>(y) * kPfScreenW + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Reads a pixel from an image or surface handle instead of the screen, with the position
  // relative to that image's own corner.
  Rgba ImagePixel(int image, int x, int y) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(PfHeadlessReadImage(image, &px, &w, &h));
    if (x >= w || y >= h) return {-1, -1, -1, -1};
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Fills the screen with one colour, opaquely.
  void Background(Rgba c) {
    int bg = Image(kPfScreenW, kPfScreenH, c);
    // This setting stays in force afterwards, so tests choose their blend mode after calling
    // Background. The brightness multiplier is not touched and would colour the fill.
    PfSetBlend(0, 255);
    PfDrawImage(0, 0, bg, 0);
    PfReleaseHandle(bg);
  }

  std::filesystem::path dir_;
};

// Colours within one step of 255 of each other on every channel: the GPU rounds
// once per blend.
MATCHER_P(NearRgb, want, "") {
  // Only red, green and blue are compared; alpha may differ freely.
  return std::abs(arg.r - want.r) <= 1 && std::abs(arg.g - want.g) <= 1 && std::abs(arg.b - want.b) <= 1;
}
// Lets gtest print a colour as four numbers when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}
