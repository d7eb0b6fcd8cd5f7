// orvelle: the game. Its only arguments are the display options of one run; it reads
// no environment of its own.
#include <cstdio>
#include <string>
#include <vector>

#include "app/display_settings.h"
#include "app/main_loop.h"
#include "platform/headless.h"

int main(int argc, char** argv) {
  PfUseDevice();
  LoadDisplaySettings();
  std::vector<std::string> messages;
  ParseDisplayArguments(argc, argv, &CurrentDisplaySettings(), &messages);
  for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
  return RunGame();
}
