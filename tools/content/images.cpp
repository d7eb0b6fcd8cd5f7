#include <cstdint>

#include "content.h"
#include "png_write.h"

static Picture LoadingPicture() {
  Picture pic(640, 480);
  for (int y = 0; y < pic.h; ++y) {
    for (int x = 0; x < pic.w; ++x) {
      uint8_t* p = pic.At(x, y);
      double t = static_cast<double>(y) / pic.h;
      p[0] = static_cast<uint8_t>(10 + 20 * t);
      p[1] = static_cast<uint8_t>(8 + 10 * t);
      p[2] = static_cast<uint8_t>(30 + 50 * t);
      p[3] = 255;
    }
  }
  return pic;
}

bool WriteImages(const std::string& outDir) {
  return WritePng(outDir + "/dat/img/loading.png", LoadingPicture());
}

bool WriteContactSheet(const std::string&) { return false; }
