// The sound effects: every one decodes, starts at once, ends in silence, and has the
// length and character its use asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/sound.h"
#include "content/audio_decode.h"

namespace {

constexpr double kRate = 44100.0;

struct EffectCase {
  int index;
  const char* file;
  double minSeconds, maxSeconds;
};

// The frequent ones (shots, grazes, hits, pick-ups, menu ticks) stay short enough
// that three voices cover twenty requests a second; the laser warnings last the 60,
// 90 and 120 frames of their warning.
const EffectCase kEffects[] = {
    {0, "dat/se/00_chshot.ogg", 0.02, 0.1},          {1, "dat/se/01_graze.ogg", 0.02, 0.1},
    {2, "dat/se/02_chdamage.ogg", 0.15, 0.6},        {3, "dat/se/03_chdeath.ogg", 0.8, 2.5},
    {4, "dat/se/04_shinkuu.ogg", 0.4, 1.5},          {5, "dat/se/05_shinkuuend.ogg", 0.3, 1.2},
    {6, "dat/se/06_kika.ogg", 0.5, 2.0},             {7, "dat/se/07_recovery.ogg", 0.03, 0.12},
    {8, "dat/se/08_kika_counterattack.ogg", 0.03, 0.15},
    {10, "dat/se/10_enhit.ogg", 0.02, 0.1},          {11, "dat/se/11_endeath.ogg", 0.2, 0.7},
    {12, "dat/se/12_barrierbreak.ogg", 0.5, 2.0},    {13, "dat/se/13_barrierbreak.ogg", 0.5, 2.0},
    {14, "dat/se/14_select.ogg", 0.02, 0.1},         {15, "dat/se/15_decide.ogg", 0.08, 0.4},
    {16, "dat/se/16_danmaku.ogg", 0.8, 2.5},         {17, "dat/se/17_bossrelieve1.ogg", 0.3, 1.2},
    {18, "dat/se/18_bossrelieve2.ogg", 0.3, 1.2},    {19, "dat/se/19_bossrelieve3.ogg", 0.3, 1.2},
    {26, "dat/se/26_bossrelieve4.ogg", 1.5, 4.0},    {27, "dat/se/27_signcircle1.ogg", 0.4, 1.5},
    {28, "dat/se/28_cancel.ogg", 0.06, 0.3},         {30, "dat/se/30_shot.ogg", 0.02, 0.1},
    {31, "dat/se/31_shot.ogg", 0.02, 0.1},           {32, "dat/se/32_shot.ogg", 0.02, 0.1},
    {33, "dat/se/33_shot.ogg", 0.02, 0.1},           {40, "dat/se/40_prelazer60f.ogg", 0.95, 1.05},
    {41, "dat/se/41_prelazer90f.ogg", 1.45, 1.55},   {42, "dat/se/42_prelazer120f.ogg", 1.95, 2.05},
    {50, "dat/se/50_lazer1.ogg", 0.4, 1.5},          {51, "dat/se/51_lazer2.ogg", 0.6, 2.0},
};

// Plain measures of a sound's character.
struct Character {
  double seconds;
  double brightness;  // mean |step| / mean |sample|: rises with the pitch and the hiss
  double attack;      // seconds until half the peak is reached
};

Character Measure(const std::vector<float>& s) {
  Character c{s.size() / kRate, 0, 0};
  double sumAbs = 0, sumStep = 0, peak = Peak(s);
  size_t half = 0;
  while (half < s.size() && std::fabs(s[half]) < peak / 2) ++half;
  for (size_t i = 1; i < s.size(); ++i) {
    sumAbs += std::fabs(s[i]);
    sumStep += std::fabs(double(s[i]) - s[i - 1]);
  }
  c.brightness = sumAbs > 0 ? sumStep / sumAbs : 0;
  c.attack = half / kRate;
  return c;
}

TEST(Effects, EveryEffectDecodesStartsAtOnceAndEndsInSilence) {
  for (const EffectCase& e : kEffects) {
    DecodedAudio a = DecodeOgg(GameFile(e.file));
    ASSERT_TRUE(a.ok) << e.file;
    EXPECT_EQ(a.rate, 44100) << e.file;
    const double seconds = a.mono.size() / kRate;
    EXPECT_GE(seconds, e.minSeconds) << e.file;
    EXPECT_LE(seconds, e.maxSeconds) << e.file;
    const double peak = Peak(a.mono);
    EXPECT_GT(peak, 0.2) << e.file;
    EXPECT_LT(peak, 1.0) << e.file;
    EXPECT_LT(Measure(a.mono).attack, 0.75 * seconds) << e.file;
    // Punchy ones reach half their peak within 10 ms.
    if (e.maxSeconds <= 0.12) {
      EXPECT_LT(Measure(a.mono).attack, 0.01) << e.file;
    }
    EXPECT_LT(Peak(a.mono, a.mono.size() - 44), 0.02) << e.file;
  }
}

// Repeated twenty times a second, a frequent sound must have died away before the
// next one: almost all of its energy lies in its first 50 ms, and it stays quieter
// than the big events.
TEST(Effects, FrequentSoundsDoNotPileUpWhenRepeated) {
  for (int index : {0, 1, 7, 8, 10, 30, 31, 32, 33}) {
    const EffectCase* e = std::find_if(std::begin(kEffects), std::end(kEffects),
                                       [&](const EffectCase& c) { return c.index == index; });
    ASSERT_NE(e, std::end(kEffects));
    DecodedAudio a = DecodeOgg(GameFile(e->file));
    ASSERT_TRUE(a.ok) << e->file;
    double all = 0, early = 0;
    for (size_t i = 0; i < a.mono.size(); ++i) {
      double p = double(a.mono[i]) * a.mono[i];
      all += p;
      if (i < 2205) early += p;
    }
    EXPECT_GT(early / all, 0.9) << e->file;
    EXPECT_LT(Peak(a.mono), 0.6) << e->file;
  }
}

// Sounds the player must tell apart by ear differ clearly in length or colour.
TEST(Effects, SoundsThatMeanDifferentThingsSoundDifferent) {
  const int groups[][4] = {{1, 10, 2, 3}, {0, 30, 31, 33}, {14, 15, 28, -1}, {40, 41, 42, -1},
                           {12, 13, -1, -1}, {17, 18, 19, 26}, {4, 5, 50, 51}};
  for (const auto& g : groups) {
    std::vector<Character> cs;
    std::vector<int> ids;
    for (int index : g) {
      if (index < 0) continue;
      const EffectCase* e = std::find_if(std::begin(kEffects), std::end(kEffects),
                                         [&](const EffectCase& c) { return c.index == index; });
      ASSERT_NE(e, std::end(kEffects));
      DecodedAudio a = DecodeOgg(GameFile(e->file));
      ASSERT_TRUE(a.ok) << e->file;
      cs.push_back(Measure(a.mono));
      ids.push_back(index);
    }
    for (size_t i = 0; i < cs.size(); ++i) {
      for (size_t j = i + 1; j < cs.size(); ++j) {
        double len = std::max(cs[i].seconds, cs[j].seconds) / std::min(cs[i].seconds, cs[j].seconds);
        double col = std::max(cs[i].brightness, cs[j].brightness) / std::min(cs[i].brightness, cs[j].brightness);
        EXPECT_TRUE(len >= 1.15 || col >= 1.25) << ids[i] << " vs " << ids[j] << ": length x" << len
                                                << ", colour x" << col;
      }
    }
  }
}

// The game's effect table and the files agree: every listed index has its file.
TEST(Effects, EveryIndexWithAVolumeFactorHasItsFile) {
  for (int i = 0; i < 100; ++i) {
    bool listed = std::any_of(std::begin(kEffects), std::end(kEffects), [&](const EffectCase& c) { return c.index == i; });
    bool duplicate = i >= 20 && i <= 25;
    EXPECT_EQ(SeFactor(i) > 0, listed || duplicate) << i;
  }
}

}  // namespace
