#pragma once
// The sound card, through SDL: opens the default output at 44.1 kHz stereo float and fills it from a mixer
// in SDL's audio callback. No SDL type leaks out of this header, so only the app that opens the device sees it.
//
// With no usable output the open fails with an error value and the game runs silent. SDL's "dummy" and
// "disk" drivers count as no output: they would consume samples on a wall-clock thread and make a headless
// run's audio state depend on timing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"

namespace borvak {

class SdlAudioDevice;

struct SdlAudioDeviceResult {
  bool ok = false;
  std::string error;
  std::unique_ptr<SdlAudioDevice> device;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  // The mixer must outlive the device. The device starts playing at once. acceptSilentDrivers lets a test
  // run the callback path on the dummy driver.
  static SdlAudioDeviceResult Open(AudioMixer& mixer, bool acceptSilentDrivers = false);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Lock() override;
  void Unlock() override;
  const std::string& DriverName() const { return _driver; }

 private:
  SdlAudioDevice(AudioMixer& mixer, bool ownsSubsystem) : _mixer(mixer), _ownsSubsystem(ownsSubsystem) {}
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  AudioMixer& _mixer;
  bool _ownsSubsystem;
  std::uint32_t _id = 0;
  std::string _driver;
};

}  // namespace borvak
