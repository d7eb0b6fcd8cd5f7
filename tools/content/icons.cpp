// The launcher's icon: the window icon's own art, drawn at each size a desktop asks
// for rather than scaled from one picture.
#include <string>

#include "content.h"
#include "platform/window/icon.h"
#include "png_write.h"

bool WriteIcons(const std::string& outDir) {
  bool ok = true;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    Picture pic(size, size);
    pfi::DrawIcon(size, &pic.rgba);
    const std::string side = std::to_string(size);
    ok = WritePng(outDir + "/hicolor/" + side + "x" + side + "/apps/orvelle.png", pic) && ok;
  }
  return ok;
}
