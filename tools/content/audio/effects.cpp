/*
 * Turns a sound-effect index into finished mono samples at kRate. RenderEffect picks a builder by
 * index; the builder allocates a silent buffer with Make, mixes oscillators, filtered noise and
 * decays into it, and hands it to Finish, which sets the peak and fades the end. Generators and
 * filters are locals with fixed seeds, so calls share no state and an index gives the same samples
 * each time. They carry state from one sample to the next, so samples must be computed in order.
 * EffectList is independent of rendering and only pairs indices with file paths.
 */
#include "audio/effects.h"

#include <algorithm>
#include <cmath>

#include "audio/dsp.h"
#include "core/sound.h"

namespace audio {

namespace {

using Buf = std::vector<double>;

Buf Make(double seconds) { return Buf(static_cast<size_t>(Samples(seconds)), 0.0); }
double T(size_t i) { return double(i) / kRate; }

// Exponential glide from a to b with time constant tau.
double Glide(double t, double a, double b, double tau) { return b + (a - b) * std::exp(-t / tau); }

// Scales to the given peak and fades the last few milliseconds to silence, so no
// effect ends on a click however it is cut.
Buf Finish(Buf b, double peak) {
  // A tiny floor instead of zero, so an all-silent buffer is not divided by zero below.
  double m = 1e-9;
  for (double v : b) m = std::max(m, std::fabs(v));
  // 4 ms is 176 samples at 44100 Hz; a buffer shorter than that is faded over its whole length.
  const size_t fade = std::min<size_t>(b.size(), static_cast<size_t>(Samples(0.004)));
  for (size_t i = 0; i < b.size(); ++i) {
    double g = peak / m;
    size_t left = b.size() - i;
    // With 176 samples left the factor is 175/176, and on the last sample, where left is 1, it is
    // exactly 0. left never reaches 0 inside the loop, so the unsigned subtraction cannot wrap.
    // The peak was measured before this fade, so a maximum lying inside it comes out below the
    // requested peak.
    if (left <= fade) g *= double(left - 1) / fade;
    b[i] *= g;
  }
  return b;
}

// ---------------------------------------------------------------- play sounds

Buf PlayerShot() {  // soft tick: quiet enough to run all through a play
  Buf b = Make(0.06);
  Osc o;
  Noise n(1);
  Svf lp;
  lp.Set(3800, 0.7);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    // Osc accumulates phase, so the pitch can change on every sample without a jump in the wave.
    // After 10 ms the glide has come down from 1900 to about 1236 Hz.
    double tone = o.Sine(Glide(t, 1900, 850, 0.01)) * Decay(t, 0.011);
    double nz = lp.Run(n.White()) * Decay(t, 0.005) * 0.5;
    b[i] = tone + nz;
  }
  return Finish(b, 0.45);
}

Buf Graze() {  // airy, bright brush: clearly above every hit sound
  Buf b = Make(0.075);
  Noise n(2);
  Svf hp;
  hp.Set(6500, 0.9);
  Osc ring;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.018);
    // Run returns the low-pass output; it is called here to update hp.high, which the next line
    // reads.
    hp.Run(n.White());
    b[i] = hp.high * env + ring.Sine(5600) * env * 0.25;
  }
  return Finish(b, 0.5);
}

Buf PlayerDamage() {  // low, distorted thud with a falling growl
  Buf b = Make(0.38);
  Osc a, s;
  Noise n(3);
  Svf lp;
  lp.Set(1800, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double body = a.Sine(Glide(t, 170, 55, 0.06)) * Decay(t, 0.13, 0.001);
    // The inner tanh flattens the square before the decay scales it, so the growl keeps its
    // distortion while it fades.
    double growl = std::tanh(3.0 * s.Square(Glide(t, 240, 70, 0.08))) * Decay(t, 0.09) * 0.35;
    double nz = lp.Run(n.White()) * Decay(t, 0.03) * 0.5;
    // Saturation acts on the sum, so the loud start is squashed and the quieter tail passes almost
    // unchanged.
    b[i] = std::tanh(1.5 * (body + growl + nz));
  }
  return Finish(b, 0.9);
}

Buf PlayerDeath() {  // long explosion with a falling tone under it
  Buf b = Make(1.7);
  Noise n(4);
  Svf lp;
  Osc sub, fall1, fall2;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    // Set computes a tangent, so the cutoff moves only every eighth sample, about 0.18 ms apart.
    // Sample 0 is included, which gives the filter its cutoff before the first Run.
    if ((i & 7) == 0) lp.Set(Glide(t, 5000, 160, 0.35), 0.9);
    double nz = lp.Run(n.White()) * Decay(t, 0.45, 0.001);
    double boom = sub.Sine(Glide(t, 90, 28, 0.25)) * Decay(t, 0.35, 0.002);
    // Start, end and time constant match in proportion (1320/880 = 165/110 = 1.5), so the two
    // tones stay a fifth apart all the way down.
    double fall = (fall1.Sine(Glide(t, 880, 110, 0.5)) + fall2.Sine(Glide(t, 1320, 165, 0.5)) * 0.6) *
                  Decay(t, 0.5, 0.01) * 0.25;
    b[i] = std::tanh(1.3 * (nz + boom * 0.9 + fall));
  }
  return Finish(b, 0.75);
}

// The pitch direction comes from f0 and f1 alone; down only chooses the slower fade, 0.45 of the
// length as time constant instead of 0.3.
Buf Sweep(double seconds, double f0, double f1, double tau, uint32_t seed, bool down) {
  Buf b = Make(seconds);
  Osc a, c;
  Noise n(seed);
  Svf lp, bp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double f = Glide(t, f0, f1, tau);
    if ((i & 7) == 0) {
      // Both filters track the pitch, so the timbre moves with the sweep: at f = 1300 the low-pass
      // sits at 3900 Hz and the band-pass at 2600 Hz.
      lp.Set(f * 3.0, 3.0);
      bp.Set(f * 2.0, 1.5);
    }
    double v = lp.Run(a.Saw(f) * 0.6 + c.Saw(f * 1.5) * 0.3);
    bp.Run(n.White());
    double env = std::min(1.0, t / 0.02) * (down ? std::exp(-t / (seconds * 0.45)) : std::exp(-t / (seconds * 0.3)));
    b[i] = (v * 0.7 + bp.band * 0.6) * env;
  }
  return Finish(b, 0.8);
}

Buf Kika() {  // shimmering major chord that swells and rings
  Buf b = Make(1.3);
  const double notes[4] = {81, 85, 88, 93};
  Osc o[4], trem;
  Noise n(6);
  Svf hp;
  hp.Set(5000, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double tr = 0.75 + 0.25 * trem.Sine(Glide(t, 6, 14, 0.5));
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      // Notes enter 35 ms apart, the last at 105 ms. An oscillator does not advance before its
      // note begins, so each one starts from phase 0.
      double on = t - k * 0.035;
      if (on > 0) v += o[k].Sine(MidiHz(notes[k])) * Decay(on, 0.55, 0.004);
    }
    hp.Run(n.White());
    double air = hp.high * std::min(1.0, t / 0.3) * std::exp(-t / 0.4) * 0.3;
    b[i] = v * tr * 0.35 + air;
  }
  return Finish(b, 0.85);
}

Buf Recovery() {  // two quick rising chime notes
  Buf b = Make(0.08);
  Osc a, c;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double f = t < 0.025 ? MidiHz(88) : MidiHz(95);
    // Time restarts at the second note, so Decay strikes again while the oscillators carry their
    // phase across the change of pitch.
    double on = t < 0.025 ? t : t - 0.025;
    b[i] = (a.Sine(f) + c.Sine(f * 2) * 0.2) * Decay(on, t < 0.025 ? 0.012 : 0.014, 0.001);
  }
  return Finish(b, 0.42);
}

Buf Counter() {  // small downward "pew"
  Buf b = Make(0.11);
  Osc a;
  Svf lp;
  lp.Set(3000, 1.0);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    b[i] = lp.Run(a.Square(Glide(t, 2100, 520, 0.03))) * Decay(t, 0.035, 0.001);
  }
  return Finish(b, 0.5);
}

Buf EnemyHit() {  // short metallic tick, mid range
  Buf b = Make(0.045);
  Osc car, mod;
  Noise n(10);
  Svf bp;
  bp.Set(2400, 2.0);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    // Phase modulation: the depth starts at 2.5 radians and dies with a 10 ms constant, so the
    // metallic edge goes first and a plain 700 Hz tone is left.
    double m = mod.Sine(700 * 1.41) * 2.5 * std::exp(-t / 0.01);
    // Osc has no modulation input, so the phase is read before advancing, as its own waveforms do,
    // and the sine is taken below.
    double p = car.phase;
    car.Advance(700);
    bp.Run(n.White());
    b[i] = std::sin(kTwoPi * p + m) * Decay(t, 0.009, 0.0005) + bp.band * Decay(t, 0.004) * 0.8;
  }
  return Finish(b, 0.5);
}

Buf EnemyDeath() {  // small explosion pop
  Buf b = Make(0.42);
  Noise n(11);
  Svf lp;
  Osc s;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    if ((i & 7) == 0) lp.Set(Glide(t, 3500, 250, 0.08), 0.8);
    b[i] = lp.Run(n.White()) * Decay(t, 0.11, 0.001) + s.Sine(Glide(t, 210, 50, 0.05)) * Decay(t, 0.07, 0.001) * 0.8;
  }
  return Finish(b, 0.8);
}

// Glass: many inharmonic partials, each starting within the first few milliseconds.
Buf Shatter(double seconds, double lo, double hi, double boom, uint32_t seed) {
  Buf b = Make(seconds);
  Noise n(seed);
  struct Part {
    double f, start, tau, amp;
    Osc o;
  };
  std::vector<Part> parts(28);
  // These draws come from the same generator as the noise in the loop below, so changing their
  // order or number changes the whole sound.
  for (Part& p : parts) {
    // Spreads partials evenly in pitch rather than in hertz: a draw of 0.5 between 2000 and 9000
    // gives about 4243 Hz.
    p.f = lo * std::pow(hi / lo, n.Unit());
    p.start = n.Unit() * 0.07;
    p.tau = 0.08 + n.Unit() * 0.3;
    p.amp = 0.4 + n.Unit() * 0.6;
  }
  Svf hp;
  hp.Set(3500, 0.7);
  Osc sub;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double v = 0;
    for (Part& p : parts) {
      double on = t - p.start;
      if (on > 0) v += p.o.Sine(p.f) * Decay(on, p.tau, 0.0005) * p.amp;
    }
    hp.Run(n.White());
    v = v * 0.12 + hp.high * Decay(t, 0.06, 0.0005) * 0.6;
    // A boom of 0 leaves out the low tone; 55 gives one falling from 110 towards 55 Hz.
    if (boom > 0) v += sub.Sine(Glide(t, boom * 2, boom, 0.1)) * Decay(t, 0.3, 0.002) * 0.7;
    b[i] = v;
  }
  return Finish(b, 0.9);
}

Buf Select() {
  Buf b = Make(0.05);
  Osc a, c;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    b[i] = (a.Sine(1320) + c.Sine(2640) * 0.25) * Decay(t, 0.014, 0.001);
  }
  return Finish(b, 0.5);
}

Buf TwoTone(double f1, double f2, double each, double tau, double peak) {
  // Room for both notes plus a tail: 0.06 and 0.05 give 0.32 s, so the second note has 0.26 s,
  // over five time constants, to die away.
  Buf b = Make(each * 2 + tau * 4);
  Osc a, c;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    bool second = t >= each;
    double f = second ? f2 : f1;
    double on = second ? t - each : t;
    // The first note fades by the gap, not by tau, and is down to about 0.14 when the second takes
    // over the same oscillators.
    double env = Decay(on, second ? tau : each * 0.5, 0.002);
    b[i] = (a.Sine(f) + c.Sine(f * 3) * 0.12) * env;
  }
  return Finish(b, peak);
}

Buf Danmaku() {  // rising charge into a bright struck chord
  Buf b = Make(1.6);
  Noise n(16);
  Svf bp;
  Osc saw1, saw2, hit[3];
  const double chord[3] = {MidiHz(74), MidiHz(78), MidiHz(81)};
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double rise = std::min(t / 0.7, 1.0);
    // The centre rises by equal ratios, from 300 Hz through about 1122 Hz halfway to 4200 Hz at
    // 0.7 s, then holds.
    if ((i & 7) == 0) bp.Set(300 * std::pow(14.0, rise), 2.0);
    bp.Run(n.White());
    // Both branches weight the noise by 0.8 at 0.7 s, so it passes smoothly into its 50 ms fade
    // while the saws stop and the chord strikes.
    double charge = t < 0.7 ? (bp.band * 0.8 + (saw1.Saw(200 + 600 * rise) + saw2.Saw(301 + 900 * rise)) * 0.12) * rise
                            : bp.band * std::exp(-(t - 0.7) / 0.05) * 0.8;
    double ring = 0;
    if (t >= 0.7) {
      for (int k = 0; k < 3; ++k) ring += hit[k].Sine(chord[k]) * Decay(t - 0.7, 0.35, 0.002);
    }
    b[i] = charge + ring * 0.3;
  }
  return Finish(b, 0.85);
}

// f0 is the starting pitch of the low tone, which falls to 0.3 of it; bright is the noise cutoff
// at the start; tau scales the decays and glides together.
Buf Boom(double seconds, double f0, double tau, uint32_t seed, double crackle, double bright) {
  Buf b = Make(seconds);
  Noise n(seed);
  Svf lp;
  Osc s;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    if ((i & 7) == 0) lp.Set(Glide(t, bright, 180, tau * 0.6), 0.8);
    double v = lp.Run(n.White()) * Decay(t, tau, 0.001);
    v += s.Sine(Glide(t, f0, f0 * 0.3, tau * 0.5)) * Decay(t, tau * 0.8, 0.002) * 0.9;
    // Rare single-sample clicks of random sign: the chance starts at 0.0015 a sample, about 66 a
    // second, and thins out with time. The draws share the generator with the noise, so altering
    // this test also alters the hiss.
    if (crackle > 0 && n.Unit() < 0.0015 * std::exp(-t / (tau * 2))) v += (n.White() > 0 ? 1 : -1) * crackle;
    b[i] = std::tanh(1.2 * v);
  }
  return Finish(b, 0.85);
}

Buf SignCircle() {  // quick rising bell arpeggio with a sparkle
  Buf b = Make(0.9);
  const double notes[4] = {84, 88, 91, 96};
  Osc car[4], mod[4];
  Noise n(27);
  Svf hp;
  hp.Set(7000, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      double on = t - k * 0.06;
      if (on <= 0) continue;
      double f = MidiHz(notes[k]);
      // The modulator's depth fades faster (0.1 s) than the note (0.25 s), so each bell starts
      // bright and ends nearly pure.
      double m = mod[k].Sine(f * 3.5) * 1.5 * std::exp(-on / 0.1);
      double p = car[k].phase;
      car[k].Advance(f);
      v += std::sin(kTwoPi * p + m) * Decay(on, 0.25, 0.002);
    }
    hp.Run(n.White());
    b[i] = v * 0.3 + hp.high * Decay(t, 0.3, 0.05) * 0.15;
  }
  return Finish(b, 0.8);
}

Buf EnemyShot(int variant) {  // the four firing sounds: short and soft, never harsh
  Buf b = Make(variant == 3 ? 0.09 : (variant == 2 ? 0.07 : (variant == 0 ? 0.07 : 0.05)));
  Osc a;
  Noise n(30 + variant);
  Svf f;
  // One filter serves three variants: 0 reads its band output, 2 and 3 its low-pass; variant 1 is
  // a bare sine and never runs it.
  f.Set(variant == 0 ? 800 : 900, variant == 0 ? 1.5 : 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double v = 0;
    switch (variant) {
      case 0:
        f.Run(n.White());
        v = f.band * Decay(t, 0.012, 0.001) * 1.2 + a.Sine(Glide(t, 480, 240, 0.02)) * Decay(t, 0.016) * 0.7;
        break;
      case 1:
        v = a.Sine(Glide(t, 2400, 1150, 0.01)) * Decay(t, 0.008, 0.0005);
        break;
      case 2:
        v = f.Run(a.Square(880)) * Decay(t, 0.02, 0.001);
        break;
      default:
        f.Run(n.White());
        v = a.Sine(Glide(t, 300, 110, 0.025)) * Decay(t, 0.03, 0.001) + f.low * Decay(t, 0.01) * 0.6;
        break;
    }
    b[i] = v;
  }
  return Finish(b, 0.42);
}

// Laser warnings: a rising tone whose tremolo quickens, lasting the warning's frames.
Buf Warning(double seconds, uint32_t seed) {
  Buf b = Make(seconds);
  Osc a, c, trem;
  Noise n(seed);
  Svf bp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    double x = t / seconds;
    // x runs from 0 to just under 1 whatever the length, so every warning climbs from 420 to 1260
    // Hz, passing about 727 Hz halfway.
    double f = 420 * std::pow(3.0, x);
    if ((i & 7) == 0) bp.Set(f * 4, 3.0);
    bp.Run(n.White());
    double tr = 0.6 + 0.4 * trem.Sine(8 + 14 * x);
    double env = std::min(1.0, t / 0.03) * (0.5 + 0.5 * x);
    // The swell is loudest at the end, so a 50 ms ramp brings it down before the much shorter fade
    // in Finish.
    if (seconds - t < 0.05) env *= (seconds - t) / 0.05;
    b[i] = (a.Sine(f) * 0.6 + c.Triangle(f * 1.5) * 0.2 + bp.band * 0.25 * x) * tr * env;
  }
  return Finish(b, 0.8);
}

Buf Laser(double seconds, double f0, double whine, uint32_t seed) {
  Buf b = Make(seconds);
  Osc s1, s2, w;
  Noise n(seed);
  Svf lp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = T(i);
    if ((i & 7) == 0) lp.Set(Glide(t, 6000, 1200, seconds * 0.4), 1.2);
    // The slight detuning makes the saws beat: 110 against 111.32 Hz gives a slow 1.32 Hz throb in
    // the fundamental.
    double v = s1.Saw(f0) * 0.5 + s2.Saw(f0 * 1.012) * 0.5 + n.White() * 0.3;
    v = lp.Run(v);
    v += w.Sine(Glide(t, whine * 1.5, whine, 0.1)) * Decay(t, seconds * 0.3, 0.003) * 0.3;
    // A 6 ms attack, a quick drop towards 35 percent, and a slow fade over the whole length. It is
    // applied after the tanh, so fading does not lessen the distortion.
    double env = std::min(1.0, t / 0.006) * (0.35 + 0.65 * std::exp(-t / 0.12)) * std::exp(-t / (seconds * 0.6));
    b[i] = std::tanh(1.5 * v) * env;
  }
  return Finish(b, 0.85);
}

}  // namespace

// The game's own list of effect files, so the two programs cannot disagree on them.
const std::vector<EffectDef>& EffectList() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<EffectDef> list = [] {
    std::vector<EffectDef> l;
    for (const SeFileRecord& f : kSeFiles) l.push_back({f.index, f.path});
    return l;
  }();
  return list;
}

// An index without a case, such as 9 or 29, yields an empty vector, so callers must be ready for
// no samples. A new effect file needs a case here as well as its record in kSeFiles.
std::vector<double> RenderEffect(int index) {
  switch (index) {
    case 0: return PlayerShot();
    case 1: return Graze();
    case 2: return PlayerDamage();
    case 3: return PlayerDeath();
    case 4: return Sweep(0.9, 1300, 140, 0.25, 4, true);
    case 5: return Sweep(0.6, 180, 1500, 0.18, 5, false);
    case 6: return Kika();
    case 7: return Recovery();
    case 8: return Counter();
    case 10: return EnemyHit();
    case 11: return EnemyDeath();
    case 12: return Shatter(1.0, 2000, 9000, 0, 12);
    case 13: return Shatter(1.3, 900, 5000, 55, 13);
    case 14: return Select();
    case 15: return TwoTone(880, 1320, 0.06, 0.05, 0.6);
    case 16: return Danmaku();
    case 17: return Boom(0.55, 190, 0.12, 17, 0.3, 7000);
    case 18: return Boom(0.7, 140, 0.17, 18, 0.3, 4000);
    case 19: return Boom(0.9, 100, 0.22, 19, 0.3, 2200);
    case 26: return Boom(2.6, 70, 0.7, 26, 0.5, 4500);
    case 27: return SignCircle();
    case 28: return TwoTone(990, 660, 0.05, 0.04, 0.55);
    case 30: return EnemyShot(0);
    case 31: return EnemyShot(1);
    case 32: return EnemyShot(2);
    case 33: return EnemyShot(3);
    case 40: return Warning(1.0, 40);
    case 41: return Warning(1.5, 41);
    case 42: return Warning(2.0, 42);
    case 50: return Laser(0.9, 110, 1760, 50);
    case 51: return Laser(1.3, 55, 1320, 51);
    default: return {};
  }
}

}  // namespace audio
