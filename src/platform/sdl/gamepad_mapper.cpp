/*
 * Maps buttons through a fixed table and stick positions through one remembered direction, so each
 * Stick call depends on the calls before it and each controller needs its own mapper.
 */
#include "platform/sdl/gamepad_mapper.h"

#include <initializer_list>

namespace borvak {

const char* GamepadMapper::ButtonKey(GamepadButton button) {
  switch (button) {
    case GamepadButton::A: return "space";
    case GamepadButton::B: return "backspace";
    case GamepadButton::START: return "escape";
    case GamepadButton::DPAD_UP: return "up";
    case GamepadButton::DPAD_DOWN: return "down";
    case GamepadButton::DPAD_LEFT: return "left";
    case GamepadButton::DPAD_RIGHT: return "right";
    case GamepadButton::OTHER: return nullptr;
  }
  return nullptr;
}

const char* GamepadMapper::Stick(float x, float y) {
  auto along = [&](Direction d) {
    switch (d) {
      case Direction::LEFT: return -x;
      case Direction::RIGHT: return x;
      case Direction::UP: return y;
      case Direction::DOWN: return -y;
      case Direction::NONE: break;
    }
    return 0.0f;
  };
  if (_held != Direction::NONE) {
    // With left held, x = -0.35 still holds; at -0.2 the hold ends and the same position is tested
    // for a new press.
    if (along(_held) >= RELEASE) return nullptr;
    _held = Direction::NONE;
  }
  Direction towards = Direction::NONE;
  // Starting at PRESS rules out smaller leans. On a tie the later direction wins: x = y = 0.7
  // gives up, not right.
  float most = PRESS;
  for (Direction d : {Direction::LEFT, Direction::RIGHT, Direction::UP, Direction::DOWN})
    if (along(d) >= most) most = along(d), towards = d;
  _held = towards;
  switch (towards) {
    case Direction::LEFT: return "left";
    case Direction::RIGHT: return "right";
    case Direction::UP: return "up";
    case Direction::DOWN: return "down";
    case Direction::NONE: break;
  }
  return nullptr;
}

}  // namespace borvak
