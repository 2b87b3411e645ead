/*
 * Holds clip samples in one of two ways: handed over at construction, or produced later by a
 * stored render function. Readers go through SampleVector, which runs that function on first use
 * and then returns the stored buffer. FromInterleaved converts other channel counts and rates
 * before building a clip of the first sort.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace borvak {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {
  // Keeps whole frames only: 7 values become 6, which is 3 frames.
  _samples.resize(_samples.size() - _samples.size() % AUDIO_CHANNELS);
  _frames = static_cast<std::int64_t>(_samples.size() / AUDIO_CHANNELS);
}

AudioClip::AudioClip(std::string name, std::int64_t frames, std::function<std::vector<float>()> render)
    : _name(std::move(name)), _frames(std::max<std::int64_t>(frames, 0)), _pending(std::make_unique<Pending>()) {
  _pending->render = std::move(render);
}

const std::vector<float>& AudioClip::SampleVector() const {
  // A finished clip skips call_once; the acquire load in Prepared pairs with the release store
  // below, so a thread that sees done also sees the filled samples.
  if (Prepared()) return _samples;
  std::call_once(_pending->once, [this] {
    _samples = _pending->render();
    // The mixer reads Frames() frames: a render that disagrees must not send it past the end.
    _samples.resize(static_cast<std::size_t>(_frames) * AUDIO_CHANNELS, 0.0f);
    // Frees whatever the function captured, since it is not needed again.
    _pending->render = nullptr;
    _pending->done.store(true, std::memory_order_release);
  });
  return _samples;
}

bool AudioClip::Prepared() const { return !_pending || _pending->done.load(std::memory_order_acquire); }

AudioClip AudioClip::FromInterleaved(std::string name, const std::vector<float>& samples, int channels,
                                     int sampleRate) {
  if ((channels != 1 && channels != 2) || sampleRate <= 0) return AudioClip(std::move(name), {});
  const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
  auto at = [&](std::size_t frame, int side) {
    return samples[frame * static_cast<std::size_t>(channels) + (channels == 2 ? side : 0)];
  };
  std::vector<float> out;
  if (sampleRate == AUDIO_SAMPLE_RATE) {
    out.resize(inFrames * AUDIO_CHANNELS);
    for (std::size_t f = 0; f < inFrames; ++f) {
      out[f * 2] = at(f, 0);
      out[f * 2 + 1] = at(f, 1);
    }
    return AudioClip(std::move(name), std::move(out));
  }
  // Linear interpolation is enough for game sounds; it keeps the length exact to the frame:
  // outFrames = round(inFrames * 44100 / rate).
  const auto outFrames = static_cast<std::size_t>(
      std::llround(static_cast<double>(inFrames) * AUDIO_SAMPLE_RATE / static_cast<double>(sampleRate)));
  out.resize(outFrames * AUDIO_CHANNELS);
  const double step = static_cast<double>(sampleRate) / AUDIO_SAMPLE_RATE;
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double src = static_cast<double>(f) * step;
    const auto i = static_cast<std::size_t>(src);
    const auto t = static_cast<float>(src - static_cast<double>(i));
    // At 22050 Hz the step is 0.5, so output frame 3 reads position 1.5, halfway between input
    // frames 1 and 2. The last input frame has no successor and is blended with itself.
    const std::size_t j = i + 1 < inFrames ? i + 1 : inFrames - 1;
    for (int side = 0; side < 2; ++side) {
      const float a = at(i < inFrames ? i : inFrames - 1, side);
      out[f * 2 + static_cast<std::size_t>(side)] = a + (at(j, side) - a) * t;
    }
  }
  return AudioClip(std::move(name), std::move(out));
}

}  // namespace borvak
