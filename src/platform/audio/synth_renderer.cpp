#include "platform/audio/synth_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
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

// One note (or tone) of an instrument: held for gateFrames, then released, starting at frame start of the clip.
// Frames past the end wrap round to the beginning when wrap is set, else they are dropped.
struct NoteRender {
  const SynthInstrument& inst;
  double frequency;
  double endFrequency;  // the pitch glides to it, evenly in semitones, while the note is held
  std::int64_t start;
  std::int64_t gateFrames;
  bool wrap;
};

// How many frames of the note reach a clip of clipFrames frames.
std::int64_t SoundingFrames(const NoteRender& n, std::int64_t clipFrames) {
  const std::int64_t total = n.gateFrames + ToFrames(n.inst.envelope.release);
  if (n.wrap) return total;
  return std::clamp<std::int64_t>(clipFrames - n.start, 0, total);
}

// sin(2 pi x) for x in [0, 1), without a call into the maths library: folded into a quarter turn and summed as
// its series to the 15th power, which is within 1e-11 of the library's value, far below what a float keeps.
double SineOfTurn(double x) {
  const double q = x < 0.25 ? x : x < 0.75 ? 0.5 - x : x - 1.0;
  const double y = 2.0 * std::numbers::pi * q;
  const double y2 = y * y;
  double p = -1.0 / 1307674368000.0;
  p = p * y2 + 1.0 / 6227020800.0;
  p = p * y2 - 1.0 / 39916800.0;
  p = p * y2 + 1.0 / 362880.0;
  p = p * y2 - 1.0 / 5040.0;
  p = p * y2 + 1.0 / 120.0;
  p = p * y2 - 1.0 / 6.0;
  return y + y * y2 * p;
}

// One straight piece of the envelope over frames [begin, end): the level at begin and its change a frame.
struct EnvelopePiece {
  std::int64_t begin, end;
  double level, slope;
};

// The envelope cut at the frames where it bends: attack, decay, sustain while held, then the release from
// wherever the level was when the note was let go. At most four pieces; empty ones are left out.
int EnvelopePieces(const SynthEnvelope& e, std::int64_t gate, std::int64_t count, EnvelopePiece* out) {
  const double invAttack = e.attack > 0 ? 1.0 / e.attack : 0.0;
  const double invDecay = e.decay > 0 ? 1.0 / e.decay : 0.0;
  const auto levelAt = [&](double t) {
    if (t < e.attack) return t * invAttack;
    t -= e.attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t * invDecay);
    return e.sustain;
  };
  // The first frame whose time reaches seconds, as the level's own comparisons see it.
  const auto frameAt = [&](double seconds) {
    auto f = static_cast<std::int64_t>(std::ceil(seconds * RATE));
    while (f > 0 && static_cast<double>(f - 1) * INV_RATE >= seconds) --f;
    while (static_cast<double>(f) * INV_RATE < seconds) ++f;
    return std::min(f, gate);
  };
  const std::int64_t attackEnd = frameAt(e.attack);
  const std::int64_t decayEnd = std::max(attackEnd, frameAt(e.attack + e.decay));
  const std::int64_t release = ToFrames(e.release);
  const double gateLevel = levelAt(static_cast<double>(gate) * INV_RATE);
  int n = 0;
  const auto add = [&](std::int64_t begin, std::int64_t end, double level, double slope) {
    end = std::min(end, count);
    if (begin < end) out[n++] = {begin, end, level, slope};
  };
  add(0, attackEnd, 0.0, INV_RATE * invAttack);
  add(attackEnd, decayEnd, levelAt(static_cast<double>(attackEnd) * INV_RATE), -(1.0 - e.sustain) * invDecay * INV_RATE);
  add(decayEnd, gate, e.sustain, 0.0);
  add(gate, gate + release, gateLevel, release > 0 ? -gateLevel / static_cast<double>(release) : 0.0);
  return n;
}

// A slide's pitch is worked out exactly this often and multiplied on by a constant ratio in between, so the
// rounding of the products never builds up.
constexpr std::int64_t GLIDE_BLOCK = 512;

template <SynthWave W>
void RenderWave(const NoteRender& n, std::int64_t count, NoiseSource& noise, double gain, float* out) {
  EnvelopePiece pieces[4];
  const int pieceCount = EnvelopePieces(n.inst.envelope, n.gateFrames, count, pieces);
  const double step = n.frequency / RATE;
  const double logRatio = std::log(n.endFrequency / n.frequency);
  const bool slides = logRatio != 0.0;
  const double invGate = n.gateFrames > 0 ? 1.0 / static_cast<double>(n.gateFrames) : 0.0;
  const auto glideAt = [&](std::int64_t i) {
    return std::exp(logRatio * (n.gateFrames > 0 ? std::min(1.0, static_cast<double>(i) * invGate) : 1.0));
  };
  const double glideRatio = std::exp(logRatio * invGate);
  const double left = gain * std::min(1.0, 1.0 - n.inst.pan);
  const double right = gain * std::min(1.0, 1.0 + n.inst.pan);
  const double lowpass = n.inst.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * n.inst.lowpass / RATE) : 1.0;
  const double duty = n.inst.duty;
  const double centre = 2.0 * duty - 1.0;  // a pulse's mean over a period
  // Cycles are counted from the note's start, not summed step by step, when the pitch holds still: exact
  // periods, so 441 Hz is exactly 100 frames.
  double cycles = 0.0;
  double filtered = 0.0;
  double glide = 1.0;
  float held = noise.Next();
  // Frames with no piece of the envelope (an empty clip range) are silent.
  std::fill(out, out + count * 2, 0.0f);
  for (int p = 0; p < pieceCount; ++p) {
    const EnvelopePiece& piece = pieces[p];
    for (std::int64_t i = piece.begin; i < piece.end; ++i) {
      const double level = piece.level + piece.slope * static_cast<double>(i - piece.begin);
      const double phase = cycles - std::floor(cycles);
      double v;
      // A pulse swings about its own middle, so a narrow one adds no constant offset to the mix.
      if constexpr (W == SynthWave::PULSE) v = (phase < duty ? 1.0 : -1.0) - centre;
      else if constexpr (W == SynthWave::TRIANGLE) v = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
      else if constexpr (W == SynthWave::SAW) v = phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0;
      else if constexpr (W == SynthWave::SINE) v = SineOfTurn(phase);
      else v = held;
      filtered += lowpass * (v - filtered);
      const double s = filtered * level;
      out[i * 2] = static_cast<float>(s * left);
      out[i * 2 + 1] = static_cast<float>(s * right);

      double next;
      if (!slides) {
        next = static_cast<double>(i + 1) * n.frequency / RATE;
      } else {
        next = cycles + step * glide;
        if ((i + 1) % GLIDE_BLOCK == 0 || i + 1 >= n.gateFrames) glide = glideAt(i + 1);
        else glide *= glideRatio;
      }
      if constexpr (W == SynthWave::NOISE) {
        if (std::floor(next) != std::floor(cycles)) held = noise.Next();
      }
      cycles = next;
    }
  }
}

// The note's first count frames as stereo pairs, already scaled to what is added into the clip. They depend on
// the note alone, not on where it starts, so a note played again can be added from the same samples.
void RenderNote(const NoteRender& n, std::int64_t count, NoiseSource& noise, double gain, std::vector<float>& out) {
  out.resize(static_cast<std::size_t>(count) * 2);
  float* o = out.data();
  switch (n.inst.wave) {
    case SynthWave::PULSE: RenderWave<SynthWave::PULSE>(n, count, noise, gain, o); break;
    case SynthWave::TRIANGLE: RenderWave<SynthWave::TRIANGLE>(n, count, noise, gain, o); break;
    case SynthWave::SAW: RenderWave<SynthWave::SAW>(n, count, noise, gain, o); break;
    case SynthWave::SINE: RenderWave<SynthWave::SINE>(n, count, noise, gain, o); break;
    case SynthWave::NOISE: RenderWave<SynthWave::NOISE>(n, count, noise, gain, o); break;
  }
}

void AddNote(const std::vector<float>& note, std::int64_t start, std::vector<float>& clip) {
  const auto frames = static_cast<std::int64_t>(clip.size() / 2);
  if (frames == 0) return;
  const auto count = static_cast<std::int64_t>(note.size() / 2);
  std::int64_t at = start % frames;
  for (std::int64_t i = 0; i < count;) {
    const std::int64_t run = std::min(count - i, frames - at);
    float* o = clip.data() + at * 2;
    const float* in = note.data() + i * 2;
    for (std::int64_t k = 0; k < run * 2; ++k) o[k] += in[k];
    i += run;
    at = 0;
  }
}

// Notes of one voice that sound alike: everything but the start, which only says where they are added.
struct NoteKey {
  double frequency;
  double endFrequency;
  std::int64_t gateFrames;
  std::int64_t count;
  auto operator<=>(const NoteKey&) const = default;
};

// What is left of a constant offset once the pulses swing about their middle (a kick's first half-cycle, a
// noise burst's few values) is taken out per channel. A loop's offset is constant all round it, so it goes as a
// constant and the seam stays whole; a clip that starts and ends in silence loses it under a window that is 0 at
// both ends (half a sine), so no step is heard where it starts or stops. Either way the clip's mean is then 0.
void RemoveOffset(std::vector<float>& clip, bool loops) {
  const std::size_t frames = clip.size() / 2;
  if (frames < 2) return;
  std::vector<double> window;
  double windowSum = static_cast<double>(frames);
  if (!loops) {
    window.resize(frames);
    windowSum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
      window[i] = std::sin(std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(frames));
      windowSum += window[i];
    }
  }
  for (int c = 0; c < 2; ++c) {
    double sum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) sum += clip[i * 2 + c];
    const double offset = sum / windowSum;
    for (std::size_t i = 0; i < frames; ++i)
      clip[i * 2 + c] = static_cast<float>(clip[i * 2 + c] - offset * (loops ? 1.0 : window[i]));
  }
}

std::uint64_t SeedFor(std::uint64_t seed, std::size_t part) {
  return seed * 0x100000001B3ull + static_cast<std::uint64_t>(part) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

std::int64_t SynthRenderer::Frames(const SynthDescription& d) {
  double seconds = 0.0;
  if (d.kind == SynthDescription::Kind::SOUND) {
    for (const SynthTone& t : d.layers) seconds = std::max(seconds, t.delay + t.length + t.instrument.envelope.release);
    return ToFrames(seconds);
  }
  const double secondsPerBeat = 60.0 / d.tempo;
  seconds = d.loopBeats * secondsPerBeat;
  if (!d.loop) {
    // Without a loop to wrap into, the clip grows to hold the last release.
    for (const SynthVoice& v : d.voices) {
      for (const SynthNote& note : v.notes) {
        seconds = std::max(seconds, (note.startBeats + note.beats) * secondsPerBeat + v.instrument.envelope.release);
      }
    }
  }
  return ToFrames(seconds);
}

AudioClip SynthRenderer::Render(const SynthDescription& d, std::string name, Offset offset) {
  return AudioClip(std::move(name), RenderSamples(d, offset));
}

std::vector<float> SynthRenderer::RenderSamples(const SynthDescription& d, Offset offset) {
  const std::int64_t frames = Frames(d);
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  std::vector<float> note;
  if (d.kind == SynthDescription::Kind::SOUND) {
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
      const SynthTone& t = d.layers[i];
      NoiseSource noise(SeedFor(d.seed, i));
      const NoteRender n{t.instrument, t.frequency, t.slideTo > 0.0 ? t.slideTo : t.frequency, ToFrames(t.delay),
                         ToFrames(t.length), false};
      if (frames == 0) continue;
      RenderNote(n, SoundingFrames(n, frames), noise, d.volume * t.instrument.volume, note);
      AddNote(note, n.start, out);
    }
  } else {
    const double secondsPerBeat = 60.0 / d.tempo;
    // A tune repeats itself: a voice renders each of its different notes once and adds it wherever it plays.
    // Noise cannot be shared, as every note draws new values.
    std::map<NoteKey, std::vector<float>> rendered;
    for (std::size_t i = 0; i < d.voices.size(); ++i) {
      const SynthVoice& v = d.voices[i];
      NoiseSource noise(SeedFor(d.seed, i));
      const double slide = std::pow(2.0, v.slide / 12.0);
      const double gain = d.volume * v.instrument.volume;
      const bool shared = v.instrument.wave != SynthWave::NOISE;
      rendered.clear();
      for (const SynthNote& sn : v.notes) {
        if (frames == 0) break;
        // Start and end are rounded from the beat, not accumulated, so a long piece never drifts off the beat.
        const std::int64_t start = ToFrames(sn.startBeats * secondsPerBeat);
        const std::int64_t end = ToFrames((sn.startBeats + sn.beats) * secondsPerBeat);
        const NoteRender n{v.instrument, sn.frequency, sn.frequency * slide, start, end - start, d.loop};
        const std::int64_t count = SoundingFrames(n, frames);
        if (!shared) {
          RenderNote(n, count, noise, gain, note);
          AddNote(note, start, out);
          continue;
        }
        auto [it, isNew] = rendered.try_emplace(NoteKey{n.frequency, n.endFrequency, n.gateFrames, count});
        if (isNew) RenderNote(n, count, noise, gain, it->second);
        AddNote(it->second, start, out);
      }
    }
  }
  if (offset == Offset::REMOVED) RemoveOffset(out, d.kind == SynthDescription::Kind::MUSIC && d.loop);
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

}  // namespace borvak
