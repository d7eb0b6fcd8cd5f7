/*
 * Turns lists of notes into a stereo track whose body can loop. Melody and DrumLine turn text into
 * notes, and ParseChords with Voice supplies chord pitches. RenderTrack renders each note through
 * RenderNote into a reused scratch buffer, adds it to a dry and a reverb-send mix, runs the reverb
 * over the whole timeline, then keeps the intro and the second body pass and sets the level. The
 * noise seed of a note depends on its section and its position in the list, so a render repeats
 * exactly.
 */
#include "audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace audio {

namespace {

// Mono voice helper: writes v into both channels with a pan.
struct MonoOut {
  Stereo* out;
  double gl, gr;
  MonoOut(Stereo* o, double pan, double gain) : out(o) {
    PanGains(pan, &gl, &gr);
    gl *= gain;
    gr *= gain;
  }
  void Put(int i, double v) { out->Add(i, v * gl, v * gr); }
};

double Detune(double cents) { return std::pow(2.0, cents / 1200.0); }

void RenderVoice(const Note& n, double spb, uint32_t seed, Stereo* out);

// Drums have their own fixed lengths and ignore the note's. A case must call Resize before its
// loop: it sets the length and also clears what the previous note left in the shared buffer.
void RenderDrum(const Note& n, uint32_t seed, Stereo* out) {
  Noise noise(seed);
  MonoOut o(out, n.pan, n.vel);
  switch (n.inst) {
    case Inst::Kick: {
      int len = Samples(0.45);
      out->Resize(len);
      Osc osc;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // The pitch drops from 166 Hz towards 46 Hz and is near 90 Hz after 28 ms; that fall gives
        // the drum its punch.
        double f = 46.0 + 120.0 * std::exp(-t / 0.028);
        double v = osc.Sine(f) * Decay(t, 0.22, 0.001);
        v += noise.White() * Decay(t, 0.0018) * 0.25;
        o.Put(i, std::tanh(1.6 * v) * 0.9);
      }
      break;
    }
    case Inst::Snare: {
      int len = Samples(0.32);
      out->Resize(len);
      Osc osc;
      Svf hp, lp;
      hp.Set(1400, 0.7);
      lp.Set(6000, 0.7);
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double tone = osc.Sine(190.0 * (1.0 + 0.3 * std::exp(-t / 0.02))) * Decay(t, 0.055, 0.001) * 0.55;
        hp.Run(noise.White());
        double nz = lp.Run(hp.high) * Decay(t, 0.11, 0.0008) * 0.65;
        o.Put(i, tone + nz);
      }
      break;
    }
    case Inst::Clap: {
      int len = Samples(0.3);
      out->Resize(len);
      Svf bp;
      bp.Set(1300, 1.4);
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double env = 0;
        // Three short bursts at 0, 11 and 22 ms, then a longer tail from 33 ms. Decay returns 0
        // for negative times, so the terms can be summed before their start.
        for (int k = 0; k < 3; ++k) env += Decay(t - 0.011 * k, 0.006, 0.0005) * 0.6;
        env += Decay(t - 0.033, 0.09, 0.001);
        bp.Run(noise.White());
        o.Put(i, bp.band * env * 1.6);
      }
      break;
    }
    case Inst::HatClosed:
    case Inst::HatOpen:
    case Inst::Shaker: {
      double tau = n.inst == Inst::HatClosed ? 0.022 : (n.inst == Inst::HatOpen ? 0.16 : 0.035);
      double hpHz = n.inst == Inst::Shaker ? 5200 : 7200;
      int len = Samples(tau * 6 + 0.01);
      out->Resize(len);
      Svf hp, lp;
      hp.Set(hpHz, 0.8);
      lp.Set(12500, 0.7);
      Osc m1, m2;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double metal = (m1.Square(3127) + m2.Square(4193)) * 0.15;
        hp.Run(noise.White() * 0.8 + metal);
        double env = n.inst == Inst::Shaker ? std::min(1.0, t / 0.012) * std::exp(-t / tau) : Decay(t, tau, 0.0005);
        o.Put(i, lp.Run(hp.high) * env * 0.3);
      }
      break;
    }
    case Inst::Crash: {
      int len = Samples(2.4);
      out->Resize(len);
      Svf hp;
      hp.Set(4200, 0.7);
      Osc m[4];
      const double mf[4] = {2301, 3411, 4777, 5939};
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double metal = 0;
        for (int k = 0; k < 4; ++k) metal += m[k].Square(mf[k]) * 0.08;
        hp.Run(noise.White() + metal);
        o.Put(i, hp.high * Decay(t, 0.55, 0.001) * 0.2);
      }
      break;
    }
    case Inst::Tom: {
      int len = Samples(0.5);
      out->Resize(len);
      Osc osc;
      // DrumLine writes pitch 0, which selects 110 Hz; a positive pitch tunes the drum.
      double base = n.pitch > 0 ? MidiHz(n.pitch) : 110.0;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double v = osc.Sine(base * (1.0 + 0.6 * std::exp(-t / 0.04))) * Decay(t, 0.16, 0.001);
        v += noise.White() * Decay(t, 0.01) * 0.15;
        o.Put(i, v * 0.8);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// The result scales only the copy of a note that goes to the reverb; the dry signal is unaffected.
// Kick and both basses send nothing, which keeps the low end from blurring.
double ReverbSend(Inst inst) {
  switch (inst) {
    case Inst::Kick: case Inst::Bass: case Inst::SubBass: return 0.0;
    case Inst::HatClosed: case Inst::Shaker: return 0.05;
    case Inst::Snare: case Inst::Clap: case Inst::Tom: return 0.25;
    case Inst::Bell: case Inst::Pluck: case Inst::Choir: return 0.5;
    case Inst::Pad: case Inst::Strings: return 0.45;
    default: return 0.3;
  }
}

void RenderNote(const Note& n, double spb, uint32_t seed, Stereo* out) {
  RenderVoice(n, spb, seed, out);
  // Tails are cut where they are nearly silent; a short fade makes the cut inaudible.
  const int frames = out->Frames();
  // 265 frames at this rate. k counts back from the end, so the last frame gets gain 0 and the
  // earliest faded one 264/265; an empty buffer skips the loop.
  const int fade = std::min(frames, Samples(0.006));
  for (int k = 0; k < fade; ++k) {
    double g = double(k) / fade;
    size_t at = static_cast<size_t>(frames - 1 - k) * 2;
    out->s[at] *= static_cast<float>(g);
    out->s[at + 1] *= static_cast<float>(g);
  }
}

namespace {

void RenderVoice(const Note& n, double spb, uint32_t seed, Stereo* out) {
  // Depends on the order of Inst: values up to and including Shaker are handled as drums.
  if (n.inst <= Inst::Shaker) {
    RenderDrum(n, seed, out);
    return;
  }
  // spb is seconds per beat here, whereas RenderTrack uses the same name for samples per beat. The
  // 10 ms minimum gives a note of zero length something to sound.
  const double gate = std::max(0.01, n.len * spb);
  const double f = MidiHz(n.pitch);
  Noise noise(seed);
  switch (n.inst) {
    case Inst::Bass: {
      // Fields are attack, decay, sustain and release. Tail adds five release times, here 0.2 s,
      // after which under 1 percent of the level is left for RenderNote to fade.
      Adsr env{0.003, 0.25, 0.55, 0.04};
      int len = Samples(gate + env.Tail());
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      Osc a, b, s;
      Svf lp;
      const double f2 = f * Detune(6);
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // Harder notes open brighter: at vel 1 the cutoff starts at 2080 Hz and falls towards 180
        // Hz. Retuning every eighth sample saves work, and i = 0 qualifies, so the filter is set
        // before its first use.
        if ((i & 7) == 0) lp.Set(180 + 1900 * n.vel * std::exp(-t / 0.09), 1.3);
        double v = a.Saw(f) * 0.5 + b.Square(f2) * 0.3 + s.Sine(f * 0.5) * 0.5;
        o.Put(i, lp.Run(v) * env.At(t, gate) * 0.8);
      }
      break;
    }
    case Inst::SubBass: {
      Adsr env{0.008, 0.4, 0.7, 0.08};
      int len = Samples(gate + env.Tail());
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      Osc a, b;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double v = a.Sine(f) * 0.8 + b.Triangle(f * 2.0) * 0.15;
        o.Put(i, std::tanh(1.4 * v) * env.At(t, gate) * 0.8);
      }
      break;
    }
    case Inst::Lead: {
      Adsr env{0.012, 0.35, 0.75, 0.12};
      int len = Samples(gate + env.Tail());
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      Osc a, b, c, lfo;
      Svf lp;
      const double lo = Detune(-7), hi = Detune(7);
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // Vibrato stays off for 0.22 s and reaches its full quarter semitone by 0.52 s, so short
        // notes stay steady.
        double vib = std::min(1.0, std::max(0.0, (t - 0.22) / 0.3)) * 0.25 * lfo.Sine(5.6);
        double ff = f * (1.0 + vib * (0.6931471805599453 / 12.0));  // small bends: linear is exact enough
        if ((i & 7) == 0) lp.Set(1700 + 2600 * std::exp(-t / 0.25), 0.9);
        double v = a.Saw(ff * lo) * 0.4 + b.Saw(ff * hi) * 0.4 + c.Square(ff * 0.5) * 0.2;
        o.Put(i, lp.Run(v) * env.At(t, gate) * 0.55);
      }
      break;
    }
    case Inst::Bell: {
      int len = Samples(gate + 1.3);
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      Osc car, mod, car2;
      // Decays as running products: exp() per sample would dominate the render.
      double dIdx = 1, dHarm = 1, dEnv = 1, dRel = 1;
      // Each factor, multiplied in once per sample, brings its product to 1/e after its time
      // constant: kIdx after 0.35 * 44100 = 15435 samples.
      const double kIdx = std::exp(-1.0 / (0.35 * kRate)), kHarm = std::exp(-1.0 / (0.3 * kRate));
      const double kEnv = std::exp(-1.0 / (0.9 * kRate)), kRel = std::exp(-1.0 / (0.45 * kRate));
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double idx = 1.4 * dIdx + 0.2;  // a softer strike: fewer high sidebands
        double m = mod.Sine(f * 3.5) * idx;
        double p = car.phase;
        car.Advance(f);
        double v = std::sin(kTwoPi * p + m) * 0.7 + car2.Sine(f * 2.0) * 0.15 * dHarm;
        double env = dEnv * std::min(1.0, t / 0.002);
        // dRel is still 1 on the first sample past the gate, so the release joins without a step.
        // It multiplies the running decay of 0.9 s, and the two together act as a time constant of
        // 0.3 s.
        if (t > gate) {
          env *= dRel;
          dRel *= kRel;
        }
        dIdx *= kIdx;
        dHarm *= kHarm;
        dEnv *= kEnv;
        o.Put(i, v * env * 0.5);
      }
      break;
    }
    case Inst::EPiano: {
      Adsr env{0.002, 0.9, 0.25, 0.25};
      int len = Samples(gate + env.Tail());
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      Osc car, mod, trem;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // The modulator runs at the note's own frequency, so the overtones stay harmonic. Its
        // depth falls from 1.85 towards 0.25, and velocity scales it from 0.6 up to 1, making
        // harder notes brighter.
        double m = mod.Sine(f) * (1.6 * std::exp(-t / 0.4) + 0.25) * (0.6 + 0.4 * n.vel);
        double p = car.phase;
        car.Advance(f);
        double v = std::sin(kTwoPi * p + m);
        double tr = 1.0 + 0.12 * trem.Sine(4.8);
        o.Put(i, v * env.At(t, gate) * tr * 0.42);
      }
      break;
    }
    case Inst::Pluck: {
      // Plucked string: a noise burst circulating in a damped delay line.
      int len = Samples(gate + 1.2);
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      // The delay length sets the pitch: 440 Hz needs 100.23 samples, read as a blend of the
      // values 100 and 101 back. The two spare slots give size 102, so neither read falls on the
      // slot about to be written.
      double period = kRate / f;
      int size = static_cast<int>(period) + 2;
      std::vector<double> line(static_cast<size_t>(size), 0.0);
      OnePole shape;
      shape.SetLow(3000 + 3000 * n.vel);
      for (int i = 0; i < size; ++i) line[static_cast<size_t>(i)] = shape.Low(noise.White());
      double frac = period - std::floor(period);
      int ip = static_cast<int>(period);
      int w = 0;
      double last = 0;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        int r0 = (w - ip + size * 4) % size;
        int r1 = (r0 - 1 + size) % size;
        double y = line[static_cast<size_t>(r0)] * (1.0 - frac) + line[static_cast<size_t>(r1)] * frac;
        // Averaging neighbouring samples wears down the high partials fastest, and 0.998 makes the
        // whole string die out.
        double next = 0.5 * (y + last) * 0.998;
        last = y;
        line[static_cast<size_t>(w)] = next;
        w = (w + 1) % size;
        double env = t > gate ? std::exp(-(t - gate) / 0.15) : 1.0;
        env *= std::min(1.0, t / 0.001);
        o.Put(i, y * env * 0.7);
      }
      break;
    }
    case Inst::Pad:
    case Inst::Strings:
    case Inst::Choir: {
      bool strings = n.inst == Inst::Strings;
      bool choir = n.inst == Inst::Choir;
      Adsr env = strings ? Adsr{0.18, 1.0, 0.85, 0.35} : Adsr{0.5, 1.5, 0.8, 0.8};
      int len = Samples(gate + env.Tail());
      out->Resize(len);
      Osc osc[6];
      Osc lfo;  // only its phase: where the slow filter sweep starts
      lfo.phase = noise.Unit();
      for (int k = 0; k < 6; ++k) osc[k].phase = noise.Unit();
      // Even entries go to the left channel and odd ones to the right, so the two sides carry
      // different detunings and sound wide.
      const double cents[6] = {-11, 4, 9, -5, 13, -2};
      double ratio[6];
      for (int k = 0; k < 6; ++k) ratio[k] = Detune(cents[k] * (choir ? 0.6 : 1.0));
      Svf lpL, lpR;
      double gl, gr;
      PanGains(n.pan, &gl, &gr);
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        double vib = strings ? 0.12 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.5) : 0.0;
        double ff = f * (1.0 + vib * (0.6931471805599453 / 12.0));
        if ((i & 15) == 0) {
          // Choir and strings use a fixed cutoff; the pad swings between 800 and 1800 Hz, once in
          // about 6.7 s.
          double cut = choir ? 900 : (strings ? 2600 : 1300 + 500 * std::sin(kTwoPi * (0.15 * t + lfo.phase)));
          lpL.Set(cut, choir ? 2.5 : 0.8);
          lpR.Set(cut * 1.05, choir ? 2.5 : 0.8);
        }
        double l = 0, r = 0;
        for (int k = 0; k < 6; ++k) {
          double v = choir ? osc[k].Triangle(ff * ratio[k]) : osc[k].Saw(ff * ratio[k]);
          if (k % 2 == 0) l += v; else r += v;
        }
        double e = env.At(t, gate) * n.vel * 0.16;
        // 1.41 undoes the 0.707 that PanGains gives a centred note.
        out->Add(i, lpL.Run(l) * e * gl * 1.41, lpR.Run(r) * e * gr * 1.41);
      }
      break;
    }
    case Inst::Arp: {
      int len = Samples(gate + 0.25);
      out->Resize(len);
      MonoOut o(out, n.pan, n.vel);
      Osc a;
      Svf lp;
      for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        if ((i & 7) == 0) lp.Set(500 + 3800 * std::exp(-t / 0.07), 1.6);
        double env = Decay(t, 0.16, 0.001);
        if (t > gate) env *= std::exp(-(t - gate) / 0.03);
        o.Put(i, lp.Run(a.Square(f, 0.3)) * env * 0.35);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// ------------------------------------------------------------------ rendering

namespace {

// Schroeder-style stereo reverb: parallel combs into series allpasses.
class Reverb {
 public:
  Reverb() {
    // Unequal lengths keep the echoes from piling up at one period; 1557 samples are about 35 ms.
    // The right channel's lines are 23 samples longer, so equal input gives different tails on the
    // two sides.
    const int cl[4] = {1557, 1617, 1491, 1422};
    const int al[2] = {556, 441};
    for (int c = 0; c < 2; ++c) {
      for (int k = 0; k < 4; ++k) comb_[c][k].assign(static_cast<size_t>(cl[k]) + static_cast<size_t>(c) * 23, 0.0);
      for (int k = 0; k < 2; ++k) all_[c][k].assign(static_cast<size_t>(al[k]) + static_cast<size_t>(c) * 23, 0.0);
    }
  }
  void Run(double inL, double inR, double* outL, double* outR) {
    double in[2] = {inL, inR};
    double res[2];
    for (int c = 0; c < 2; ++c) {
      double acc = 0;
      for (int k = 0; k < 4; ++k) {
        std::vector<double>& d = comb_[c][k];
        size_t& p = cp_[c][k];
        // Reading the slot before overwriting it makes the delay exactly d.size() samples. The
        // damping filter passes the lowest frequencies unchanged and weakens the rest, so the loop
        // gain is at most 0.80 and the tail dies out.
        double y = d[p];
        damp_[c][k] = y * 0.72 + damp_[c][k] * 0.28;
        d[p] = in[c] + damp_[c][k] * 0.80;
        p = (p + 1) % d.size();
        acc += y;
      }
      for (int k = 0; k < 2; ++k) {
        std::vector<double>& d = all_[c][k];
        size_t& p = ap_[c][k];
        double b = d[p];
        // The store has to come first: both lines need acc as it entered this stage.
        d[p] = acc + b * 0.5;
        acc = b - acc * 0.5;
        p = (p + 1) % d.size();
      }
      res[c] = acc * 0.25;
    }
    *outL = res[0];
    *outR = res[1];
  }

 private:
  std::vector<double> comb_[2][4], all_[2][2];
  size_t cp_[2][4] = {}, ap_[2][2] = {};
  double damp_[2][4] = {};
};

// Body note 2 gets 100003 + 15838 + 17 = 115858. Inserting a note shifts the seeds of those behind
// it.
uint32_t NoteSeed(int section, size_t index) {
  return static_cast<uint32_t>(section * 100003 + static_cast<int>(index) * 7919 + 17);
}

}  // namespace

int Track::BodyFrames() const {
  // Rounded once for the whole body, so beats that are not whole samples leave no accumulated
  // error. For example, 8 bars of 4 beats at 22050 samples a beat are 705600 frames.
  return static_cast<int>(std::lround(bodyBars * beatsPerBar * SamplesPerBeat()));
}

std::vector<float> RenderTrack(const Track& t) {
  const double spb = t.SamplesPerBeat();
  const double secPerBeat = spb / kRate;
  const int ls = t.loopStart;
  const int body = t.BodyFrames();
  // The timeline is the intro up to ls, then the body twice. The first pass exists to fill the
  // start of the second with the tails and reverb of a body that has just ended, which is what the
  // loop point must sound like.
  const int total = ls + 2 * body;
  Stereo dry, send;
  dry.Resize(total);
  send.Resize(total);
  Stereo note;

  // Intro notes stop by the loop start, so nothing of the intro is still sounding
  // where the second body pass begins.
  const double leadInFrom = double(t.introBars - t.leadInBars) * t.beatsPerBar;
  for (size_t i = 0; i < t.intro.size(); ++i) {
    const Note& n = t.intro[i];
    if (n.beat >= leadInFrom) continue;  // the lead-in below takes these bars
    int start = static_cast<int>(std::lround(n.beat * spb));
    RenderNote(n, secPerBeat, NoteSeed(0, i), &note);
    double rs = ReverbSend(n.inst);
    // The fade is tied to the loop start and not to the note: it begins 529 frames before ls and
    // is down to 1/529 on the last intro frame.
    const int fade = Samples(0.012);
    for (int k = 0; k < note.Frames(); ++k) {
      int at = start + k;
      if (at >= ls) break;
      double g = at > ls - fade ? double(ls - at) / fade : 1.0;
      double l = note.s[2 * static_cast<size_t>(k)] * g, r = note.s[2 * static_cast<size_t>(k) + 1] * g;
      dry.Add(at, l, r);
      send.Add(at, l * rs, r * rs);
    }
  }
  // Both body passes, and the lead-in (the body's last bars placed just before the
  // loop start, as if a pass ended there), get the very same samples of each note.
  const double leadInBody = double(t.bodyBars - t.leadInBars) * t.beatsPerBar;
  for (size_t i = 0; i < t.body.size(); ++i) {
    const Note& n = t.body[i];
    RenderNote(n, secPerBeat, NoteSeed(1, i), &note);
    double rs = ReverbSend(n.inst);
    // Pass -1 is the lead-in, for notes in the last leadInBars bars. With 16 bars of 4 beats and 2
    // lead-in bars, beat 60 is past the limit of 56 and also sounds 4 beats before ls. Add drops
    // frames outside the timeline, so no bounds test is needed.
    for (int pass = n.beat >= leadInBody ? -1 : 0; pass < 2; ++pass) {
      int start = ls + pass * body + static_cast<int>(std::lround(n.beat * spb));
      for (int k = 0; k < note.Frames(); ++k) {
        double l = note.s[2 * static_cast<size_t>(k)], r = note.s[2 * static_cast<size_t>(k) + 1];
        dry.Add(start + k, l, r);
        send.Add(start + k, l * rs, r * rs);
      }
    }
  }

  Reverb rev;
  std::vector<float> mix(static_cast<size_t>(total) * 2);
  // The reverb must run through the first body pass too; its delay lines then hold the body's tail
  // when the kept pass begins.
  for (int i = 0; i < total; ++i) {
    double wl, wr;
    rev.Run(send.s[2 * static_cast<size_t>(i)], send.s[2 * static_cast<size_t>(i) + 1], &wl, &wr);
    mix[2 * static_cast<size_t>(i)] = static_cast<float>(dry.s[2 * static_cast<size_t>(i)] + wl * t.reverbMix * 4.0);
    mix[2 * static_cast<size_t>(i) + 1] = static_cast<float>(dry.s[2 * static_cast<size_t>(i) + 1] + wr * t.reverbMix * 4.0);
  }

  // The file: the intro, then the second body pass.
  std::vector<float> file(static_cast<size_t>(ls + body) * 2);
  for (int i = 0; i < ls; ++i) {
    file[2 * static_cast<size_t>(i)] = mix[2 * static_cast<size_t>(i)];
    file[2 * static_cast<size_t>(i) + 1] = mix[2 * static_cast<size_t>(i) + 1];
  }
  for (int i = 0; i < body; ++i) {
    // With ls = 1000 and body = 5000, file frame 1000 comes from mix frame 6000.
    size_t src = static_cast<size_t>(ls + body + i) * 2, dst = static_cast<size_t>(ls + i) * 2;
    file[dst] = mix[src];
    file[dst + 1] = mix[src + 1];
  }
  // The floor keeps a silent track from dividing by zero. Only the kept samples count, not the
  // discarded pass.
  float peak = 1e-6f;
  for (float v : file) peak = std::max(peak, std::fabs(v));
  // A gentle saturation after normalising lets the drums peak without making the
  // rest quiet; it is memoryless, so it cannot break the seam.
  const double drive = 1.4;
  const double norm = 1.0 / std::tanh(drive);
  // The peak maps to 0.89; a sample at half the peak comes out near 0.61, where plain scaling
  // would give 0.445.
  for (float& v : file) v = static_cast<float>(0.89 * norm * std::tanh(drive * v / peak));
  return file;
}

// ------------------------------------------------------------------ note data

double Pitch(const std::string& name) {
  // -1 stands for a rest or an unreadable name; Melody adds no note for it but still moves on in
  // time.
  if (name.empty() || name[0] == 'r') return -1;
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (c < 'a' || c > 'g') return -1;
  // Octaves change at c: a4 is 5 * 12 + 9 = 69, and bb3 is 4 * 12 + 11 - 1 = 58.
  int pc = base[c - 'a'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    pc += name[i] == '#' ? 1 : -1;
    ++i;
  }
  int octave = i < name.size() ? std::atoi(name.c_str() + i) : 4;
  return (octave + 1) * 12 + pc;
}

// Tokens are split by white space: an optional leading !, a name and an optional :steps. With step
// 0.5, c5:2 sounds for 0.92 beats and moves on by 1, leaving a gap before the next note. The
// return value is the beat after the last token, so calls can be chained.
double Melody(std::vector<Note>* out, double beat, double step, Inst inst, double vel, double pan,
              const std::string& text) {
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    size_t colon = tok.find(':');
    std::string name = tok.substr(0, colon);
    double steps = colon == std::string::npos ? 1.0 : std::atof(tok.c_str() + colon + 1);
    double v = vel;
    if (!name.empty() && name[0] == '!') {  // accent
      v = std::min(1.0, vel * 1.2);
      name = name.substr(1);
    }
    double p = Pitch(name);
    if (p >= 0) out->push_back(Note{beat, steps * step * 0.92, p, v, inst, pan});
    beat += steps * step;
  }
  return beat;
}

Chord ParseChord(const std::string& name) {
  Chord c;
  if (name.empty()) return c;
  size_t i = 1;
  std::string root = name.substr(0, 1);
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++];
  // Octave 0 gives 12 plus the pitch class, so the remainder stays in 0..11 even for cb, which
  // comes to 11. The name has to start with a letter from a to g.
  c.root = static_cast<int>(Pitch(root + "0")) % 12;
  std::string q = name.substr(i);
  // Suffixes are matched whole; no suffix, or one not listed here, gives a major triad. 14 is the
  // ninth, two semitones above the octave.
  if (q == "m") c.tones = {0, 3, 7};
  else if (q == "7") c.tones = {0, 4, 7, 10};
  else if (q == "m7") c.tones = {0, 3, 7, 10};
  else if (q == "maj7") c.tones = {0, 4, 7, 11};
  else if (q == "sus4") c.tones = {0, 5, 7};
  else if (q == "add9") c.tones = {0, 4, 7, 14};
  else if (q == "madd9") c.tones = {0, 3, 7, 14};
  else if (q == "dim") c.tones = {0, 3, 6};
  else c.tones = {0, 4, 7};
  return c;
}

std::vector<Chord> ParseChords(const std::string& text) {
  std::istringstream in(text);
  std::string tok;
  std::vector<Chord> out;
  while (in >> tok) out.push_back(ParseChord(tok));
  return out;
}

// For C major around 60 with count 3, the nearest tones are 60, 64 and 55, returned as 55, 60, 64.
// count must be at least 1, as the limit is compared after adding a pitch.
std::vector<double> Voice(const Chord& c, double centre, int count) {
  // Every chord tone in every octave, then the `count` nearest to the centre.
  std::vector<double> cand;
  for (int oct = 0; oct < 10; ++oct) {
    for (int iv : c.tones) cand.push_back(oct * 12 + c.root + iv);
  }
  std::sort(cand.begin(), cand.end(), [centre](double a, double b) {
    double da = std::fabs(a - centre), db = std::fabs(b - centre);
    return da != db ? da < db : a < b;
  });
  std::vector<double> v;
  for (double p : cand) {
    if (std::find(v.begin(), v.end(), p) != v.end()) continue;
    v.push_back(p);
    if (static_cast<int>(v.size()) == count) break;
  }
  std::sort(v.begin(), v.end());
  return v;
}

// The text spans one bar whatever its length and repeats in each bar: 16 characters over 4 beats
// are steps of 0.25 beat, so character 4 in bar 2, both counted from 0, falls on beat 9. x is a
// full hit, o one at 55 percent, and other characters are rests.
void DrumLine(std::vector<Note>* out, int bar0, int bars, int beatsPerBar, Inst inst, double vel,
              double pan, const std::string& steps) {
  const int n = static_cast<int>(steps.size());
  if (n == 0) return;
  const double stepBeats = static_cast<double>(beatsPerBar) / n;
  for (int b = 0; b < bars; ++b) {
    for (int s = 0; s < n; ++s) {
      char c = steps[static_cast<size_t>(s)];
      if (c != 'x' && c != 'o') continue;
      out->push_back(Note{(bar0 + b) * beatsPerBar + s * stepBeats, stepBeats, 0,
                          c == 'x' ? vel : vel * 0.55, inst, pan});
    }
  }
}

}  // namespace audio
