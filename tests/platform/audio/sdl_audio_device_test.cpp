#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio_device.h"

namespace borvak {
namespace {

// Runs with SDL's dummy driver so no sound card is needed; restores the caller's choice afterwards.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) _saved = v;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (_saved.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", _saved.c_str(), 1);
    }
  }
  std::string _saved;
};

TEST_F(SdlAudioDeviceTest, NoRealOutputIsAnErrorAndTheMixerStaysUsable) {
  AudioMixer mixer;
  const auto r = SdlAudioDevice::Open(mixer);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.device, nullptr);
  EXPECT_EQ(r.error, "no audio output (driver 'dummy')");
  // The game goes on silent: no device, the guard does nothing, the mixer still keeps state.
  AudioDevice::Guard guard(r.device.get());
  const AudioSourceId s = mixer.CreateSource();
  mixer.SetClip(s, std::make_shared<const AudioClip>("c", std::vector<float>(200, 0.1f)));
  mixer.Play(s);
  mixer.Advance(50.0 / AUDIO_SAMPLE_RATE);
  EXPECT_EQ(mixer.PositionFrames(s), 50);
}

// The callback path: the device thread pulls from the mixer, and the game reaches the mixer under the lock.
TEST_F(SdlAudioDeviceTest, CallbackPullsFromTheMixer) {
  AudioMixer mixer;
  const auto r = SdlAudioDevice::Open(mixer, true);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.device->DriverName(), "dummy");
  AudioSourceId s;
  {
    AudioDevice::Guard guard(r.device.get());
    s = mixer.CreateSource();
    mixer.SetClip(s, std::make_shared<const AudioClip>("c", std::vector<float>(2 * AUDIO_SAMPLE_RATE, 0.1f)));
    mixer.SetLoop(s, true);
    mixer.Play(s);
  }
  // Waits for progress, not for a time: the bound only keeps a broken device from hanging the suite.
  bool moved = false;
  for (int i = 0; i < 500 && !moved; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    AudioDevice::Guard guard(r.device.get());
    moved = mixer.PositionFrames(s) > 0;
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace borvak
