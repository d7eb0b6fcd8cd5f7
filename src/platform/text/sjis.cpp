#include "platform/text/sjis.h"

#include "platform/platform.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace pfi {
namespace {

iconv_t ToUtf8() {
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

iconv_t ToSjis() {
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  return cd;
}

// The bytes of the character that starts at p: a UTF-8 lead byte and its continuation
// bytes, or one byte for anything else.
size_t Utf8Run(const char* p, size_t left) {
  const unsigned char c = static_cast<unsigned char>(*p);
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (n > left) n = left;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return i;
  return n;
}

// Converts with cd; what cd cannot take becomes one '?' per byte, or per UTF-8
// character when the source is UTF-8.
size_t Convert(iconv_t cd, bool utf8Source, const char* src, char* out, size_t outSize) {
  if (!out || outSize == 0) return 0;
  out[0] = '\0';
  if (!src) return 0;
  size_t inLeft = std::strlen(src);
  char* in = const_cast<char*>(src);
  char* dst = out;
  size_t outLeft = outSize - 1;  // room for the terminator
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter: keep the ASCII, mark the rest.
    while (inLeft > 0 && outLeft > 0) {
      const size_t run = utf8Source ? Utf8Run(in, inLeft) : 1;
      *dst++ = static_cast<unsigned char>(*in) < 0x80 ? *in : '?';
      --outLeft;
      in += run;
      inLeft -= run;
    }
    *dst = '\0';
    return static_cast<size_t>(dst - out);
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // out is full; iconv stops before a partial character
    // EILSEQ or EINVAL (a cut-off sequence): one character becomes '?'.
    if (outLeft == 0) break;
    *dst++ = '?';
    --outLeft;
    const size_t run = utf8Source ? Utf8Run(in, inLeft) : 1;
    in += run;
    inLeft -= run;
  }
  *dst = '\0';
  return static_cast<size_t>(dst - out);
}

}  // namespace

size_t SjisToUtf8(const char* sjis, char* out, size_t outSize) {
  return Convert(ToUtf8(), false, sjis, out, outSize);
}

size_t Utf8ToSjis(const char* utf8, char* out, size_t outSize) {
  return Convert(ToSjis(), true, utf8, out, outSize);
}

std::string SjisToUtf8(const char* sjis) {
  if (!sjis) return {};
  // A Shift-JIS character of one or two bytes is at most three UTF-8 bytes.
  std::string out(std::strlen(sjis) * 3 + 1, '\0');
  out.resize(SjisToUtf8(sjis, out.data(), out.size()));
  return out;
}

}  // namespace pfi

int PfSjisToUtf8(const char* sjis, char* out, int outSize) {
  if (outSize <= 0) return 0;
  return static_cast<int>(pfi::SjisToUtf8(sjis, out, static_cast<size_t>(outSize)));
}

int PfUtf8ToSjis(const char* utf8, char* out, int outSize) {
  if (outSize <= 0) return 0;
  return static_cast<int>(pfi::Utf8ToSjis(utf8, out, static_cast<size_t>(outSize)));
}
