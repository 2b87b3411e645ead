#pragma once
// Game controllers through SDL's game-controller API, for the window: controllers are opened as they are
// plugged in (those present at start arrive the same way) and closed as they go, and their buttons and left
// stick become the window's key names through GamepadMapper. Rumble is what the device's vibration calls.
// Nothing is opened in a headless run.
#include <string>

union SDL_Event;

namespace borvak {

class SdlGamepads {
 public:
  // Starts SDL's game-controller subsystem; false (and no controllers, ever) when it cannot start.
  static bool Open();
  static void Close();
  // A controller event: plugs, unplugs, buttons and axes. True with `key` set when it stands for a key.
  static bool Handle(const SDL_Event& event, std::string& key);
  static int Count();
  // Rumbles every open controller that can, for that long; false when none could.
  static bool Rumble(int milliseconds);
};

}  // namespace borvak
