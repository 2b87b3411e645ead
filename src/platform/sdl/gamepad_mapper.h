#pragma once
// What a game controller means to the game, in the window's key names, so a controller reaches play and
// menus exactly as the keyboard does: the d-pad and the left stick are the arrows (a dodge in play, a step
// in menus), the bottom face button is space (a charge in play, a press in menus), the right face button
// is Backspace (a menu's BACK) and Start is Escape (pause; resume in the pause menu).
//
// The stick is read as four directions with hysteresis: leaning it PRESS or further presses the direction
// it leans most towards, once, like a key going down. That direction is held until the stick's lean along it
// drops below RELEASE; only then can a direction be pressed again. So a held stick is one press, and a
// stick wobbling about a diagonal does not press both ways in turn.
namespace borvak {

enum class GamepadButton { A, B, START, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, OTHER };

class GamepadMapper {
 public:
  static constexpr float PRESS = 0.5f;
  static constexpr float RELEASE = 0.3f;

  // The key a button press stands for; null for a button that means nothing.
  static const char* ButtonKey(GamepadButton button);
  // The key the stick's new position presses, if any. x to the right, y up, each -1..1.
  const char* Stick(float x, float y);

 private:
  enum class Direction { NONE, LEFT, RIGHT, UP, DOWN };
  Direction _held = Direction::NONE;
};

}  // namespace borvak
