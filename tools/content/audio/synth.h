// The music synthesiser: a few instruments, a note list, and the renderer that turns
// a track (an intro followed by a looping body) into a file whose end runs seamlessly
// into its loop start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/dsp.h"

namespace audio {

enum class Inst : uint8_t {
  Kick, Snare, Clap, HatClosed, HatOpen, Crash, Tom, Shaker,
  Bass, SubBass, Lead, Bell, EPiano, Pluck, Pad, Strings, Arp, Choir,
};

struct Note {
  double beat;    // from the start of its section
  double len;     // gate, in beats
  double pitch;   // MIDI note number (drums: tuning, 0 = default)
  double vel;     // 0..1
  Inst inst;
  double pan;     // -1..1
};

// One instrument note, rendered from its start: stereo frames including the release.
void RenderNote(const Note& n, double secondsPerBeat, uint32_t seed, Stereo* out);
// Share of an instrument sent to the reverb.
double ReverbSend(Inst inst);

struct Track {
  std::string file;         // under dat/bgm/
  int loopStart = 0;        // sample frame: first frame of the body
  int beatsPerBar = 4;
  int introBars = 0;
  int bodyBars = 0;
  std::vector<Note> intro;  // beats from the start of the file
  std::vector<Note> body;   // beats from the loop start
  double reverbMix = 0.25;
  // The intro's last bars are the body's last bars: the intro then runs into the
  // loop start exactly as the end of the body does.
  int leadInBars = 1;

  double SamplesPerBeat() const { return static_cast<double>(loopStart) / (introBars * beatsPerBar); }
  int BodyFrames() const;
};

// Renders the track to exactly loopStart + BodyFrames() stereo frames, normalised.
// The body is rendered twice after the intro and the file takes the second pass, so
// the notes and the reverb still ringing at the end are the ones heard again at the
// loop start.
std::vector<float> RenderTrack(const Track& t);

// ------------------------------------------------------------- writing note data
// Pitch names: "c4" = 60, "f#3", "eb5". Returns -1 for a rest ("r").
double Pitch(const std::string& name);

// A melody written as "e5:2 d5:1 r:1 c5:4", lengths in steps of `step` beats, added
// from `beat`; returns the beat after its last note.
double Melody(std::vector<Note>* out, double beat, double step, Inst inst, double vel,
              double pan, const std::string& text);

// A chord by name ("Am", "F", "G7", "Bbmaj7", "Em7", "Dsus4", "C/E" not supported):
// root pitch class and intervals above the root.
struct Chord {
  int root = 0;
  std::vector<int> tones;
};
Chord ParseChord(const std::string& name);
std::vector<Chord> ParseChords(const std::string& text);  // space separated, one per bar

// Pitches of a chord voiced closely around `centre` (MIDI).
std::vector<double> Voice(const Chord& c, double centre, int count);

// A 16-step (per bar) drum line: 'x' full, 'o' soft, '.' none; one bar repeated over
// `bars` bars from `bar0`.
void DrumLine(std::vector<Note>* out, int bar0, int bars, int beatsPerBar, Inst inst,
              double vel, double pan, const std::string& steps);

}  // namespace audio
