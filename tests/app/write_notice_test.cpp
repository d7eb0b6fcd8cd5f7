// A file the game cannot write is shown to the player in the window, once per run,
// besides the line on standard error for every failure.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/notice.h"
#include "harness.h"

namespace {

constexpr int kP = 25;
using WriteNotice = ScratchDir;

// Mean brightness of the screen's bottom 40 rows, where the notice sits.
double FootBrightness(const std::vector<uint8_t>& rgba) {
  double sum = 0;
  int n = 0;
  for (int y = kPfScreenH - 40; y < kPfScreenH; ++y)
    for (int x = 0; x < kPfScreenW; ++x, ++n) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * kPfScreenW + x) * 4];
      sum += p[0] + p[1] + p[2];
    }
  return sum / n / 3;
}

// Pixels of the bottom 40 rows that differ between two screens.
int FootDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int d = 0;
  for (size_t i = static_cast<size_t>(kPfScreenH - 40) * kPfScreenW * 4; i < a.size() && i < b.size(); i += 4)
    d += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return d;
}

TEST_F(WriteNotice, AScreenshotThatCannotBeSavedIsShownOnceInTheWindow) {
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
  // A file where the screenshot folder belongs: the folder cannot be made.
  WriteFile("ss", "not a folder");
  std::vector<uint8_t> before, during;
  int armedFrames = -1, leftAfterSecond = -1;
  testing::internal::CaptureStderr();
  RunFrames(
      kWriteNoticeFrames + 140,
      [&](int frame, Keys& keys, uint32_t&) {
        // The title has faded in by frame 120.
        keys.k[kP] = frame == 120 || frame == 300;
        if (frame == 121) armedFrames = WriteNoticeFramesLeft();
        if (frame == 301) leftAfterSecond = WriteNoticeFramesLeft();
      },
      {}, true, [&](int frame) {
        if (frame == 119) PfHeadlessReadScreen(&before);
        if (frame == 126) PfHeadlessReadScreen(&during);
      });
  const std::string err = testing::internal::GetCapturedStderr();

  // Both failures reach standard error, naming the folder and the cause.
  const std::string line = "orvelle: could not write ss: ";
  const size_t first = err.find(line);
  ASSERT_NE(first, std::string::npos) << err;
  EXPECT_NE(err.find(line, first + 1), std::string::npos) << "the second failure is told on stderr too";

  // The first one is shown in the window: a dark band with two lines at the foot.
  EXPECT_GE(armedFrames, kWriteNoticeFrames - 2);
  EXPECT_NE(std::string(WriteNoticeText()).find("ss"), std::string::npos);
  ASSERT_EQ(during.size(), before.size());
  EXPECT_GT(FootDiffering(before, during), 2000) << "nothing was drawn at the foot of the screen";
  EXPECT_LT(FootBrightness(during), FootBrightness(before)) << "the band does not darken the foot";
  // The second failure does not show it again, and it goes when its time is up.
  EXPECT_LT(leftAfterSecond, kWriteNoticeFrames - 150);
  EXPECT_EQ(WriteNoticeFramesLeft(), 0);
}

TEST(WriteNoticeAtTheEnd, AFailureNeverDrawnIsToldInAMessageBox) {
  PfUseHeadless({});
  ResetWriteNotice();
  ShowUnseenWriteNotice();
  EXPECT_EQ(PfHeadlessLastMessageBox(), "") << "no failure, no box";
  testing::internal::CaptureStderr();
  ReportWriteFailure("/home/player/.local/share/orvelle/save.dat", ENOSPC);
  testing::internal::GetCapturedStderr();
  ShowUnseenWriteNotice();
  const std::string box = PfHeadlessLastMessageBox();
  EXPECT_NE(box.find("save.dat"), std::string::npos) << box;
  EXPECT_NE(box.find(std::strerror(ENOSPC)), std::string::npos) << box;
}

}  // namespace
