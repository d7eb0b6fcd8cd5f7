// Building blocks of every synthesised sound: oscillators, noise, envelopes and
// filters. All state is explicit and seeded, so a sound renders to the same samples
// on every run and on every thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/angles.h"

namespace audio {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * kPi;

inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A small xorshift generator: noise must not depend on the C library.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {
    if (s_ == 0) s_ = 1;
  }
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double White() { return (Next() >> 8) * (2.0 / 16777216.0) - 1.0; }  // -1..1
  double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }         // 0..1

 private:
  uint32_t s_;
};

// Band-limited step correction for saw and square waves; keeps high notes from
// aliasing into a harsh hiss.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Phase accumulator in cycles; the waveform functions read it.
struct Osc {
  double phase = 0.0;
  double Advance(double hz) {
    double dt = hz / kRate;
    phase += dt;
    phase -= std::floor(phase);
    return dt;
  }
  double Sine(double hz) {
    double p = phase;
    Advance(hz);
    return std::sin(kTwoPi * p);
  }
  double Saw(double hz) {
    double p = phase;
    double dt = Advance(hz);
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
  }
  double Square(double hz, double width = 0.5) {
    double p = phase;
    double dt = Advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    double q = p - width;
    if (q < 0) q += 1.0;
    v -= PolyBlep(q, dt);
    return v;
  }
  double Triangle(double hz) {
    double p = phase;
    Advance(hz);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
  }
};

// Attack, decay to sustain, release after the gate closes; linear attack, exponential
// decay and release (time constants in seconds).
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  // Level at time t for a note held for `gate` seconds.
  double At(double t, double gate) const {
    if (t < 0) return 0.0;
    if (t < gate) return Held(t);
    double l = Held(gate);
    return l * std::exp(-(t - gate) / std::max(release, 1e-4));
  }
  double Held(double t) const {
    if (t < attack) return t / std::max(attack, 1e-6);
    double d = t - attack;
    if (d > decay * 12.0) return sustain;  // the decay has settled
    return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4));
  }
  // How long after the gate the note is worth rendering.
  double Tail() const { return release * 5.0; }
};

// Exponential decay from 1 with time constant tau; a zero-click fade-in of `in` s.
inline double Decay(double t, double tau, double in = 0.0005) {
  if (t < 0) return 0.0;
  double a = t < in ? t / in : 1.0;
  return a * std::exp(-t / tau);
}

// State-variable filter (topology-preserving form): stable under fast cutoff sweeps.
class Svf {
 public:
  void Set(double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    g_ = std::tan(kPi * hz / kRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  }
  // Returns low-pass; band and high are kept for callers that want them.
  double Run(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * (ic1_ + g_ * v3);
    double v2 = ic2_ + g_ * v1;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    low = v2;
    band = v1;
    high = x - k_ * v1 - v2;
    return low;
  }
  double low = 0, band = 0, high = 0;

 private:
  double g_ = 0.1, k_ = 1.0, a1_ = 0.5, ic1_ = 0, ic2_ = 0;
};

struct OnePole {
  double a = 0.5, z = 0.0;
  void SetLow(double hz) { a = 1.0 - std::exp(-kTwoPi * hz / kRate); }
  double Low(double x) { return z += a * (x - z); }
  double High(double x) { return x - Low(x); }
};

// A stereo buffer of float frames, interleaved left/right.
struct Stereo {
  std::vector<float> s;
  int Frames() const { return static_cast<int>(s.size() / 2); }
  void Resize(int frames) { s.assign(static_cast<size_t>(frames) * 2, 0.0f); }
  void Add(int i, double l, double r) {
    if (i < 0 || i >= Frames()) return;
    s[2 * i] += static_cast<float>(l);
    s[2 * i + 1] += static_cast<float>(r);
  }
};

// Equal-power pan, -1 left .. +1 right.
inline void PanGains(double pan, double* l, double* r) {
  double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  *l = std::cos(a);
  *r = std::sin(a);
}

}  // namespace audio
