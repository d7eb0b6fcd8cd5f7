// orvelle-content: draws and synthesises the game's content.
//   orvelle-content OUTDIR                 the whole dat/ tree under OUTDIR
//   orvelle-content --sound OUTDIR         only the sound effects and the music
//   orvelle-content --icons OUTDIR         only the desktop icons (OUTDIR/hicolor/...)
//   orvelle-content --contact-sheet FILE.png [FILTER]
//                                          every picture sheet (or those whose path
//                                          contains FILTER, enlarged) on one page
#include <getopt.h>

#include <cstdio>
#include <string>

#include "content.h"

namespace {

constexpr const char* kUsage =
    "usage: orvelle-content OUTDIR\n"
    "       orvelle-content --sound OUTDIR\n"
    "       orvelle-content --icons OUTDIR\n"
    "       orvelle-content --contact-sheet FILE.png [FILTER]\n"
    "Writes the game's dat/ tree (images, sounds, music, stage scripts) under OUTDIR.\n"
    "  -s, --sound                only the sound effects and the music\n"
    "  -i, --icons                only the desktop icons, OUTDIR/hicolor/NxN/apps/orvelle.png\n"
    "  -c, --contact-sheet FILE   every picture sheet on one page (FILTER: only matching ones)\n"
    "  -h, --help                 print this help and exit\n";

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "orvelle-content: %s\n", why);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  static const option kLong[] = {
      {"sound", no_argument, nullptr, 's'},
      {"icons", no_argument, nullptr, 'i'},
      {"contact-sheet", required_argument, nullptr, 'c'},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  bool sound = false, icons = false;
  const char* sheet = nullptr;
  opterr = 1;  // getopt names the unknown option or the missing value itself
  for (int c; (c = getopt_long(argc, argv, "sic:h", kLong, nullptr)) != -1;) {
    switch (c) {
      case 's': sound = true; break;
      case 'i': icons = true; break;
      case 'c': sheet = optarg; break;
      case 'h': std::fputs(kUsage, stdout); return 0;
      default: return Usage(nullptr);
    }
  }
  const int rest = argc - optind;
  if (sound + icons + (sheet != nullptr) > 1) return Usage("choose one of --sound, --icons, --contact-sheet");
  if (sheet) {
    if (rest > 1) return Usage("too many arguments");
    return (rest == 1 ? WriteContactSheet(sheet, argv[optind]) : WriteContactSheet(sheet)) ? 0 : 1;
  }
  if (rest == 0) return Usage("missing OUTDIR");
  if (rest > 1) return Usage("too many arguments");
  const std::string out = argv[optind];
  if (sound) {
    bool ok = WriteSounds(out);
    ok = WriteMusic(out) && ok;
    return ok ? 0 : 1;
  }
  if (icons) return WriteIcons(out) ? 0 : 1;
  bool ok = WriteImages(out);
  ok = WriteSounds(out) && ok;
  ok = WriteMusic(out) && ok;
  ok = WriteScripts(out) && ok;
  if (!ok) std::fprintf(stderr, "orvelle-content: some files could not be written\n");
  return ok ? 0 : 1;
}
