// orvelle-content OUTDIR: writes the game's whole dat/ tree under OUTDIR.
#include <cmath>
#include <cstdio>
#include <string>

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

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orvelle-content OUTDIR\n");
    return 2;
  }
  std::string out = argv[1];
  if (!WritePng(out + "/dat/img/loading.png", LoadingPicture())) {
    std::fprintf(stderr, "orvelle-content: cannot write %s/dat/img/loading.png\n", out.c_str());
    return 1;
  }
  return 0;
}
