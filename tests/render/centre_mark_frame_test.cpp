// The hit point's mark in a play frame: with slow movement held it shows as a white
// core in a dark rim on the player, where before it vanished into the white hood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/harness.h"
#include "content/images_png.h"

namespace {

using CentreMarkFrame = ScratchDir;

double Luma(const PngPicture& p, int x, int y) {
  const uint8_t* q = p.At(x, y);
  return 0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2];
}

// Mean luma of the frame's pixels between r1 and r2 from the player's centre.
double Band(const PngPicture& p, double cx, double cy, double r1, double r2) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(cy) - 8; y <= static_cast<int>(cy) + 8; ++y)
    for (int x = static_cast<int>(cx) - 8; x <= static_cast<int>(cx) + 8; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= r1 && d <= r2) {
        sum += Luma(p, x, y);
        ++n;
      }
    }
  return sum / n;
}

TEST_F(CentreMarkFrame, ShowsOnThePlayerWhileSlowMovementIsHeld) {
  // Stage 0 from its start: the player stands at (320, 364) over the lit water, the
  // play's white-in still adding to every pixel; slow movement from frame 130.
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "dat");
  WriteFile("in.txt", "130 key down LSHIFT\n");
  const std::string command = "SDL_AUDIODRIVER=dummy " + std::string(ORVELLE_SIM) +
                              " --dir . --play 0:0 --frames 200 --input in.txt --report report.json"
                              " --shot 199:held.png";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string report = ReadFile("report.json");
  ASSERT_EQ(ReportField(report, "Ch.x"), 320);
  ASSERT_EQ(ReportField(report, "Ch.y"), 364);
  ASSERT_EQ(ReportField(report, "Ch.focusRamp"), 24);
  PngPicture held;
  ASSERT_TRUE(ReadPng("held.png", &held));
  const double core = Band(held, 320, 364, 0, 1.6), rim = Band(held, 320, 364, 2.2, 2.8);
  EXPECT_GE(core, 240);
  EXPECT_LE(rim, core - 60) << "the core stands in a dark rim";
  // Then the red ring (on the blue gem, through the white-in: a pink one).
  int red = 0;
  for (int y = 358; y <= 370; ++y)
    for (int x = 314; x <= 326; ++x) {
      const double d = std::hypot(x + 0.5 - 320, y + 0.5 - 364);
      const uint8_t* q = held.At(x, y);
      if (d >= 3.0 && d <= 3.6 && q[0] >= q[1] + 50) ++red;
    }
  EXPECT_GE(red, 12);
}

}  // namespace
