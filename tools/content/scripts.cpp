// The stage scripts: one enemy row per line, 14 fields, written from the wave plans
// below. Easy, Normal and Hard share each stage's shape and differ in how many
// enemies a wave has, how close they follow one another, their hit points and what
// they fire.
#include <cstdio>
#include <string>
#include <vector>

#include "audio/ogg_writer.h"  // MakeParentDirs
#include "content.h"

namespace {

// The index d is 0 for Easy and 1 for Normal; any other value falls through to Hard. Script uses
// the same index for its name table, so it must stay within 0 to 2.
struct Per {  // one value per difficulty: Easy, Normal, Hard
  int e, n, h;
  int At(int d) const { return d == 0 ? e : (d == 1 ? n : h); }
};

// A wave: `count` enemies, the k-th entering `interval` frames after the one before,
// dx / dy percent further along.
struct Wave {
  // Copied into the script as a line of its own ahead of the wave's rows, so it must not contain a
  // line break.
  const char* comment;
  // Frame on which the wave's first enemy enters; enemy k follows k * interval frames later.
  int frame;
  Per count;
  // Has no effect when count is 1, as k is then only 0; the single-enemy waves simply carry 1.
  Per interval;
  // Pattern and kind are plain numbers here: they are written to the file unchanged and not
  // checked against any list.
  int pattern;
  int kind;
  // Start position in percent and the step per enemy. With 20, -3, 15, 0, the opening wave's
  // enemies enter at x = 20, 35, 50 and so on, all at y = -3. A larger count therefore also makes
  // the wave reach further: six enemies end at 95.
  double x, y, dx, dy;
  double speed;
  int fireAt, spread;
  // The shot number itself changes with difficulty, not just its strength, so the three values
  // need not rise in order.
  Per shot;
  int bulletColour;  // +k per enemy when cycle is set
  Per hp;
  int bulletKind;
  int wait;
  int colour;        // -1 random
  // Kept last and given a default, so the tables can leave it out; a field added after it or
  // before it shifts what the unnamed values in the rows mean.
  bool cycleColour = false;
};

// Stage 0: open field, fairies and spirits; everything builds to the boss at 1760.
const std::vector<Wave> kStage0 = {
    {"opening: a line of fairies drops in, fires once and rises away", 60, {4, 5, 6}, {16, 12, 10},
     0, 0, 20, -3, 15, 0, 2.6, 70, 10, {0, 9, 4}, 5, {6, 10, 14}, 1, 90, -1},
    {"a stream from the left curving down", 210, {5, 7, 9}, {14, 11, 9},
     13, 1, 0, 12, 0, 0, 3, 40, 8, {1, 2, 3}, 1, {4, 6, 9}, 0, 0, 2},
    {"the mirror stream from the right", 330, {5, 7, 9}, {14, 11, 9},
     14, 1, 100, 18, 0, 0, 3, 40, 8, {1, 10, 11}, 9, {4, 6, 9}, 0, 0, 8},
    {"corner crossers from the top right", 450, {3, 4, 5}, {20, 16, 12},
     5, 2, 90, -4, -6, 0, 0, 45, 10, {13, 38, 39}, 3, {8, 12, 16}, 4, 0, -1},
    {"corner crossers from the top left", 480, {3, 4, 5}, {20, 16, 12},
     6, 2, 10, -4, 6, 0, 0, 45, 10, {13, 38, 39}, 6, {8, 12, 16}, 4, 0, -1},
    {"loopers sweep across and turn a full circle", 580, {3, 4, 6}, {18, 14, 10},
     15, 3, 0, 8, 0, 4, 3.5, 30, 0, {20, 22, 24}, 10, {10, 14, 18}, 5, 0, 5},
    {"the second loop, other rotation", 640, {3, 4, 6}, {18, 14, 10},
     15, 3, 0, 20, 0, 4, 3.5, 30, 0, {21, 23, 25}, 11, {10, 14, 18}, 5, 0, 6},
    {"guards stop, fire a fan and drift off left", 740, {2, 3, 4}, {24, 18, 14},
     1, 4, 30, -3, 12, 0, 0, 80, 10, {14, 15, 18}, 2, {14, 20, 28}, 8, 60, -1},
    {"guards stop, fire a fan and drift off right", 760, {2, 3, 4}, {24, 18, 14},
     2, 4, 70, -3, -12, 0, 0, 80, 10, {14, 15, 19}, 7, {14, 20, 28}, 8, 60, -1},
    {"divers plunge and swing back up", 880, {3, 4, 6}, {16, 12, 8},
     3, 5, 65, -3, 6, 0, 0, 25, 5, {44, 48, 48}, 12, {8, 12, 16}, 10, 0, 3},
    {"divers from the other side", 900, {3, 4, 6}, {16, 12, 8},
     4, 5, 35, -3, -6, 0, 0, 25, 5, {44, 44, 48}, 4, {8, 12, 16}, 10, 0, 9},
    {"the great spirit: hovers and dashes while its rings bloom", 1000, {1, 1, 1}, {1, 1, 1},
     20, 20, 50, -5, 0, 0, 0, 60, 0, {26, 28, 30}, 1, {260, 380, 520}, 0, 240, 10},
    {"its twin rings turn the other way", 1000, {1, 1, 1}, {1, 1, 1},
     9, 30, 50, 6, 0, 0, 0, 120, 0, {27, 29, 31}, 2, {140, 220, 300}, 0, 260, 0},
    {"zigzag fairies scatter the lanes", 1260, {3, 5, 7}, {22, 14, 10},
     10, 6, 20, -3, 12, 0, 0, 50, 15, {35, 36, 37}, 7, {10, 14, 20}, 12, 120, -1},
    {"sprayers rain aimed bursts and slip away", 1380, {2, 3, 4}, {30, 22, 16},
     16, 7, 70, -3, -14, 0, 0, 60, 0, {5, 6, 12}, 5, {16, 24, 34}, 6, 120, 1},
    {"the sprayers' partners from the left", 1400, {2, 3, 4}, {30, 22, 16},
     17, 7, 30, -3, 14, 0, 0, 60, 0, {5, 5, 6}, 11, {16, 24, 34}, 6, 120, 7},
    {"last wall before the boss: heavy fans", 1520, {2, 3, 4}, {20, 16, 12},
     21, 21, 75, -5, -10, 0, 0, 90, 0, {41, 45, 49}, 0, {40, 60, 80}, 9, 70, 11},
    {"and from the left", 1540, {2, 3, 4}, {20, 16, 12},
     22, 21, 25, -5, 10, 0, 0, 90, 0, {42, 46, 50}, 8, {40, 60, 80}, 9, 70, 4},
};

// Stage 42: a night sky of stars and sigils; longer, denser, the boss at 2200.
const std::vector<Wave> kStage42 = {
    {"stars blink into place and wait", 40, {3, 4, 5}, {20, 16, 12},
     9, 8, 20, 10, 15, 0, 0, 40, 10, {0, 9, 9}, 12, {8, 12, 16}, 4, 150, -1},
    {"sentries drop in and stop", 200, {3, 4, 6}, {20, 14, 10},
     18, 9, 15, -3, 14, 0, 0, 50, 5, {43, 43, 47}, 3, {10, 14, 20}, 11, 110, 2, true},
    {"their partners, a beat later", 240, {3, 4, 6}, {20, 14, 10},
     19, 9, 85, -3, -14, 0, 0, 70, 5, {38, 47, 51}, 6, {10, 14, 20}, 11, 110, 9, true},
    {"sigils open on the left and slide away", 400, {2, 3, 4}, {24, 18, 12},
     7, 31, 25, 15, 10, 5, 0, 30, 0, {16, 16, 7}, 10, {30, 45, 60}, 3, 160, 5},
    {"sigils open on the right and slide away", 430, {2, 3, 4}, {24, 18, 12},
     8, 31, 75, 15, -10, 5, 0, 30, 0, {7, 7, 16}, 1, {30, 45, 60}, 3, 160, 6},
    {"a river of small stars from the top", 600, {5, 8, 11}, {12, 9, 7},
     11, 10, 30, -3, 4, 0, 2, 45, 10, {1, 4, 4}, 0, {5, 8, 11}, 1, 0, -1},
    {"and its mirror", 640, {5, 8, 11}, {12, 9, 7},
     12, 10, 70, -3, -4, 0, 2, 45, 10, {2, 10, 11}, 12, {5, 8, 11}, 1, 0, -1},
    {"wardens hold the middle, firing returning rings", 820, {1, 2, 2}, {40, 30, 30},
     0, 22, 50, -3, 20, 0, 2.8, 60, 0, {32, 33, 34}, 9, {120, 180, 240}, 0, 200, 11},
    {"darting sparks", 1040, {3, 5, 7}, {20, 14, 10},
     10, 11, 50, -3, 8, 0, 0, 45, 10, {3, 17, 17}, 4, {10, 15, 20}, 12, 100, -1},
    {"a crossing chain from the left", 1180, {4, 6, 8}, {16, 12, 9},
     13, 0, 0, 25, 0, 0, 3, 30, 5, {20, 22, 24}, 7, {6, 9, 12}, 2, 0, 3},
    {"and from the right", 1240, {4, 6, 8}, {16, 12, 9},
     14, 0, 100, 30, 0, 0, 3, 30, 5, {21, 23, 25}, 8, {6, 9, 12}, 2, 0, 8},
    {"the high sigil: slow wide spirals", 1380, {1, 1, 1}, {1, 1, 1},
     9, 32, 50, 12, 0, 0, 0, 50, 0, {28, 30, 8}, 5, {200, 300, 420}, 13, 220, 10},
    {"guards on the wings", 1400, {2, 3, 4}, {30, 20, 15},
     16, 2, 15, -3, 6, 0, 0, 70, 5, {35, 36, 12}, 2, {18, 26, 36}, 8, 140, 0},
    {"guards on the other wing", 1420, {2, 3, 4}, {30, 20, 15},
     17, 2, 85, -3, -6, 0, 0, 70, 5, {29, 31, 37}, 11, {18, 26, 36}, 8, 140, 1},
    {"loopers through the centre", 1640, {3, 4, 6}, {16, 12, 9},
     15, 3, 0, 10, 0, 3, 3.5, 20, 0, {14, 18, 19}, 6, {10, 15, 20}, 5, 0, -1},
    {"divers", 1780, {3, 4, 6}, {18, 12, 9},
     3, 5, 70, -3, 5, 0, 0, 25, 5, {13, 39, 39}, 9, {10, 14, 18}, 10, 0, -1},
    {"divers, mirrored", 1800, {3, 4, 6}, {18, 12, 9},
     4, 5, 30, -3, -5, 0, 0, 25, 5, {44, 48, 51}, 3, {10, 14, 18}, 10, 0, -1},
    {"the last guard: crosses, fans, goes", 1920, {2, 3, 4}, {24, 18, 12},
     5, 4, 95, -4, -8, 0, 0, 40, 5, {41, 42, 45}, 4, {20, 30, 40}, 7, 0, 7},
    {"the last guard from the left", 1940, {2, 3, 4}, {24, 18, 12},
     6, 4, 5, -4, 8, 0, 0, 40, 5, {42, 46, 49}, 10, {20, 30, 40}, 7, 0, 5},
    {"heralds of the boss", 2040, {2, 2, 3}, {30, 24, 20},
     21, 20, 70, -5, -20, 0, 0, 70, 0, {15, 26, 50}, 1, {50, 70, 90}, 6, 40, -1},
    {"heralds from the left", 2060, {2, 2, 3}, {30, 24, 20},
     22, 20, 30, -5, 20, 0, 0, 70, 0, {11, 27, 6}, 12, {50, 70, 90}, 6, 40, -1},
    {"a last sentry holds", 2080, {1, 1, 1}, {1, 1, 1},
     1, 21, 50, -3, 0, 0, 0, 50, 0, {43, 47, 51}, 0, {30, 40, 50}, 4, 60, 2},
    {"and its twin", 2100, {1, 1, 1}, {1, 1, 1},
     2, 21, 50, -3, 0, 0, 0, 50, 0, {48, 5, 6}, 6, {30, 40, 50}, 4, 60, 4},
};

// Uses %g because it drops trailing zeros: 20.0 becomes 20 and 3.5 stays 3.5, where std::to_string
// would write 20.000000. It keeps six significant digits, ample for the percentages and speeds in
// the tables.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Builds a whole script in memory: a title line, a line of column names, then for each wave its
// comment and one row per enemy. Rows stay grouped by wave, so the frame column can step back. On
// Easy, the stage 0 waves at 450 and 480 give 450, 470, 490 and then 480.
std::string Script(int stage, int difficulty, const std::vector<Wave>& waves) {
  static const char* kNames[3] = {"Easy", "Normal", "Hard"};
  std::string out = "Orvelle stage " + std::to_string(stage) + ", " + kNames[difficulty] + "\n";
  // These names must stay in the same order as the fields joined in the loop below; nothing ties
  // the two together.
  out += "frame,pattern,kind,x%,y%,speed,fireAt,spread,shot,bulletColour,hp,bulletKind,wait,colour\n";
  for (const Wave& w : waves) {
    out += std::string("// ") + w.comment + "\n";
    const int count = w.count.At(difficulty);
    for (int k = 0; k < count; ++k) {
      // With cycling on, neighbours get successive colours: a wave starting at 3 with six enemies
      // uses 3 to 8. The modulo wraps 13 back to 0, matching the 13 colours listed in kPalette.
      int bc = w.cycleColour ? (w.bulletColour + k) % 13 : w.bulletColour;
      // Stage 0's opening wave on Normal, at k = 1, gives 72,0,0,35,-3,2.6,70,10,9,5,10,1,90,-1:
      // frame 60 + 12, x = 20 + 15, and the middle value of each per-difficulty set.
      out += std::to_string(w.frame + k * w.interval.At(difficulty)) + "," + std::to_string(w.pattern) + "," +
             std::to_string(w.kind) + "," + Num(w.x + k * w.dx) + "," + Num(w.y + k * w.dy) + "," +
             Num(w.speed) + "," + std::to_string(w.fireAt) + "," + std::to_string(w.spread) + "," +
             std::to_string(w.shot.At(difficulty)) + "," + std::to_string(bc) + "," +
             std::to_string(w.hp.At(difficulty)) + "," + std::to_string(w.bulletKind) + "," +
             std::to_string(w.wait) + "," + std::to_string(w.colour) + "\n";
    }
  }
  return out;
}

// Replaces any file already at path. Returns false if the folders, the opening, the writing or the
// closing fails; a failed write can leave a partial file behind.
bool WriteText(const std::string& path, const std::string& text) {
  if (!audio::MakeParentDirs(path)) return false;
  // Binary mode keeps each line end a single byte on every platform, so the output does not depend
  // on where the tool runs.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered data may fail to reach the disk only at that point.
  return (std::fclose(f) == 0) && ok;
}

}  // namespace

// Writes six files, two stages in three difficulties, and reports whether all of them succeeded.
bool WriteScripts(const std::string& outDir) {
  // The order must match the difficulty index used by Per::At and the names in Script; swapping
  // two letters would put one difficulty's rows in another's file.
  static const char kLetter[3] = {'E', 'N', 'H'};
  bool ok = true;
  for (int d = 0; d < 3; ++d) {
    // The call stands before && ok, so a failure does not stop the remaining files from being
    // written. For d = 1 the path ends in storyN000.csv.
    ok = WriteText(outDir + "/dat/csv/story" + kLetter[d] + "000.csv", Script(0, d, kStage0)) && ok;
    ok = WriteText(outDir + "/dat/csv/story" + kLetter[d] + "042.csv", Script(42, d, kStage42)) && ok;
  }
  return ok;
}
