// The five music tracks: they decode, run past their loop start, and going from the
// last sample back to the loop start neither clicks nor drops the beat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/sound.h"
#include "content/audio_decode.h"

namespace {

constexpr int kRate = 44100;
constexpr int kHop = 220;  // onset analysis step, 5 ms

const int kRecords[] = {0, 1, 35, 42, 65};
const int kLoopStarts[] = {1746360, 1384062, 1313343, 1937915, 1199520};

// What is heard when the track reaches its end and carries on at `loop`:
// `before` samples up to the end, then `after` samples from `loop`.
std::vector<float> Splice(const std::vector<float>& s, size_t loop, size_t before, size_t after) {
  std::vector<float> out(s.end() - static_cast<long>(before), s.end());
  out.insert(out.end(), s.begin() + static_cast<long>(loop), s.begin() + static_cast<long>(loop + after));
  return out;
}

// Positive change of the high-passed energy per 5 ms step: peaks at note onsets.
std::vector<double> Onsets(const std::vector<float>& s) {
  std::vector<double> e;
  for (size_t i = 1; i + kHop < s.size(); i += kHop) {
    double sum = 0;
    for (size_t k = i; k < i + kHop; ++k) sum += double(s[k] - s[k - 1]) * double(s[k] - s[k - 1]);
    e.push_back(std::log(1.0 + 1000.0 * sum));
  }
  std::vector<double> flux(e.size(), 0.0);
  for (size_t k = 1; k < e.size(); ++k) flux[k] = std::max(0.0, e[k] - e[k - 1]);
  return flux;
}

double AutoCorr(const std::vector<double>& f, double lag) {
  double sum = 0;
  const size_t l = static_cast<size_t>(lag);
  for (size_t k = 0; k + l < f.size(); ++k) sum += f[k] * f[k + l];
  return sum;
}

// The track's pulse in steps: the strongest repetition between 0.25 s and 1 s,
// refined over eight repetitions.
double Pulse(const std::vector<double>& f) {
  int best = 50;
  for (int lag = 50; lag <= 200; ++lag)
    if (AutoCorr(f, lag) > AutoCorr(f, best)) best = lag;
  int far = best * 8;
  for (int lag = best * 8 - 8; lag <= best * 8 + 8; ++lag)
    if (AutoCorr(f, lag) > AutoCorr(f, far)) far = lag;
  double a = AutoCorr(f, far - 1), b = AutoCorr(f, far), c = AutoCorr(f, far + 1);
  double den = a - 2 * b + c;
  double off = den != 0 ? 0.5 * (a - c) / den : 0.0;
  return (far + std::clamp(off, -0.5, 0.5)) / 8.0;
}

// Phase (in steps, 0..period) of the pulse grid that best fits the onsets between
// `from` and `to`, with grid points counted from `origin`.
double GridPhase(const std::vector<double>& f, double period, int origin, int from, int to) {
  double bestPhase = 0, bestScore = -1;
  for (double phase = 0; phase < period; phase += 0.25) {
    double score = 0;
    for (int k = -100; k <= 100; ++k) {
      int at = static_cast<int>(std::lround(origin + phase + k * period));
      if (at < from || at >= to) continue;
      for (int d = -1; d <= 1; ++d) {
        if (at + d >= 0 && at + d < static_cast<int>(f.size())) score += f[static_cast<size_t>(at + d)];
      }
    }
    if (score > bestScore) {
      bestScore = score;
      bestPhase = phase;
    }
  }
  return bestPhase;
}

double CircularDistance(double a, double b, double period) {
  double d = std::fmod(std::fabs(a - b), period);
  return std::min(d, period - d);
}

// How far the beat grid after the seam is from the one before it, in steps.
double BeatSlip(const std::vector<float>& s, size_t loop, double period) {
  const size_t side = 3 * kRate;
  std::vector<double> f = Onsets(Splice(s, loop, side, side));
  const int seam = static_cast<int>(side / kHop);
  double before = GridPhase(f, period, seam, 0, seam);
  double after = GridPhase(f, period, seam, seam, static_cast<int>(f.size()));
  return CircularDistance(before, after, period);
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    for (BgmRecord& b : Bgm) b = BgmRecord{};
    FillMusicRecords();
  }
};

TEST_F(Music, RecordsNameTheirTracksWithinTheirFieldSizes) {
  for (int i = 0; i < 5; ++i) {
    const BgmRecord& b = Bgm[kRecords[i]];
    EXPECT_EQ(b.loopStart, kLoopStarts[i]) << kRecords[i];
    EXPECT_EQ(std::string(b.path).rfind("dat/bgm/", 0), 0u) << b.path;
    // A note mark and a full-width space, in Shift-JIS, open every title.
    EXPECT_EQ(std::string(b.title).substr(0, 4), "\x81\xf4\x81\x40") << kRecords[i];
    EXPECT_GT(std::strlen(b.title), 4u);
    EXPECT_LE(std::strlen(b.title), 30u);
    EXPECT_GT(std::strlen(b.note), 0u);
    EXPECT_LE(std::strlen(b.note), 60u);
  }
  int filled = 0;
  for (const BgmRecord& b : Bgm) filled += b.path[0] != '\0';
  EXPECT_EQ(filled, 5);
}

TEST_F(Music, EveryTrackDecodesAndRunsPastItsLoopStart) {
  for (int record : kRecords) {
    const BgmRecord& b = Bgm[record];
    DecodedAudio a = DecodeOgg(GameFile(b.path));
    ASSERT_TRUE(a.ok) << b.path;
    EXPECT_EQ(a.channels, 2) << b.path;
    EXPECT_EQ(a.rate, kRate) << b.path;
    // At least ten seconds of loop, so the repeat is music and not a stutter.
    EXPECT_GT(a.mono.size(), static_cast<size_t>(b.loopStart) + 10 * kRate) << b.path;
    double peak = Peak(a.mono);
    EXPECT_GT(peak, 0.3) << b.path;
    EXPECT_LT(peak, 1.0) << b.path;
  }
}

// The step into sample `half` of a window is no bigger than the steps the music
// itself takes there, and nothing in the window jumps.
void ExpectNoClick(const std::vector<float>& w, size_t half, const std::string& what) {
  std::vector<double> steps;
  for (size_t i = 1; i < w.size(); ++i) steps.push_back(std::fabs(double(w[i]) - w[i - 1]));
  const double seam = steps[half - 1];
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[sorted.size() * 99 / 100];
  EXPECT_LE(seam, std::max(p99, 0.01)) << what;
  EXPECT_LT(sorted.back(), 0.25) << what;
}

// No click in the 400 ms around the loop seam (the end running on at the loop
// start), nor where the intro runs into the loop the first time.
TEST_F(Music, TheLoopSeamDoesNotClick) {
  for (int record : kRecords) {
    const BgmRecord& b = Bgm[record];
    DecodedAudio a = DecodeOgg(GameFile(b.path));
    ASSERT_TRUE(a.ok) << b.path;
    const size_t half = kRate / 5;
    std::vector<float> w = Splice(a.mono, static_cast<size_t>(b.loopStart), half, half);
    ExpectNoClick(w, half, std::string(b.path) + " at the loop seam");
    std::vector<float> first(a.mono.begin() + b.loopStart - static_cast<long>(half),
                             a.mono.begin() + b.loopStart + static_cast<long>(half));
    ExpectNoClick(first, half, std::string(b.path) + " after the intro");
    const double seam = std::fabs(double(w[half]) - w[half - 1]);
    // The same measure catches a loop start a few milliseconds off.
    std::vector<float> off = Splice(a.mono, static_cast<size_t>(b.loopStart) + 97, half, half);
    double offJump = std::fabs(double(off[half]) - off[half - 1]);
    double wave = 0;
    for (size_t i = 0; i < 200; ++i) wave = std::max(wave, std::fabs(double(a.mono[a.mono.size() - 1 - i])));
    EXPECT_TRUE(offJump > seam || wave < 0.05) << b.path;
  }
}

// On the beat: the pulse found before the seam carries on after it, while a loop
// start half a pulse late is caught.
TEST_F(Music, TheLoopSeamKeepsTheBeat) {
  for (int record : kRecords) {
    const BgmRecord& b = Bgm[record];
    DecodedAudio a = DecodeOgg(GameFile(b.path));
    ASSERT_TRUE(a.ok) << b.path;
    std::vector<float> body(a.mono.begin() + b.loopStart, a.mono.end());
    const double period = Pulse(Onsets(body));
    ASSERT_GT(period, 40.0) << b.path;
    EXPECT_LE(BeatSlip(a.mono, static_cast<size_t>(b.loopStart), period), 3.0) << b.path;
    const size_t late = static_cast<size_t>(b.loopStart + period * kHop / 2);
    EXPECT_GE(BeatSlip(a.mono, late, period), period / 4) << b.path;
  }
}

}  // namespace
