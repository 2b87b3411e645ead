/*
 * Owns the single mixer and decides what drives its clock: an open sound card, a WAV capture or
 * plain stepping. OpenDevice and StartCapture each refuse while the other is active, so the mix
 * has one consumer at a time. AdvanceFrame picks the matching path for a frame and leaves the
 * mixer alone while a device is open.
 */
#include "platform/audio/audio_service.h"

#include <cstdio>
#include <vector>

#include "platform/audio/wav_writer.h"
#include "platform/sdl/sdl_audio_device.h"

namespace borvak {

namespace {
struct State {
  std::unique_ptr<SdlAudioDevice> device;
  WavWriter capture;
  // Kept between frames so that its memory is reused.
  std::vector<float> block;
};

State& S() {
  // Never destroyed: sources on entities that outlive main() still reach the mixer from their destructors.
  static State* s = new State;
  return *s;
}
}  // namespace

AudioMixer& Audio::Mixer() {
  static AudioMixer* mixer = new AudioMixer;
  return *mixer;
}

AudioDevice* Audio::Device() { return S().device.get(); }

bool Audio::OpenDevice() {
  State& s = S();
  if (s.device) return true;
  if (s.capture.IsOpen()) {
    std::fprintf(stderr, "audio: a capture is running, the sound card stays closed\n");
    return false;
  }
  // The card starts pulling at once: what already plays gets its samples now, not on the card's thread.
  Mixer().PrepareClips();
  auto r = SdlAudioDevice::Open(Mixer());
  if (!r.ok) {
    std::fprintf(stderr, "audio: %s; running silent\n", r.error.c_str());
    return false;
  }
  // Stored only on success: after a failure Device() stays null, guards do nothing and
  // AdvanceFrame goes on moving time.
  s.device = std::move(r.device);
  return true;
}

void Audio::CloseDevice() { S().device.reset(); }

void Audio::AdvanceFrame(float realSeconds) {
  State& s = S();
  if (s.device || realSeconds <= 0) return;
  if (!s.capture.IsOpen()) {
    Mixer().Advance(realSeconds);
    return;
  }
  const int frames = Mixer().MixFor(realSeconds, s.block);
  // A failed write ends the capture, not the run.
  if (auto r = s.capture.Write(s.block.data(), frames); !r.ok) {
    std::fprintf(stderr, "audio: %s; capture stopped\n", r.error.c_str());
    s.capture.Close();
  }
}

AudioResult Audio::StartCapture(const std::string& path) {
  State& s = S();
  if (s.device) return {false, path + ": cannot capture while the sound card plays"};
  if (s.capture.IsOpen()) {
    // The earlier capture is finished first, and if closing it fails the new one is not opened.
    if (auto r = s.capture.Close(); !r.ok) return {false, r.error};
  }
  auto r = s.capture.Open(path);
  return {r.ok, r.error};
}

AudioResult Audio::StopCapture() {
  State& s = S();
  // Stopping when nothing is captured counts as success.
  if (!s.capture.IsOpen()) return {true, ""};
  auto r = s.capture.Close();
  return {r.ok, r.error};
}

bool Audio::IsCapturing() { return S().capture.IsOpen(); }

bool Audio::Mixing() { return S().device || S().capture.IsOpen(); }

}  // namespace borvak
