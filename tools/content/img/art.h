// The drawing functions of the game's pictures, one per file of dat/img, and the
// list that ties each to its path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "img/raster.h"

// The 13 bullet colours; cell c of every coloured sheet is colour c.
constexpr int kColours = 13;
Rgb PaletteColour(int c);
const char* PaletteName(int c);

struct ImageJob {
  std::string path;  // relative to OUTDIR, e.g. "dat/img/char.png"
  int cellW, cellH, cols, rows;  // the cut the game applies; 1 x 1 for a whole image
  bool opaque;       // written without transparency
  std::function<Canvas()> draw;
};

// Every picture of the game, in a fixed order.
std::vector<ImageJob> AllImageJobs();

// The parts of the list, by theme.
void AddBulletJobs(std::vector<ImageJob>& jobs);      // bullets.cpp
void AddActorJobs(std::vector<ImageJob>& jobs);       // actors.cpp
void AddEffectJobs(std::vector<ImageJob>& jobs);      // effects.cpp
void AddBackgroundJobs(std::vector<ImageJob>& jobs);  // backgrounds.cpp
void AddTextJobs(std::vector<ImageJob>& jobs);        // text_sheets.cpp
void AddBoardJobs(std::vector<ImageJob>& jobs);       // board.cpp
void AddPauseJobs(std::vector<ImageJob>& jobs);       // pause_labels.cpp

// A glowing sprite from a signed-distance shape: white-hot core, a rim of colour c
// and a soft halo. Distances are in pixels, negative inside.
struct GlowStyle {
  double rim = 2.0;      // width of the coloured rim inside the edge
  double core = 0.85;    // brightness of the core toward white (0..1)
  double glow = 3.0;     // halo falloff in pixels
  double glowAlpha = 0.55;
};
Px GlowPixel(double d, Rgb colour, const GlowStyle& style);
