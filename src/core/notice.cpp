#include "core/notice.h"

#include <cstdio>
#include <cstring>

#include "core/assets.h"
#include "platform/platform.h"

namespace {

// Once per run: the first failure names its file; later ones (the same folder, most
// likely, at the next record) only reach standard error, so play is not covered over
// and over.
bool Armed = false;
bool Drawn = false;
int FramesLeft = 0;
char Line1[256];
char Line2[256];

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

void ReportWriteFailure(const char* path, int err) {
  const char* name = path ? path : "(unnamed file)";
  std::fprintf(stderr, "orvelle: could not write %s: %s\n", name, std::strerror(err));
  if (Armed) return;
  Armed = true;
  FramesLeft = kWriteNoticeFrames;
  std::snprintf(Line1, sizeof Line1, "保存できませんでした: %s (%s)", BaseName(name), std::strerror(err));
  std::snprintf(Line2, sizeof Line2, "%s", name);
}

void StepWriteNotice() {
  if (FramesLeft <= 0) return;
  --FramesLeft;
  Drawn = true;
}

void DrawWriteNotice() {
  if (FramesLeft <= 0) return;
  // A dark band across the foot of the screen, over whatever is there, so that the
  // two lines read on any background.
  PfSetBlend(kPfBlendAlpha, 230);
  PfDrawBox(0, kPfScreenH - 40, kPfScreenW, kPfScreenH, PfColor(0, 0, 0), 1);
  PfSetBlend(kPfBlendAlpha, 255);
  PfDrawText(8, kPfScreenH - 36, PfColor(255, 220, 120), FontHandle[1], "%s", Line1);
  PfDrawText(8, kPfScreenH - 16, PfColor(255, 255, 255), FontHandle[2], "%s", Line2);
  PfSetBlend(kPfBlendOpaque, 0);
}

void ShowUnseenWriteNotice() {
  if (!Armed || Drawn) return;
  Drawn = true;
  char text[600];
  std::snprintf(text, sizeof text, "%s\n%s", Line1, Line2);
  PfMessageBox(text, "Orvelle");
}

void ResetWriteNotice() {
  Armed = Drawn = false;
  FramesLeft = 0;
  Line1[0] = Line2[0] = 0;
}

const char* WriteNoticeText() { return Armed ? Line1 : ""; }
int WriteNoticeFramesLeft() { return FramesLeft; }
