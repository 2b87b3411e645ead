#pragma once
// Timed input for headless runs, one event a line:
//   TIME tap X Y          a short touch of finger 0 at screen pixel (X, Y)
//   TIME swipe left|right a quick drag of finger 0 from the screen centre
//   TIME touch F PHASE X Y  one raw touch record (PHASE: began, moved, stationary, ended, canceled); a
//                         finger of 1 or more is a finger on a touch screen, as the window numbers them
//   TIME key NAME         a key as the window reads it: left, right, up, down, space, return, escape,
//                         backspace; it moves or presses the interface's selection while a navigable
//                         panel is open (Escape and Backspace its back button), and otherwise stands for
//                         a gesture (arrows swipe, space, up and Enter tap;
//                         Escape pauses)
//   TIME tap-on NAME      a short touch at the screen centre of the interface element of that name; an
//                         error naming the line when no such element is visible at that time
// TIME is seconds of the run's unscaled clock, 0 to MAX_TIME. Screen pixels count from the bottom-left
// corner and must lie on the screen, edges included; FINGER is a whole number from 0 to
// MAX_FINGER. A number outside its range is an error naming the line. Blank lines and lines starting with
// '#' are skipped. The file is read only if it is a regular file within CONTENT_FILE_LIMIT.
#include <string>
#include <vector>

#include "platform/input.h"

namespace borvak {

struct ScriptedEvent {
  double time = 0;
  enum class Kind { TOUCH, KEY, TAP_ON } kind = Kind::TOUCH;
  Touch touch;
  std::string key;  // the key, or the element's name for TAP_ON
  int line = 0;     // TAP_ON: the line it came from, for the error
};

class InputScript {
 public:
  // Reads a file; on a bad line, false and an error "FILE:LINE: why".
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  // Hands the events due by `now` to the input layer; keys go to `onKey(name, time)`. A tap-on finds its element
  // through `locate(name, centre)` when its press is due, and the lift lands where the press did; when the
  // element cannot be found, Feed stops and returns false with `error` naming the line.
  template <class KeyFn, class LocateFn>
  bool Feed(double now, KeyFn&& onKey, LocateFn&& locate, std::string& error) {
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
      ScriptedEvent e = _events[_next++];
      if (e.kind == ScriptedEvent::Kind::KEY) {
        onKey(e.key, e.time);
        continue;
      }
      if (e.kind == ScriptedEvent::Kind::TAP_ON) {
        if (e.touch.phase == TouchPhase::BEGAN) {
          if (!locate(e.key, _tapOnAt)) {
            error = _name + ":" + std::to_string(e.line) + ": no visible interface element named '" + e.key + "'";
            return false;
          }
        }
        e.touch.position = _tapOnAt;
      }
      if (e.kind == ScriptedEvent::Kind::TOUCH && e.touch.fingerId >= 1) Input::SetTouchScreen(true);
      Input::Push(e.touch);
    }
    return true;
  }
  template <class KeyFn>
  void Feed(double now, KeyFn&& onKey) {
    std::string ignored;
    Feed(now, onKey, [](const std::string&, Vec2&) { return false; }, ignored);
  }
  bool Done() const { return _next >= _events.size(); }
  const std::vector<ScriptedEvent>& Events() const { return _events; }

  static constexpr float SCREEN_WIDTH = 540;
  static constexpr float SCREEN_HEIGHT = 960;
  static constexpr double FRAME = 1.0 / 60.0;
  static constexpr double MAX_TIME = 1e9;  // about 31 years
  static constexpr int MAX_FINGER = 1000;  // the window numbers real fingers 1 to 1000

  // The gestures a key stands for, shared with the window's keyboard. False for keys that are not gestures.
  static bool KeyGesture(const std::string& key, double time, std::vector<ScriptedEvent>& out);
  static void AddTap(double time, Vec2 at, std::vector<ScriptedEvent>& out);
  static void AddSwipe(double time, bool right, std::vector<ScriptedEvent>& out);

 private:
  std::vector<ScriptedEvent> _events;
  std::size_t _next = 0;
  std::string _name;
  Vec2 _tapOnAt;
};

}  // namespace borvak
