#include "platform/text/sjis.h"

#include "platform/platform.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace pfi {
namespace {

iconv_t Converter() {
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

}  // namespace

size_t SjisToUtf8(const char* sjis, char* out, size_t outSize) {
  if (!out || outSize == 0) return 0;
  out[0] = '\0';
  if (!sjis) return 0;
  iconv_t cd = Converter();
  size_t inLeft = std::strlen(sjis);
  char* in = const_cast<char*>(sjis);
  char* dst = out;
  size_t outLeft = outSize - 1;  // room for the terminator
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter: keep the ASCII, mark the rest.
    for (; inLeft > 0 && outLeft > 0; --inLeft, --outLeft, ++in)
      *dst++ = static_cast<unsigned char>(*in) < 0x80 ? *in : '?';
    *dst = '\0';
    return static_cast<size_t>(dst - out);
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // out is full; iconv stops before a partial character
    // EILSEQ or EINVAL (a cut-off lead byte): one byte becomes '?'.
    if (outLeft == 0) break;
    *dst++ = '?';
    --outLeft;
    ++in;
    --inLeft;
  }
  *dst = '\0';
  return static_cast<size_t>(dst - out);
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
