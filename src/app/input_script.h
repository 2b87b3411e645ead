#pragma once
// Timed input for headless runs, one event a line:
//   TIME tap X Y          a short touch of finger 0 at screen pixel (X, Y)
//   TIME swipe left|right a quick drag of finger 0 from the screen centre
//   TIME touch F PHASE X Y  one raw touch record (PHASE: began, moved, stationary, ended, canceled)
//   TIME key NAME         a key as the window reads it: left, right, up, down, space, escape
// TIME is seconds of the run's unscaled clock. Screen pixels count from the bottom-left corner.
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <vector>

#include "platform/input.h"

namespace borvak {

struct ScriptedEvent {
  double time = 0;
  enum class Kind { TOUCH, KEY } kind = Kind::TOUCH;
  Touch touch;
  std::string key;
};

class InputScript {
 public:
  // Reads a file; on a bad line, false and an error "FILE:LINE: why".
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  // Hands the events due by `now` to the input layer; keys go to `onKey`.
  template <class KeyFn>
  void Feed(double now, KeyFn&& onKey) {
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
      const ScriptedEvent& e = _events[_next++];
      if (e.kind == ScriptedEvent::Kind::KEY) onKey(e.key);
      else Input::Push(e.touch);
    }
  }
  bool Done() const { return _next >= _events.size(); }
  const std::vector<ScriptedEvent>& Events() const { return _events; }

  static constexpr float SCREEN_WIDTH = 540;
  static constexpr float SCREEN_HEIGHT = 960;
  static constexpr double FRAME = 1.0 / 60.0;

  // The gestures a key stands for, shared with the window's keyboard. False for keys that are not gestures.
  static bool KeyGesture(const std::string& key, double time, std::vector<ScriptedEvent>& out);
  static void AddTap(double time, Vec2 at, std::vector<ScriptedEvent>& out);
  static void AddSwipe(double time, bool right, std::vector<ScriptedEvent>& out);

 private:
  std::vector<ScriptedEvent> _events;
  std::size_t _next = 0;
};

}  // namespace borvak
