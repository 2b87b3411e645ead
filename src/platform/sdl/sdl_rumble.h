#pragma once
// Rumble on the first connected game controller that has it, through SDL's game-controller rumble; nothing
// happens without one. Self-contained: it opens its own reference to the controller, so it neither needs nor
// disturbs whatever else reads the controllers.
namespace borvak {

class SdlRumble {
 public:
  // strength 0..1 for both motors. False when no controller took the request.
  static bool Play(int milliseconds, float strength);
  // Lets the controller and the subsystem go.
  static void Close();
};

}  // namespace borvak
