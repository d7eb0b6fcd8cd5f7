// Stage scripts: any bytes parse into the table without reading or writing past it.
// (What the rows then do in play is covered by the stage tests' wild-value play.)
#include <cstring>

#include "fuzz_common.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartPlatformOnce();
  const std::string& path = fuzz::WriteScratch(data, size, ".csv");
  std::memset(EnOrder, 0, sizeof EnOrder);
  int handle = PfOpenContent(path.c_str());
  if (handle == 0) return 0;
  int rows = ParseStageScript(handle);
  if (rows < 0 || rows > kEnOrderCount) std::abort();
  return 0;
}
