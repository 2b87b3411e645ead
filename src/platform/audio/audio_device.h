#pragma once
// An output that pulls samples from an AudioMixer on a thread of its own. The game holds the device's lock
// around its mixer calls, with a Guard; without a device (a headless run, or no sound card) the guard is
// handed nullptr and does nothing, so the same game code runs either way.
namespace borvak {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  class Guard {
   public:
    explicit Guard(AudioDevice* device) : _device(device) {
      if (_device) _device->Lock();
    }
    ~Guard() {
      if (_device) _device->Unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    AudioDevice* _device;
  };
};

}  // namespace borvak
