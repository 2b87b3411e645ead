#include "platform/audio/synth_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace borvak {
namespace {

constexpr double RATE = AUDIO_SAMPLE_RATE;
constexpr double INV_RATE = 1.0 / RATE;

std::int64_t ToFrames(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * RATE)); }

// splitmix64: small, and the same on every compiler.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : _state(seed) {}
  float Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0);  // [-1, 1)
  }

 private:
  std::uint64_t _state;
};

// Linear segments, with the divisions done once per note: this runs for every sample of every note.
class EnvelopeShape {
 public:
  explicit EnvelopeShape(const SynthEnvelope& e)
      : _e(e), _invAttack(e.attack > 0 ? 1.0 / e.attack : 0.0), _invDecay(e.decay > 0 ? 1.0 / e.decay : 0.0) {}
  double Level(double t) const {
    if (t < _e.attack) return t * _invAttack;
    t -= _e.attack;
    if (t < _e.decay) return 1.0 - (1.0 - _e.sustain) * (t * _invDecay);
    return _e.sustain;
  }

 private:
  SynthEnvelope _e;
  double _invAttack;
  double _invDecay;
};

// One note (or tone) of an instrument: held for gateFrames, then released. Added into a stereo buffer at
// start; frames past the end wrap round to the beginning when wrap is set, else they are dropped.
struct NoteRender {
  const SynthInstrument& inst;
  double frequency;
  double endFrequency;  // the pitch glides to it, evenly in semitones, while the note is held
  std::int64_t start;
  std::int64_t gateFrames;
  bool wrap;
};

void RenderNote(const NoteRender& n, NoiseSource& noise, double gain, std::vector<float>& out) {
  const auto frames = static_cast<std::int64_t>(out.size() / 2);
  if (frames == 0) return;
  const EnvelopeShape env(n.inst.envelope);
  const std::int64_t release = ToFrames(n.inst.envelope.release);
  const std::int64_t total = n.gateFrames + release;
  const double gateLevel = env.Level(static_cast<double>(n.gateFrames) / RATE);
  const double releaseStep = release > 0 ? gateLevel / static_cast<double>(release) : 0.0;
  const double step = n.frequency / RATE;
  const double logRatio = std::log(n.endFrequency / n.frequency);
  const double invGate = n.gateFrames > 0 ? 1.0 / static_cast<double>(n.gateFrames) : 0.0;
  const double left = gain * std::min(1.0, 1.0 - n.inst.pan);
  const double right = gain * std::min(1.0, 1.0 + n.inst.pan);
  const double lowpass = n.inst.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * n.inst.lowpass / RATE) : 1.0;
  // Cycles are counted from the note's start, not summed step by step, when the pitch holds still: exact
  // periods, so 441 Hz is exactly 100 frames.
  double cycles = 0.0;
  double filtered = 0.0;
  float held = noise.Next();
  for (std::int64_t i = 0; i < total; ++i) {
    std::int64_t at = n.start + i;
    if (at >= frames) {
      if (!n.wrap) break;
      at %= frames;
    }
    const double level = i < n.gateFrames ? env.Level(static_cast<double>(i) * INV_RATE)
                                          : gateLevel - static_cast<double>(i - n.gateFrames) * releaseStep;
    const double phase = cycles - std::floor(cycles);
    double v = 0.0;
    switch (n.inst.wave) {
      case SynthWave::PULSE: v = phase < n.inst.duty ? 1.0 : -1.0; break;
      case SynthWave::TRIANGLE: v = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0; break;
      case SynthWave::SAW: v = phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0; break;
      case SynthWave::SINE: v = std::sin(2.0 * std::numbers::pi * phase); break;
      case SynthWave::NOISE: v = held; break;
    }
    filtered += lowpass * (v - filtered);
    const double s = filtered * level;
    out[static_cast<std::size_t>(at) * 2] += static_cast<float>(s * left);
    out[static_cast<std::size_t>(at) * 2 + 1] += static_cast<float>(s * right);

    double next;
    if (logRatio == 0.0) {
      next = static_cast<double>(i + 1) * n.frequency / RATE;
    } else {
      const double progress = n.gateFrames > 0 ? std::min(1.0, static_cast<double>(i) * invGate) : 1.0;
      next = cycles + step * std::exp(logRatio * progress);
    }
    if (std::floor(next) != std::floor(cycles)) held = noise.Next();
    cycles = next;
  }
}

std::uint64_t SeedFor(std::uint64_t seed, std::size_t part) {
  return seed * 0x100000001B3ull + static_cast<std::uint64_t>(part) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

AudioClip SynthRenderer::Render(const SynthDescription& d, std::string name) {
  std::vector<float> out;
  if (d.kind == SynthDescription::Kind::SOUND) {
    double seconds = 0.0;
    for (const SynthTone& t : d.layers) seconds = std::max(seconds, t.delay + t.length + t.instrument.envelope.release);
    out.assign(static_cast<std::size_t>(ToFrames(seconds)) * 2, 0.0f);
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
      const SynthTone& t = d.layers[i];
      NoiseSource noise(SeedFor(d.seed, i));
      const NoteRender n{t.instrument, t.frequency, t.slideTo > 0.0 ? t.slideTo : t.frequency, ToFrames(t.delay),
                         ToFrames(t.length), false};
      RenderNote(n, noise, d.volume * t.instrument.volume, out);
    }
  } else {
    const double secondsPerBeat = 60.0 / d.tempo;
    double seconds = d.loopBeats * secondsPerBeat;
    if (!d.loop) {
      // Without a loop to wrap into, the clip grows to hold the last release.
      for (const SynthVoice& v : d.voices) {
        for (const SynthNote& note : v.notes) {
          seconds = std::max(seconds, (note.startBeats + note.beats) * secondsPerBeat + v.instrument.envelope.release);
        }
      }
    }
    out.assign(static_cast<std::size_t>(ToFrames(seconds)) * 2, 0.0f);
    for (std::size_t i = 0; i < d.voices.size(); ++i) {
      const SynthVoice& v = d.voices[i];
      NoiseSource noise(SeedFor(d.seed, i));
      const double slide = std::pow(2.0, v.slide / 12.0);
      for (const SynthNote& note : v.notes) {
        // Start and end are rounded from the beat, not accumulated, so a long piece never drifts off the beat.
        const std::int64_t start = ToFrames(note.startBeats * secondsPerBeat);
        const std::int64_t end = ToFrames((note.startBeats + note.beats) * secondsPerBeat);
        const NoteRender n{v.instrument, note.frequency, note.frequency * slide, start, end - start, d.loop};
        RenderNote(n, noise, d.volume * v.instrument.volume, out);
      }
    }
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return AudioClip(std::move(name), std::move(out));
}

}  // namespace borvak
