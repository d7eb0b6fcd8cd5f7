// orvelle-content OUTDIR: writes the game's whole dat/ tree under OUTDIR.
// orvelle-content --contact-sheet FILE.png [FILTER]: every picture sheet (or those whose
// path contains FILTER, enlarged) on one page, for review.
// orvelle-content --sound OUTDIR: only the sound effects and the music under OUTDIR.
#include <cstdio>
#include <string>

#include "content.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
    return WriteContactSheet(argv[2]) ? 0 : 1;
  }
  if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
    return WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--sound") {
    bool ok = WriteSounds(argv[2]);
    ok = WriteMusic(argv[2]) && ok;
    return ok ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvelle-content OUTDIR | --contact-sheet FILE.png [FILTER] | --sound OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  bool ok = WriteImages(out);
  ok = WriteSounds(out) && ok;
  ok = WriteMusic(out) && ok;
  ok = WriteScripts(out) && ok;
  if (!ok) std::fprintf(stderr, "orvelle-content: some files could not be written\n");
  return ok ? 0 : 1;
}
