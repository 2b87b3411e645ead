#pragma once
// A sound described instead of recorded (the JSON format is in docs/audio-format.md). Either a sound effect:
// a few layered tones, each with its own pitch, slide and envelope; or a piece of music: voices playing
// note sequences at a tempo. Times in seconds, pitches in Hz, levels 0..1.
#include <cstdint>
#include <string>
#include <vector>

namespace borvak {

enum class SynthWave : std::uint8_t { PULSE, TRIANGLE, SAW, SINE, NOISE };

// Linear segments: rise to 1 over attack, fall to sustain over decay, hold while the note is held, then
// fall to 0 over release from wherever the level was.
struct SynthEnvelope {
  double attack = 0.002;  // a few samples of attack avoid a click at the start of every note
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.01;
};

// What tones and voices share: how a note sounds.
struct SynthInstrument {
  SynthWave wave = SynthWave::PULSE;
  double duty = 0.5;     // pulse only: the high part of each period
  double volume = 1.0;
  double pan = 0.0;      // -1 left .. 1 right; the centre plays at full level on both sides
  double lowpass = 0.0;  // cut-off in Hz of a gentle one-pole filter; 0: none
  SynthEnvelope envelope;
};

struct SynthTone {
  SynthInstrument instrument;
  double frequency = 440.0;  // for noise: how often a new random value is drawn
  double slideTo = 0.0;      // 0: no slide; else the pitch glides (evenly in semitones) to it while held
  double delay = 0.0;        // start, from the start of the sound
  double length = 0.1;       // how long the tone is held; the release follows
};

struct SynthNote {
  double startBeats = 0.0;  // a beat is a quarter note
  double beats = 0.0;
  double frequency = 0.0;
};

struct SynthVoice {
  std::string name;
  SynthInstrument instrument;
  double slide = 0.0;       // semitones each note glides while held (a falling kick drum: -24)
  double lengthBeats = 0.0;  // notes and rests together
  std::vector<SynthNote> notes;  // rests leave gaps
};

struct SynthDescription {
  enum class Kind : std::uint8_t { SOUND, MUSIC };
  Kind kind = Kind::SOUND;
  double volume = 1.0;
  std::uint64_t seed = 1;
  std::vector<SynthTone> layers;  // sound
  double tempo = 120.0;           // music: quarter notes a minute
  double loopBeats = 0.0;         // music: the clip's length; 0: the longest voice
  bool loop = true;               // music: note tails past the end wrap round to the start
  std::vector<SynthVoice> voices;
};

}  // namespace borvak
