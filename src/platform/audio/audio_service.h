#pragma once
// The one process-wide mixer, and how its time moves: a window opens the sound card, which pulls samples
// on its own thread; a headless run calls AdvanceFrame once a frame instead, optionally mixing into a WAV
// capture. Game code reaches the mixer only between Lock() and the end of the returned guard.
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"

namespace borvak {

struct AudioResult {
  bool ok = false;
  std::string error;
};

class Audio {
 public:
  static AudioMixer& Mixer();
  // nullptr while no sound card is open.
  static AudioDevice* Device();
  // Holds the device's lock for the guard's lifetime; does nothing without a device.
  static AudioDevice::Guard Lock() { return AudioDevice::Guard(Device()); }

  // Opens the sound card for a window. On failure the game runs silent and one line goes to stderr.
  static bool OpenDevice();
  static void CloseDevice();

  // Moves the mix on by one frame of real time; does nothing while a device pulls the samples itself.
  static void AdvanceFrame(float realSeconds);
  // Whether the mix is made into samples (a sound card is open or a capture runs), so clips are heard and
  // are worth synthesising before they play; otherwise time only moves the sources on.
  static bool Mixing();

  // Writes everything the mixer plays from now on to a 44.1 kHz stereo 16-bit WAV. Headless runs only:
  // refused while a device is open, as the device already consumes the mix.
  static AudioResult StartCapture(const std::string& path);
  static AudioResult StopCapture();
  static bool IsCapturing();
};

}  // namespace borvak
