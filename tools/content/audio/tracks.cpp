/*
 * Composes five background tracks as lists of notes; no sound is made here. Each track function
 * sets the timing of a Track, then writes its intro and its body through two Section objects, each
 * pointing at one of the track's note vectors. The Section methods turn chord names, step patterns
 * and melody text into notes whose beats count from the start of their own section. Parts are
 * appended independently and line up only because their chord strings, bar ranges and melody
 * lengths agree. AllTracks collects the finished tracks.
 */
#include "audio/tracks.h"

#include <string>

namespace audio {

namespace {

// Writes the parts of one section (intro or body) bar by bar.
struct Section {
  // Not owned: points at the intro or body vector of a Track, which must outlive the Section. It
  // points at the vector itself, not its elements, so growth during push_back does no harm.
  std::vector<Note>* v;
  // Beats per bar. Must equal the track's beatsPerBar, which sets the tempo through
  // SamplesPerBeat; otherwise bars written here drift from the bars the track counts.
  int bpb;

  // One chord per bar, held for the bar.
  void Pads(const std::string& chords, int bar0, Inst inst, double centre, int count, double vel,
            double pan = 0.0) {
    // The number of chords sets how many bars are written, so a string one chord short leaves the
    // last bar without this part.
    std::vector<Chord> cs = ParseChords(chords);
    for (size_t b = 0; b < cs.size(); ++b) {
      std::vector<double> ps = Voice(cs[b], centre, count);
      for (size_t k = 0; k < ps.size(); ++k) {
        // Spreads the voices 0.6 wide around pan, low to high in the order Voice returns them:
        // four voices at pan 0 sit at -0.3, -0.1, 0.1 and 0.3. A single voice stays at pan, which
        // also avoids dividing by zero.
        double p = ps.size() > 1 ? pan + (double(k) / (ps.size() - 1) - 0.5) * 0.6 : pan;
        // The gate stops just short of the bar (3.88 of 4 beats), so a chord is let go before the
        // next one starts.
        v->push_back(Note{double((bar0 + int(b)) * bpb), bpb * 0.97, ps[k], vel, inst, p});
      }
    }
  }

  // Bass pattern, one character per step: 'r' root, 'o' root an octave up, 'f' fifth,
  // 't' third, '-' holds the previous note, '.' rest.
  void Bass(const std::string& chords, int bar0, Inst inst, double octaveRoot, double vel,
            const std::string& pattern) {
    std::vector<Chord> cs = ParseChords(chords);
    const int n = static_cast<int>(pattern.size());
    // The whole pattern always spans one bar, so its length picks the note value: in 4/4, 8
    // characters are half-beat steps and 16 are quarter-beat steps.
    const double step = double(bpb) / n;
    for (size_t b = 0; b < cs.size(); ++b) {
      double root = octaveRoot + cs[b].root;
      // Folds the upper pitch classes down an octave, keeping roots between 5 below and 6 above
      // octaveRoot. With octaveRoot 36, Ab (pitch class 8) would give 44 and becomes 32.
      if (cs[b].root > 6) root -= 12;
      // The second interval of the chord serves as its third; a chord with fewer than two falls
      // back to 4 semitones, a major third.
      int third = cs[b].tones.size() > 1 ? cs[b].tones[1] : 4;
      for (int s = 0; s < n; ++s) {
        char c = pattern[static_cast<size_t>(s)];
        double p = c == 'r' ? root : c == 'o' ? root + 12 : c == 'f' ? root + 7 : c == 't' ? root + third : -1;
        // Rests, holds and unknown characters all map to -1 and start no note.
        if (p < 0) continue;
        // Counts the '-' steps that lengthen this note; the outer loop then passes over them as
        // silent. In "r---f-o-" with half-beat steps, 'r' holds 4 steps and sounds 4 * 0.5 * 0.9 =
        // 1.8 beats. A hold ends with the pattern, so no note is tied across the bar line.
        int hold = 1;
        while (s + hold < n && pattern[static_cast<size_t>(s + hold)] == '-') ++hold;
        v->push_back(Note{(bar0 + int(b)) * bpb + s * step, hold * step * 0.9, p,
                          s == 0 ? vel : vel * 0.85, inst, 0.0});
      }
    }
  }

  // Arpeggio over each bar's chord: digits index the voiced chord tones (low to high).
  void Arp(const std::string& chords, int bar0, Inst inst, double centre, double vel, double pan,
           const std::string& pattern, double gate = 0.8) {
    std::vector<Chord> cs = ParseChords(chords);
    const int n = static_cast<int>(pattern.size());
    const double step = double(bpb) / n;
    for (size_t b = 0; b < cs.size(); ++b) {
      std::vector<double> ps = Voice(cs[b], centre, 5);
      for (int s = 0; s < n; ++s) {
        char c = pattern[static_cast<size_t>(s)];
        // Only digits 0 to 4 play, matching the five pitches asked of Voice above; anything else
        // is a rest.
        if (c < '0' || c > '4') continue;
        // The modulo wraps the digit if Voice gives fewer than five pitches; it needs at least
        // one.
        double p = ps[static_cast<size_t>(c - '0') % ps.size()];
        // The accent falls on every fourth step of the pattern, not on every beat: a six-step
        // waltz bar accents steps 0 and 4. A gate above 1 lets a note ring past its own step.
        v->push_back(Note{(bar0 + int(b)) * bpb + s * step, step * gate, p,
                          s % 4 == 0 ? vel : vel * 0.8, inst, pan});
      }
    }
  }

  void Drums(int bar0, int bars, Inst inst, double vel, const std::string& steps, double pan = 0.0) {
    // DrumLine takes pan before the steps, while Drums takes it last so that it can default to the
    // centre.
    DrumLine(v, bar0, bars, bpb, inst, vel, pan, steps);
  }

  // A snare run over the last beat of a bar, into the next phrase.
  void Fill(int bar, double vel) {
    // Four quarter-beat hits that grow from 0.6 to 0.99 of vel. Fill(11, 0.6) in 4/4 starts at
    // beat 47 and ends with a hit at 47.75, just before bar 12.
    for (int k = 0; k < 4; ++k) {
      v->push_back(Note{bar * bpb + (bpb - 1) + k * 0.25, 0.25, 0, vel * (0.6 + 0.13 * k), Inst::Snare, 0.0});
    }
  }

  // One drum hit on the first beat of the bar; pitch 0 selects the default tuning.
  void Hit(int bar, Inst inst, double vel) { v->push_back(Note{double(bar * bpb), 1.0, 0, vel, inst, 0.0}); }

  // The text is not checked against bar lines: its lengths must add up to bpb / step per bar, or
  // all later notes shift. At step 0.5 that is 8 in 4/4 and 6 in 3/4; double spaces in the texts
  // below mark the bars.
  double Mel(int bar0, double step, Inst inst, double vel, double pan, const std::string& text) {
    return Melody(v, bar0 * bpb, step, inst, vel, pan, text);
  }
};

}  // namespace

// Title: a slow-burning theme, music box and pads opening onto a full band.
Track TitleTrack() {
  Track t;
  t.file = "dat/bgm/orvelle_title.ogg";
  // This also fixes the tempo: 1746360 frames over 20 bars of 4 beats is 21829.5 frames per beat.
  // Changing introBars alone would change the speed of the whole track.
  t.loopStart = 1746360;
  t.beatsPerBar = 4;
  t.introBars = 20;
  t.bodyBars = 16;
  t.reverbMix = 0.3;
  const std::string introChords = "Dm Bb F C Dm Bb F C Gm Dm Bb A Dm Bb F C Gm Bb C A";
  const std::string bodyChords = "Bb C Am Dm Gm A Dm Dm Bb C F A Gm Bb C A";
  Section in{&t.intro, 4};
  in.Pads(introChords, 0, Inst::Pad, 62, 4, 0.8);
  // The first twelve chords of introChords, repeated by hand; the bass below starts at bar 4 and
  // so begins with the fifth. Any chord change has to be made in each of these strings.
  in.Arp("Dm Bb F C Dm Bb F C Gm Dm Bb A", 0, Inst::Bell, 74, 0.45, 0.3, "01230123");
  in.Bass("Dm Bb F C Gm Dm Bb A Dm Bb F C Gm Bb C A", 4, Inst::SubBass, 38, 0.8, "r---f-o-");
  in.Drums(4, 8, Inst::Kick, 0.7, "x.......x.......");
  in.Drums(4, 8, Inst::HatClosed, 0.35, "..x...x...x...x.");
  in.Drums(12, 8, Inst::Kick, 0.85, "x.....x.x.......");
  in.Drums(12, 8, Inst::Snare, 0.6, "....x.......x...");
  in.Drums(12, 8, Inst::HatClosed, 0.4, "x.o.x.o.x.o.x.o.");
  in.Hit(12, Inst::Crash, 0.6);
  in.Fill(11, 0.6);
  in.Fill(19, 0.75);
  in.Mel(4, 0.5, Inst::Bell, 0.7, -0.1,
         "a4:2 d5:2 f5:3 e5:1  d5:4 f5:2 g5:2  a5:3 g5:1 f5:2 e5:2  e5:4 c5:2 r:2 "
         "d5:2 g5:2 bb5:3 a5:1  a5:4 f5:2 d5:2  f5:3 d5:1 bb4:4  c#5:4 e5:4");
  // Takes over from the bell arpeggio at bar 12, where the drums also thicken, and covers the last
  // eight chords.
  in.Arp("Dm Bb F C Gm Bb C A", 12, Inst::Pluck, 62, 0.45, -0.35, "0.1.2.1.");
  // Opens with the same four bars the bell played from bar 4, now on the lead; the closing "r:2"
  // of that phrase keeps the second half on its bar line.
  in.Mel(12, 0.5, Inst::Lead, 0.75, 0.05,
         "a4:2 d5:2 f5:3 e5:1  d5:4 f5:2 g5:2  a5:3 g5:1 f5:2 e5:2  e5:4 c5:2 r:2 "
         "bb5:2 a5:2 g5:2 d5:2  f5:4 d5:2 f5:2  g5:3 e5:1 c5:2 e5:2  e5:2 a5:2 c#6:4");

  Section bd{&t.body, 4};
  bd.Pads(bodyChords, 0, Inst::Pad, 62, 4, 0.75);
  bd.Pads(bodyChords, 0, Inst::Strings, 69, 3, 0.45);
  bd.Bass(bodyChords, 0, Inst::Bass, 38, 0.8, "r.r.r.o.r.r.f.o.");
  bd.Drums(0, 16, Inst::Kick, 0.9, "x.....x.x.......");
  bd.Drums(0, 16, Inst::Snare, 0.65, "....x.......x...");
  bd.Drums(0, 16, Inst::HatClosed, 0.45, "x.o.x.o.x.o.x.o.");
  bd.Drums(0, 16, Inst::HatOpen, 0.25, "..............x.");
  bd.Hit(0, Inst::Crash, 0.7);
  bd.Hit(8, Inst::Crash, 0.6);
  bd.Fill(7, 0.6);
  // Same strength as the intro's fill in bar 19: both bars lead into the loop start, and both are
  // on an A chord.
  bd.Fill(15, 0.75);
  bd.Arp(bodyChords, 0, Inst::Bell, 74, 0.3, 0.4, "0.2.1.3.");
  bd.Mel(0, 0.5, Inst::Lead, 0.8, 0.0,
         "d6:3 c6:1 bb5:2 a5:2  g5:3 a5:1 bb5:2 c6:2  c6:4 a5:2 e5:2  f5:4 a5:2 d6:2 "
         "d6:3 bb5:1 g5:2 bb5:2  a5:3 g5:1 e5:2 c#5:2  d5:4 f5:2 a5:2  d6:6 r:2 "
         "bb5:2 d6:2 c6:2 bb5:2  c6:3 d6:1 e6:2 c6:2  f6:3 e6:1 c6:2 a5:2  e6:4 c#6:2 a5:2 "
         "bb5:3 a5:1 g5:2 d6:2  d6:3 c6:1 bb5:2 f5:2  g5:2 c6:2 e6:2 g6:2  a5:2 e6:2 c#6:4");
  return t;
}

// Stage 0: a driving minor-key rock piece, arpeggios under a singing lead.
Track StageZeroTrack() {
  Track t;
  t.file = "dat/bgm/orvelle_stage000.ogg";
  // 1384062 / 80 gives 17300.775 frames per beat; a beat need not be a whole number of frames.
  t.loopStart = 1384062;
  t.beatsPerBar = 4;
  t.introBars = 20;
  t.bodyBars = 16;
  t.reverbMix = 0.22;
  const std::string introChords = "Am Am Am Am Am F G Em Am F G E F G Am Am F G E E";
  const std::string bodyChords = "Am F G Em Am F G E Dm G C Am Dm E Am E";
  Section in{&t.intro, 4};
  in.Drums(0, 4, Inst::Kick, 0.9, "x...x...x...x...");
  in.Drums(2, 2, Inst::HatClosed, 0.4, "xoxoxoxoxoxoxoxo");
  in.Fill(3, 0.8);
  in.Bass("Am Am Am Am", 0, Inst::Bass, 33, 0.8, "rrrrrrrrrrrrrrrr");
  in.Pads("Am Am Am Am", 0, Inst::Choir, 64, 3, 0.6);
  // Bass, pads and arpeggio each carry the same sixteen chords for bars 4 to 19, so the three
  // strings must be edited together.
  in.Bass("Am F G Em Am F G E F G Am Am F G E E", 4, Inst::Bass, 33, 0.85, "r.r.o.r.r.r.o.r.");
  in.Pads("Am F G Em Am F G E F G Am Am F G E E", 4, Inst::Pad, 64, 4, 0.6);
  in.Arp("Am F G Em Am F G E F G Am Am F G E E", 4, Inst::Arp, 69, 0.5, 0.35, "0123423101234231");
  in.Drums(4, 16, Inst::Kick, 0.95, "x.......x.x.....");
  in.Drums(4, 16, Inst::Snare, 0.7, "....x.......x...");
  in.Drums(4, 16, Inst::HatClosed, 0.45, "x.x.x.x.x.x.x.x.");
  in.Drums(4, 16, Inst::HatOpen, 0.25, "......x.......x.");
  in.Hit(4, Inst::Crash, 0.7);
  in.Hit(12, Inst::Crash, 0.7);
  in.Fill(11, 0.7);
  in.Fill(19, 0.85);
  in.Mel(12, 0.5, Inst::Lead, 0.8, 0.0,
         "a5:2 c6:2 a5:1 g5:1 f5:2  g5:2 b5:2 d6:2 b5:2  c6:3 b5:1 a5:2 e5:2  a5:6 r:2 "
         "f5:2 a5:2 c6:2 f6:2  d6:3 c6:1 b5:2 g5:2  g#5:4 b5:2 e6:2  e6:4 d6:2 b5:2");

  Section bd{&t.body, 4};
  bd.Bass(bodyChords, 0, Inst::Bass, 33, 0.85, "r.r.o.r.r.r.o.r.");
  bd.Pads(bodyChords, 0, Inst::Pad, 64, 4, 0.55);
  bd.Pads(bodyChords, 0, Inst::Strings, 67, 3, 0.35);
  bd.Arp(bodyChords, 0, Inst::Arp, 69, 0.42, 0.4, "0123423101234231");
  bd.Drums(0, 16, Inst::Kick, 0.95, "x.......x.x.....");
  bd.Drums(0, 16, Inst::Snare, 0.7, "....x.......x...");
  bd.Drums(0, 16, Inst::HatClosed, 0.45, "x.x.x.x.x.x.x.x.");
  bd.Drums(0, 16, Inst::HatOpen, 0.25, "......x.......x.");
  bd.Hit(0, Inst::Crash, 0.75);
  bd.Hit(8, Inst::Crash, 0.7);
  bd.Fill(7, 0.7);
  bd.Fill(15, 0.85);
  bd.Mel(0, 0.5, Inst::Lead, 0.85, 0.0,
         "e5:2 a5:2 b5:2 c6:2  c6:3 b5:1 a5:2 f5:2  g5:2 b5:2 d6:2 c6:1 b5:1  b5:4 g5:2 e5:2 "
         "e5:2 a5:2 b5:2 c6:2  f6:3 e6:1 c6:2 a5:2  b5:2 d6:2 g6:2 f6:1 d6:1  e6:4 g#5:2 b5:2 "
         "a5:2 d6:2 f6:2 d6:2  d6:3 b5:1 g5:2 b5:2  c6:2 e6:2 g6:3 e6:1  e6:4 c6:2 a5:2 "
         "f5:2 a5:2 d6:2 f6:2  e6:3 d6:1 b5:2 g#5:2  a5:3 b5:1 c6:2 e6:2  b5:4 g#5:2 e5:2");
  return t;
}

// Music room: a waltz for harp, strings and a glass bell.
Track WaltzTrack() {
  Track t;
  t.file = "dat/bgm/orvelle_waltz.ogg";
  // In 3/4 the 16 intro bars hold 48 beats, giving 27361.3125 frames per beat.
  t.loopStart = 1313343;
  t.beatsPerBar = 3;
  t.introBars = 16;
  t.bodyBars = 16;
  t.reverbMix = 0.38;
  const std::string introChords = "Em C G D Em C Am B Em C G D C Am B B";
  const std::string bodyChords = "Em Bm C G Am Em F# B Em Am D G C Am B B";
  Section in{&t.intro, 3};
  in.Bass(introChords, 0, Inst::Pluck, 40, 0.8, "r-----");
  // The arpeggio rests on step 0, leaving the downbeat to the bass, which plays the same Pluck
  // instrument.
  in.Arp(introChords, 0, Inst::Pluck, 62, 0.5, 0.25, ".12321");
  in.Pads("Em C Am B Em C G D C Am B B", 4, Inst::Strings, 64, 3, 0.45);
  in.Mel(8, 0.5, Inst::Bell, 0.7, -0.15,
         "b4:2 e5:2 g5:2  g5:3 f#5:1 e5:2  d5:2 g5:2 b5:2  a5:4 f#5:2 "
         "e5:2 g5:2 c6:2  b5:3 a5:1 e5:2  f#5:4 d#5:2  b4:6");
  in.Drums(12, 4, Inst::Shaker, 0.25, "..o.o.");

  Section bd{&t.body, 3};
  bd.Bass(bodyChords, 0, Inst::SubBass, 40, 0.7, "r---f-");
  bd.Arp(bodyChords, 0, Inst::Pluck, 62, 0.5, 0.25, "012321");
  bd.Pads(bodyChords, 0, Inst::Strings, 64, 3, 0.5);
  bd.Pads(bodyChords, 0, Inst::Choir, 71, 2, 0.45);
  bd.Drums(0, 16, Inst::Tom, 0.55, "x.....");
  bd.Drums(0, 16, Inst::Shaker, 0.3, "..o.o.");
  bd.Mel(0, 0.5, Inst::Bell, 0.75, -0.1,
         "e5:2 g5:2 b5:2  d6:3 c#6:1 b5:2  e6:3 d6:1 c6:2  b5:4 g5:2 "
         "a5:2 c6:2 e6:2  e6:3 d6:1 b5:2  a#5:2 c#6:2 f#6:2  f#6:4 d#6:2 "
         "e6:3 b5:1 g5:2  a5:2 c6:2 e6:2  f#6:3 e6:1 d6:2  b5:4 d6:2 "
         "e6:2 c6:2 g5:2  a5:3 b5:1 c6:2  b5:2 d#6:2 f#6:2  b5:2 a5:2 f#5:2");
  return t;
}

// Stage 42: fast and dark, breakbeat drums under a high lead.
Track StarTrack() {
  Track t;
  t.file = "dat/bgm/orvelle_stage042.ogg";
  t.loopStart = 1937915;
  t.beatsPerBar = 4;
  t.introBars = 32;
  t.bodyBars = 16;
  t.reverbMix = 0.22;
  // Three phrases of eight chords: a fills bars 0 to 7, then b, b and c fill bars 8 to 31, making
  // the 32 bars of introBars.
  const std::string a = "Cm Ab Cm Ab Fm Gm Ab G";
  const std::string b = "Cm Ab Bb Gm Cm Ab Bb G";
  const std::string c = "Fm Gm Ab Bb Fm Gm G G";
  const std::string bodyChords = "Ab Bb Gm Cm Ab Bb G G Fm Gm Ab Bb Ab Bb G G";
  Section in{&t.intro, 4};
  in.Pads(a, 0, Inst::Choir, 60, 3, 0.6);
  // The added spaces matter: chord names are split on spaces, so joining the phrases directly
  // would fuse "G" and "Cm" into one name and shift the bars after it.
  in.Pads(b + " " + b + " " + c, 8, Inst::Pad, 63, 4, 0.55);
  in.Bass(a, 0, Inst::Bass, 36, 0.7, "r.......r.......");
  in.Bass(b + " " + b + " " + c, 8, Inst::Bass, 36, 0.85, "r.rr.r.rr.r.o.r.");
  in.Drums(0, 8, Inst::HatClosed, 0.35, "x.o.x.o.x.o.x.o.");
  in.Drums(4, 4, Inst::Kick, 0.8, "x.......x.......");
  in.Fill(7, 0.8);
  in.Drums(8, 24, Inst::Kick, 0.95, "x.........x.....");
  in.Drums(8, 24, Inst::Snare, 0.75, "....x.......x...");
  in.Drums(8, 24, Inst::HatClosed, 0.45, "x.oxx.oxx.oxx.ox");
  in.Hit(8, Inst::Crash, 0.75);
  in.Hit(16, Inst::Crash, 0.7);
  in.Hit(24, Inst::Crash, 0.7);
  in.Fill(15, 0.75);
  in.Fill(23, 0.75);
  in.Fill(31, 0.9);
  in.Arp(b + " " + b + " " + c, 8, Inst::Arp, 72, 0.4, -0.4, "0241024102410241");
  // Sixteen bars, over the second b and over c; the first pass of b has no melody.
  in.Mel(16, 0.5, Inst::Lead, 0.8, 0.05,
         "g5:2 c6:2 eb6:3 d6:1  c6:4 ab5:2 c6:2  d6:3 c6:1 bb5:2 f5:2  g5:6 r:2 "
         "eb6:2 d6:2 c6:2 g5:2  ab5:3 bb5:1 c6:2 eb6:2  f6:3 eb6:1 d6:2 bb5:2  b5:4 d6:2 g6:2 "
         "f6:3 eb6:1 c6:2 ab5:2  bb5:3 c6:1 d6:2 g5:2  c6:2 eb6:2 ab6:3 g6:1  f6:4 d6:2 bb5:2 "
         "c6:2 f6:2 ab6:2 f6:2  g6:3 f6:1 d6:2 bb5:2  b5:2 d6:2 f6:2 d6:2  g6:4 f6:2 d6:2");

  Section bd{&t.body, 4};
  bd.Pads(bodyChords, 0, Inst::Pad, 63, 4, 0.55);
  bd.Pads(bodyChords, 0, Inst::Choir, 67, 2, 0.4);
  bd.Bass(bodyChords, 0, Inst::Bass, 36, 0.85, "r.rr.r.rr.r.o.r.");
  bd.Arp(bodyChords, 0, Inst::Arp, 72, 0.38, -0.4, "0241024102410241");
  bd.Drums(0, 16, Inst::Kick, 0.95, "x.........x.....");
  bd.Drums(0, 16, Inst::Snare, 0.75, "....x.......x...");
  bd.Drums(0, 16, Inst::HatClosed, 0.45, "x.oxx.oxx.oxx.ox");
  bd.Drums(0, 16, Inst::HatOpen, 0.2, "..............x.");
  bd.Hit(0, Inst::Crash, 0.8);
  bd.Hit(8, Inst::Crash, 0.7);
  bd.Fill(7, 0.75);
  bd.Fill(15, 0.9);
  bd.Mel(0, 0.5, Inst::Lead, 0.85, 0.0,
         "eb6:3 c6:1 ab5:2 c6:2  d6:3 f6:1 bb5:2 d6:2  g6:4 d6:2 bb5:2  c6:6 eb6:2 "
         "ab6:3 g6:1 eb6:2 c6:2  bb5:2 d6:2 f6:2 bb6:2  g6:4 f6:2 d6:2  b5:4 d6:2 f6:2 "
         "ab6:3 g6:1 f6:2 c6:2  bb5:3 d6:1 g6:2 f6:2  eb6:2 c6:2 ab5:2 c6:2  d6:4 f6:2 bb6:2 "
         "ab6:3 g6:1 f6:2 eb6:2  d6:2 f6:2 bb6:2 f6:2  g6:4 b5:2 d6:2  f6:4 d6:2 b5:2");
  return t;
}

// Music room: an unhurried electric-piano groove after the rain.
Track RainTrack() {
  Track t;
  t.file = "dat/bgm/orvelle_rain.ogg";
  t.loopStart = 1199520;
  t.beatsPerBar = 4;
  t.introBars = 12;
  t.bodyBars = 8;
  t.reverbMix = 0.3;
  const std::string introChords = "Fmaj7 Dm7 Gm7 C7 Fmaj7 Dm7 Gm7 C7 Fmaj7 Dm7 Gm7 C7";
  const std::string bodyChords = "Fmaj7 Am7 Bbmaj7 C7 Dm7 Gm7 Bbmaj7 C7";
  Section in{&t.intro, 4};
  // Both piano parts strike on the same steps (0, 4, 10 and 12) with different chord tones,
  // centred at 62 and 58 and panned slightly apart. Gate 1.8 holds each note 0.45 beats, still
  // short of the closest next strike, 0.5 beats later.
  in.Arp(introChords, 0, Inst::EPiano, 62, 0.55, -0.1, "0...3.....1.2...", 1.8);
  in.Arp(introChords, 0, Inst::EPiano, 58, 0.45, 0.1, "1...0.....2.3...", 1.8);
  in.Bass(introChords, 4, Inst::SubBass, 41, 0.8, "r-----.f--r.....");
  in.Pads(introChords, 4, Inst::Pad, 65, 3, 0.4);
  in.Drums(4, 8, Inst::Kick, 0.8, "x......x..x.....");
  in.Drums(4, 8, Inst::Clap, 0.5, "....x.......x...");
  in.Drums(4, 8, Inst::HatClosed, 0.35, "x.ox.xo.x.ox.xo.");
  in.Fill(7, 0.4);
  in.Mel(8, 0.5, Inst::Bell, 0.65, 0.2,
         "a5:2 c6:2 e6:3 c6:1  d6:4 a5:2 f5:2  bb5:3 a5:1 g5:2 d6:2  c6:4 bb5:2 g5:2");

  Section bd{&t.body, 4};
  bd.Arp(bodyChords, 0, Inst::EPiano, 62, 0.55, -0.1, "0...3.....1.2...", 1.8);
  bd.Arp(bodyChords, 0, Inst::EPiano, 58, 0.45, 0.1, "1...0.....2.3...", 1.8);
  bd.Bass(bodyChords, 0, Inst::SubBass, 41, 0.8, "r-----.f--r.....");
  bd.Pads(bodyChords, 0, Inst::Pad, 65, 3, 0.4);
  bd.Drums(0, 8, Inst::Kick, 0.85, "x......x..x.....");
  bd.Drums(0, 8, Inst::Clap, 0.55, "....x.......x...");
  bd.Drums(0, 8, Inst::HatClosed, 0.38, "x.ox.xo.x.ox.xo.");
  bd.Drums(0, 8, Inst::Shaker, 0.25, ".o.o.o.o.o.o.o.o");
  bd.Fill(7, 0.45);
  bd.Mel(0, 0.5, Inst::Bell, 0.7, 0.2,
         "e6:3 c6:1 a5:2 c6:2  e6:2 g6:2 e6:2 c6:2  d6:3 c6:1 a5:2 f5:2  g5:4 bb5:2 c6:2 "
         "f6:3 e6:1 d6:2 a5:2  bb5:2 d6:2 f6:2 d6:2  a5:3 bb5:1 c6:2 d6:2  e6:4 c6:2 bb5:2");
  // Doubles the bell melody of bars 4 to 7 an octave lower, quietly and on the other side; change
  // both texts together.
  bd.Mel(4, 0.5, Inst::Lead, 0.35, -0.25,
         "f5:3 e5:1 d5:2 a4:2  bb4:2 d5:2 f5:2 d5:2  a4:3 bb4:1 c5:2 d5:2  e5:4 c5:2 bb4:2");
  return t;
}

// Every call composes the whole set afresh. A new track function has to be added to this list to
// be returned with the others.
std::vector<Track> AllTracks() {
  return {TitleTrack(), StageZeroTrack(), WaltzTrack(), StarTrack(), RainTrack()};
}

}  // namespace audio
