#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <cstring>

namespace borvak {
namespace {

// About 23 ms: short enough that a sound starts with its frame, long enough not to starve on a busy machine.
constexpr Uint16 BUFFER_FRAMES = 1024;

}  // namespace

SdlAudioDeviceResult SdlAudioDevice::Open(AudioMixer& mixer, bool acceptSilentDrivers) {
  const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
  if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return {false, std::string("no audio output: ") + SDL_GetError(), nullptr};
  }
  // From here the device owns the subsystem; its destructor (or this early return) closes it again.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer, ownsSubsystem));
  const char* driver = SDL_GetCurrentAudioDriver();
  device->_driver = driver ? driver : "";
  const bool silent = device->_driver == "dummy" || device->_driver == "disk";
  if (device->_driver.empty() || (silent && !acceptSilentDrivers)) {
    return {false, "no audio output (driver '" + device->_driver + "')", nullptr};
  }

  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = AUDIO_SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = AUDIO_CHANNELS;
  want.samples = BUFFER_FRAMES;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have;
  // No allowed changes: SDL converts to whatever the hardware wants, so the mixer always sees its own format.
  device->_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->_id == 0) return {false, std::string("cannot open the audio output: ") + SDL_GetError(), nullptr};
  SDL_PauseAudioDevice(device->_id, 0);
  return {true, "", std::move(device)};
}

SdlAudioDevice::~SdlAudioDevice() {
  if (_id != 0) SDL_CloseAudioDevice(_id);
  if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Lock() {
  if (_id != 0) SDL_LockAudioDevice(_id);
}

void SdlAudioDevice::Unlock() {
  if (_id != 0) SDL_UnlockAudioDevice(_id);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  // SDL holds the device lock while it calls us, so the game's Guard keeps it out of the mixer.
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * AUDIO_CHANNELS);
  device->_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace borvak
