/*
 * Turns the text of an input script into a list of events sorted by time, which Feed then hands
 * out as the clock reaches them. Load reads the file and gives its text to Parse, which checks one
 * line at a time and stops at the first bad one. Taps and swipes are expanded at once into touch
 * records one FRAME apart, while keys and tap-ons keep their name until they are due. The gesture
 * helpers append to whatever list the caller passes, so they also work without a loaded script.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/file_reader.h"

namespace borvak {

namespace {
// The whole word has to be a number: "1.5s" leaves text after the parsed part and fails, as does
// an empty word. strtod itself accepts "inf" and "nan" and turns "1e999" into infinity, so the
// finite test rejects those.
bool ParseNumber(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}
// Prints a limit without decimals or exponent, so 1e9 reads 1000000000 in the message.
std::string Shown(double limit) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.0f", limit);
  return text;
}
const char* KEYS[] = {"left", "right", "up", "down", "space", "return", "escape", "backspace"};
}  // namespace

// A press and a lift at the same spot, one FRAME apart: a tap at 2.0 lifts at about 2.0167.
void InputScript::AddTap(double time, Vec2 at, std::vector<ScriptedEvent>& out) {
  out.push_back({time, ScriptedEvent::Kind::TOUCH, {0, TouchPhase::BEGAN, at}, {}});
  out.push_back({time + FRAME, ScriptedEvent::Kind::TOUCH, {0, TouchPhase::ENDED, at}, {}});
}

// Three records one FRAME apart, so a swipe at 2.0 lifts at about 2.0333. It starts at (270, 480)
// and ends 80 pixels to the side, at x 350 for right or 190 for left, with y unchanged.
void InputScript::AddSwipe(double time, bool right, std::vector<ScriptedEvent>& out) {
  const Vec2 from{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2};
  const Vec2 to = from + Vec2(right ? 80.0f : -80.0f, 0);
  out.push_back({time, ScriptedEvent::Kind::TOUCH, {0, TouchPhase::BEGAN, from}, {}});
  out.push_back({time + FRAME, ScriptedEvent::Kind::TOUCH, {0, TouchPhase::MOVED, to}, {}});
  out.push_back({time + 2 * FRAME, ScriptedEvent::Kind::TOUCH, {0, TouchPhase::ENDED, to}, {}});
}

// Appends nothing when it returns false, as it does for down, escape and backspace; the caller has
// to give those keys their meaning.
bool InputScript::KeyGesture(const std::string& key, double time, std::vector<ScriptedEvent>& out) {
  if (key == "left" || key == "right") {
    AddSwipe(time, key == "right", out);
    return true;
  }
  if (key == "space" || key == "up" || key == "return") {
    AddTap(time, {SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2}, out);
    return true;
  }
  return false;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  TextFileResult file = ReadTextFile(path);
  if (!file.ok) {
    error = file.error;
    return false;
  }
  return Parse(file.text, ShownPath(path), error);
}

// Replaces whatever the script held before. On false, the events of the lines before the bad one
// are still in _events, not yet sorted.
bool InputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  _events.clear();
  _next = 0;
  _name = name;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank lines and comments are skipped, so the number in an error is the line's
    // place in the file.
    ++number;
    // Returns false in every case, so a check can set the error and leave Parse in one statement.
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    // A position off the screen is a mistake in the file, not a touch that nothing would ever see.
    auto offScreen = [&](double x, double y) {
      // Both edges count as on the screen: x 540 passes and x 540.5 does not.
      if (x >= 0 && x <= SCREEN_WIDTH && y >= 0 && y <= SCREEN_HEIGHT) return false;
      std::ostringstream why;
      why << "(" << x << ", " << y << ") is outside the " << SCREEN_WIDTH << " x " << SCREEN_HEIGHT
          << " screen (x 0 to " << SCREEN_WIDTH << ", y 0 to " << SCREEN_HEIGHT << " from the bottom left)";
      // fail gives false, and the negation turns it into "yes, off the screen" with the error
      // already set.
      return !fail(why.str());
    };
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting on white space accepts tabs and repeated spaces, and drops the carriage return of
    // a file with Windows line ends.
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0].starts_with("#")) continue;
    double t = 0;
    if (!ParseNumber(w[0], t) || t < 0 || t > MAX_TIME)
      return fail("a line starts with a time in seconds (0 to " + Shown(MAX_TIME) + "), got '" + w[0] + "'");
    if (w.size() < 2) return fail("a time needs an event: tap, tap-on, swipe, touch or key");
    const std::string& kind = w[1];
    // Both numbers, then on the screen; only then are they narrowed to the float the touch keeps.
    auto position = [&](const std::string& xWord, const std::string& yWord, Vec2& at, const char* form) {
      double x = 0, y = 0;
      if (!ParseNumber(xWord, x) || !ParseNumber(yWord, y))
        return fail(std::string("expected '") + form + "' with X and Y numbers");
      if (offScreen(x, y)) return false;
      at = {static_cast<float>(x), static_cast<float>(y)};
      return true;
    };
    if (kind == "tap") {
      Vec2 at;
      if (w.size() != 4) return fail("expected 'TIME tap X Y'");
      if (!position(w[2], w[3], at, "TIME tap X Y")) return false;
      AddTap(t, at, _events);
    } else if (kind == "tap-on") {
      if (w.size() != 3) return fail("expected 'TIME tap-on NAME'");
      // The element is looked up only when the press is due, so the position stays empty here.
      // Both records carry the kind TAP_ON because Feed fills in the lift from the spot it stored
      // at the press.
      _events.push_back({t, ScriptedEvent::Kind::TAP_ON, {0, TouchPhase::BEGAN, {}}, w[2], number});
      _events.push_back({t + FRAME, ScriptedEvent::Kind::TAP_ON, {0, TouchPhase::ENDED, {}}, w[2], number});
    } else if (kind == "swipe") {
      if (w.size() != 3 || (w[2] != "left" && w[2] != "right")) return fail("expected 'TIME swipe left' or 'TIME swipe right'");
      AddSwipe(t, w[2] == "right", _events);
    } else if (kind == "touch") {
      double f = 0;
      Vec2 at;
      if (w.size() != 6) return fail("expected 'TIME touch FINGER PHASE X Y'");
      // The range is checked before the cast to int below, so the cast cannot overflow. Comparing
      // with floor refuses 1.5 but lets "1e2" through as finger 100.
      if (!ParseNumber(w[2], f) || f < 0 || f > MAX_FINGER || f != std::floor(f))
        return fail("expected 'TIME touch FINGER PHASE X Y': FINGER is a whole number from 0 to " +
                    std::to_string(MAX_FINGER) + ", got '" + w[2] + "'");
      if (!position(w[4], w[5], at, "TIME touch FINGER PHASE X Y")) return false;
      static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::BEGAN},
                                                                  {"moved", TouchPhase::MOVED},
                                                                  {"stationary", TouchPhase::STATIONARY},
                                                                  {"ended", TouchPhase::ENDED},
                                                                  {"canceled", TouchPhase::CANCELED}};
      auto it = std::find_if(std::begin(phases), std::end(phases), [&](const auto& p) { return w[3] == p.first; });
      if (it == std::end(phases)) return fail("unknown touch phase '" + w[3] + "' (began, moved, stationary, ended, canceled)");
      _events.push_back({t, ScriptedEvent::Kind::TOUCH, {static_cast<int>(f), it->second, at}, {}});
    } else if (kind == "key") {
      if (w.size() != 3 || std::find(std::begin(KEYS), std::end(KEYS), w[2]) == std::end(KEYS))
        return fail("expected 'TIME key NAME' with NAME one of left, right, up, down, space, return, escape, backspace");
      // What a key means is decided when it is due: it depends on whether a menu is open then.
      _events.push_back({t, ScriptedEvent::Kind::KEY, {}, w[2]});
    } else {
      return fail("unknown event '" + kind + "' (tap, tap-on, swipe, touch, key)");
    }
  }
  // Feed stops at the first event that is not yet due, so the list must be in time order even when
  // the file is not. Expanded gestures can interleave: with taps at 1.0 and 1.01, the second press
  // comes before the first lift at about 1.0167. The stable sort keeps events of equal time in
  // file order.
  std::stable_sort(_events.begin(), _events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return true;
}

}  // namespace borvak
