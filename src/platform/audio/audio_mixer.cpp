/*
 * Keeps sources in a reusable slot array and turns the playing ones into one stereo stream. A
 * handle is an index plus a generation, and Find checks both before a call touches a slot. Mix
 * adds each playing source into a cleared buffer through MixSource and then runs Limit over the
 * sum, while Advance only moves positions. Both end in Step, which decides whether a source wraps
 * or stops, and FramesFor turns seconds into whole frames for Advance and MixFor.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace borvak {
namespace {

// Guards the frame count of Advance against 735.0 arriving as 734.9999999.
constexpr double FRAME_EPSILON = 1e-7;
// A frame of a headless run never lasts this long; the cap keeps a bad time step from allocating gigabytes.
constexpr std::int64_t MAX_MIX_FOR_FRAMES = 60ll * AUDIO_SAMPLE_RATE;

// Leaves values up to the knee alone and squeezes the rest into the room below the ceiling with
// tanh, keeping the sign. An input of 1.0 is 0.25 over the knee with 0.135 of room, so it comes
// out near 0.879.
float SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= AudioMixer::CLIP_KNEE) return x;
  const float room = AudioMixer::CEILING - AudioMixer::CLIP_KNEE;
  const float y = AudioMixer::CLIP_KNEE + room * std::tanh((a - AudioMixer::CLIP_KNEE) / room);
  return x < 0 ? -y : y;
}

// One-pole smoothing per frame for a time constant of this many seconds.
float Coefficient(float seconds) {
  // For 0.001 s, or 44.1 frames, this gives about 0.022: each frame closes that share of the
  // remaining distance, about 63% after 44 frames.
  return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(AUDIO_SAMPLE_RATE)));
}

// Clip returns a reference, so an absent handle needs an empty pointer that outlives the call.
const std::shared_ptr<const AudioClip> NO_CLIP;

}  // namespace

AudioSourceId AudioMixer::CreateSource() {
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_sources.size());
    _sources.emplace_back();
  }
  Source& s = _sources[index];
  // The generation survives the reset of the slot. Starting again at 1 would make handles from an
  // earlier owner match the new source.
  const std::uint32_t generation = s.generation;
  s = Source{};
  s.generation = generation;
  s.alive = true;
  ++_liveSources;
  return {index, generation};
}

void AudioMixer::DestroySource(AudioSourceId id) {
  Source* s = Find(id);
  if (!s) return;
  s->alive = false;
  s->clip.reset();
  s->state = State::STOPPED;
  // Skip 0 on wrap-around: it is the "no source" generation.
  if (++s->generation == 0) s->generation = 1;
  _free.push_back(id.index);
  --_liveSources;
}

AudioMixer::Source* AudioMixer::Find(AudioSourceId id) {
  if (id.index >= _sources.size()) return nullptr;
  Source& s = _sources[id.index];
  return (s.alive && s.generation == id.generation) ? &s : nullptr;
}

const AudioMixer::Source* AudioMixer::Find(AudioSourceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

bool AudioMixer::IsValid(AudioSourceId id) const { return Find(id) != nullptr; }

int AudioMixer::PlayingCount() const {
  return static_cast<int>(std::count_if(_sources.begin(), _sources.end(), [](const Source& s) {
    return s.alive && s.state == State::PLAYING;
  }));
}

void AudioMixer::SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) {
  if (Source* s = Find(id)) {
    // The old position could lie past the end of the new clip, and MixSource relies on it being
    // inside.
    s->clip = std::move(clip);
    s->state = State::STOPPED;
    s->position = 0;
  }
}

const std::shared_ptr<const AudioClip>& AudioMixer::Clip(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->clip : NO_CLIP;
}

void AudioMixer::SetLoop(AudioSourceId id, bool loop) {
  if (Source* s = Find(id)) s->loop = loop;
}

bool AudioMixer::Loop(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->loop;
}

void AudioMixer::SetVolume(AudioSourceId id, float volume) {
  // NaN would poison the mix for as long as the source plays.
  if (Source* s = Find(id)) s->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::Volume(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->volume : 0.0f;
}

void AudioMixer::Play(AudioSourceId id) {
  Source* s = Find(id);
  if (!s) return;
  s->position = 0;
  // A fresh start takes its gain at once; otherwise it would ramp from whatever gain the previous
  // playback ended with.
  s->snapGain = true;
  // Refusing empty clips here also keeps Step from taking a remainder by a length of zero.
  s->state = (s->clip && !s->clip->Empty()) ? State::PLAYING : State::STOPPED;
}

void AudioMixer::Stop(AudioSourceId id) {
  if (Source* s = Find(id)) {
    s->state = State::STOPPED;
    s->position = 0;
  }
}

void AudioMixer::Pause(AudioSourceId id) {
  Source* s = Find(id);
  if (s && s->state == State::PLAYING) s->state = State::PAUSED;
}

void AudioMixer::Resume(AudioSourceId id) {
  Source* s = Find(id);
  if (s && s->state == State::PAUSED) {
    s->state = State::PLAYING;
    s->snapGain = true;
  }
}

bool AudioMixer::IsPlaying(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->state == State::PLAYING;
}

bool AudioMixer::IsPaused(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->state == State::PAUSED;
}

std::int64_t AudioMixer::PositionFrames(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->position : 0;
}

double AudioMixer::Position(AudioSourceId id) const {
  return static_cast<double>(PositionFrames(id)) / AUDIO_SAMPLE_RATE;
}

void AudioMixer::PrepareClips() const {
  for (const Source& s : _sources)
    if (s.alive && s.state != State::STOPPED && s.clip) s.clip->Prepare();
}

void AudioMixer::SetMasterVolume(float volume) {
  _master = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// With a clip of 100 frames at position 90, a step of 25 puts a looping source at 15 and stops any
// other one at 0. The remainder also covers steps longer than several rounds of the clip.
void AudioMixer::Step(Source& s, std::int64_t frames) const {
  const std::int64_t length = s.clip->Frames();
  s.position += frames;
  if (s.position < length) return;
  if (s.loop) {
    s.position %= length;
  } else {
    s.state = State::STOPPED;
    s.position = 0;
  }
}

// Adds one source to the block, moving its gain in a straight line from the last applied value to
// the target. Going from 0 to 1 over 4 frames uses 0.25, 0.5, 0.75 and 1. The caller must pass a
// positive frame count and a clip that is not empty.
void AudioMixer::MixSource(Source& s, float* out, int frames) const {
  const float target = s.volume * _master;
  if (s.snapGain) s.appliedGain = target;
  s.snapGain = false;
  const float start = s.appliedGain;
  const float step = (target - start) / static_cast<float>(frames);
  const float* samples = s.clip->Samples();
  const std::int64_t length = s.clip->Frames();
  std::int64_t pos = s.position;
  int done = 0;
  while (done < frames) {
    // Each pass runs to the end of the block or of the clip, whichever is nearer, so a short loop
    // may take several passes.
    const int n = static_cast<int>(std::min<std::int64_t>(frames - done, length - pos));
    const float* in = samples + pos * AUDIO_CHANNELS;
    float* o = out + static_cast<std::ptrdiff_t>(done) * AUDIO_CHANNELS;
    if (step == 0.0f) {
      for (int i = 0; i < n * AUDIO_CHANNELS; ++i) o[i] += in[i] * start;
    } else {
      for (int i = 0; i < n; ++i) {
        const float g = start + step * static_cast<float>(done + i + 1);
        o[i * 2] += in[i * 2] * g;
        o[i * 2 + 1] += in[i * 2 + 1] * g;
      }
    }
    done += n;
    pos += n;
    if (pos < length) break;
    // The rest of the block gets nothing from this source.
    if (!s.loop) break;
    pos = 0;
  }
  s.appliedGain = target;
  // The loop worked on a copy of the position, so the whole block is counted here once.
  Step(s, frames);
}

void AudioMixer::Mix(float* interleavedStereo, int frames) {
  if (!interleavedStereo || frames <= 0) return;
  std::fill(interleavedStereo, interleavedStereo + static_cast<std::ptrdiff_t>(frames) * AUDIO_CHANNELS, 0.0f);
  for (Source& s : _sources) {
    if (s.alive && s.state == State::PLAYING) MixSource(s, interleavedStereo, frames);
  }
  // Runs even when nothing plays, which lets the limiter gain recover during silence.
  Limit(interleavedStereo, frames);
}

// Both channels share the gain, so a loud effect on one side does not move the picture.
void AudioMixer::Limit(float* out, int frames) {
  static const float attack = Coefficient(LIMIT_ATTACK_SECONDS);
  static const float release = Coefficient(LIMIT_RELEASE_SECONDS);
  float gain = _limitGain;
  for (int i = 0; i < frames; ++i) {
    float* frame = out + static_cast<std::ptrdiff_t>(i) * AUDIO_CHANNELS;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // A peak of 1.4 asks for a gain of 0.5. The gain only moves towards it, fast when falling and
    // slowly when rising, so SoftClip still has to catch the first loud frames.
    const float wanted = peak > LIMIT_THRESHOLD ? LIMIT_THRESHOLD / peak : 1.0f;
    gain += (wanted < gain ? attack : release) * (wanted - gain);
    // Back at rest the gain is exactly 1, so quiet passages are not touched at all.
    if (gain > 0.9995f) gain = 1.0f;
    frame[0] = SoftClip(frame[0] * gain);
    frame[1] = SoftClip(frame[1] * gain);
  }
  // Carried into the next block, so the result does not jump at block borders.
  _limitGain = gain;
}

std::int64_t AudioMixer::FramesFor(double seconds) {
  // Also refuses NaN and values no frame counter can hold.
  if (!(seconds > 0) || seconds > 1e9) return 0;
  // Steps of 0.001 s are 44.1 frames each: nine calls return 44, and the tenth returns 45 as the
  // carried tenths add up to a whole frame.
  const double exact = _frameCarry + seconds * AUDIO_SAMPLE_RATE;
  const double whole = std::floor(exact + FRAME_EPSILON);
  // May end slightly below zero when the epsilon rounded up; the next call takes that back, so the
  // total does not drift.
  _frameCarry = exact - whole;
  return static_cast<std::int64_t>(whole);
}

void AudioMixer::Advance(double seconds) {
  const std::int64_t frames = FramesFor(seconds);
  if (frames == 0) return;
  for (Source& s : _sources) {
    if (s.alive && s.state == State::PLAYING) {
      // No block was produced to ramp over, so the next mixed one starts at the gain of that
      // moment.
      s.snapGain = true;
      Step(s, frames);
    }
  }
}

int AudioMixer::MixFor(double seconds, std::vector<float>& out) {
  // Frames beyond the cap are dropped, not carried to the next call.
  const int frames = static_cast<int>(std::min<std::int64_t>(FramesFor(seconds), MAX_MIX_FOR_FRAMES));
  out.resize(static_cast<std::size_t>(frames) * AUDIO_CHANNELS);
  Mix(out.data(), frames);
  return frames;
}

}  // namespace borvak
