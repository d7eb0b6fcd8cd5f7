/*
 * Decodes PNG files into tightly packed 8-bit RGBA, top row first, and writes such pixels out as
 * PNG or as 24-bit BMP. The public functions check arguments and own the file and the buffers,
 * while the inner DecodeInto and EncodeInto talk to libpng and only borrow them. That split
 * matters because libpng leaves by longjmp on an error, which would skip destructors in the frames
 * it crosses. No state is kept between calls.
 */
#include "platform/gl/png_io.h"
#include "platform/platform_internal.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace pfi {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen needs no special care.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; this function owns no objects with destructors
// between setjmp and the end of the decode, so the jump skips nothing. The vector and
// the row table live in the caller's frame.
bool DecodeInto(std::FILE* f, std::vector<uint8_t>* rgba, std::vector<png_bytep>* rows, int* outW,
                int* outH) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Any libpng error from here on comes back to this point with a non-zero value. Both png and
  // info were set before and are not changed later, so they are still valid to destroy.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  // Makes png_read_info reject oversized pictures before any pixel memory is allocated.
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxImageSide) ||
      h > static_cast<png_uint_32>(kMaxImageSide)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // These conversions bring every PNG colour type to four 8-bit channels. A 1-bit grey picture,
  // for example, is widened to 8 bits, spread to RGB and given an alpha.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Adds an opaque alpha only where there is none; alpha from the file or from a tRNS chunk stays.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow all the conversions above, as it makes the row size below describe the converted
  // rows.
  png_read_update_info(png, info);
  // The row pointers are spaced w * 4 bytes apart, so any other row size would make libpng write
  // across rows.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Must not be resized after this: the row table points into the buffer.
  rgba->assign(static_cast<size_t>(w) * h * 4, 0);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = rgba->data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows->data());
  // Reads on to the end of the file, so damage after the pixels also fails the decode.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  *outW = static_cast<int>(w);
  *outH = static_cast<int>(h);
  return true;
}

bool EncodeInto(std::FILE* f, const uint8_t* rgba, int w, int h) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Same pattern as in DecodeInto: a write error, such as a full disk, lands here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * w * 4));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Stores v lowest byte first: 2835 is 0x0B13 and becomes 13 0B 00 00 in four bytes. The vector
// must already reach at + bytes.
void PutLe(std::vector<uint8_t>* out, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) (*out)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// Decodes into locals and moves them out at the end, so a failure leaves the caller's outputs
// untouched.
bool DecodePngFile(const char* path, std::vector<uint8_t>* rgba, int* w, int* h) {
  if (!path || !rgba || !w || !h) return false;
  std::string joined;
  File f(std::fopen(ContentPath(path, &joined), "rb"));
  if (!f) return false;
  std::vector<png_bytep> rows;
  std::vector<uint8_t> pixels;
  int iw = 0, ih = 0;
  if (!DecodeInto(f.get(), &pixels, &rows, &iw, &ih)) return false;
  *rgba = std::move(pixels);
  *w = iw;
  *h = ih;
  return true;
}

bool EncodePngFile(const std::string& path, const uint8_t* rgba, int w, int h) {
  if (!rgba || w <= 0 || h <= 0) return false;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = EncodeInto(f.get(), rgba, w, h);
  // Closing writes the last buffered bytes, so its result counts too. release() keeps the deleter
  // from closing the file twice, and the close comes first so that it also runs after a failed
  // encode. A failure can leave a partial file behind.
  return std::fclose(f.release()) == 0 && ok;
}

bool WriteBmp24File(const std::string& path, const uint8_t* rgba, int w, int h) {
  if (!rgba || w <= 0 || h <= 0) return false;
  // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to
  // 16.
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
  const size_t dataSize = stride * h;
  // The zero fill also supplies the row padding and the header fields not set below, among them
  // the compression field, where 0 means uncompressed.
  std::vector<uint8_t> out(54 + dataSize, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutLe(&out, 2, static_cast<uint32_t>(out.size()), 4);
  PutLe(&out, 10, 54, 4);           // pixel data offset
  PutLe(&out, 14, 40, 4);           // BITMAPINFOHEADER
  PutLe(&out, 18, static_cast<uint32_t>(w), 4);
  PutLe(&out, 22, static_cast<uint32_t>(h), 4);  // positive: bottom row first
  PutLe(&out, 26, 1, 2);            // planes
  PutLe(&out, 28, 24, 2);           // bits per pixel
  PutLe(&out, 34, static_cast<uint32_t>(dataSize), 4);
  PutLe(&out, 38, 2835, 4);         // 72 dpi
  PutLe(&out, 42, 2835, 4);
  for (int y = 0; y < h; ++y) {
    // File row 0 is the bottom row of the picture, so the source is walked from h - 1 upwards.
    const uint8_t* src = rgba + static_cast<size_t>(h - 1 - y) * w * 4;
    uint8_t* dst = &out[54 + stride * y];
    for (int x = 0; x < w; ++x) {
      // BMP stores blue, green, red; alpha is dropped without blending.
      dst[x * 3 + 0] = src[x * 4 + 2];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 0];
    }
  }
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
  return std::fclose(f.release()) == 0 && ok;
}

}  // namespace pfi
