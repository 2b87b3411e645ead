#pragma once
// Touches as the game sees them. A backend (window or input file) pushes touch records for each frame;
// gesture recognisers read them in their passes.
//
// Touches are never lost to the step rate: while time runs, the touch list of a frame in which no recognition
// pass ran (no physics step fell in it) is carried over and the next frame's touches are appended to it, so
// every began and ended phase reaches at least one pass. While time stands still (a pause) nothing is carried:
// touches made then belong to whoever recognises them then, not to the game after it resumes. Recognisers
// work through the list in order, so a finger can appear more than once in it (began, then moved, then
// ended); each record carries the frame it arrived in, so a recogniser can skip records it has already seen
// or that arrived before it was running.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"

namespace borvak {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::BEGAN;
  Vec2 position;  // screen pixels, origin at the bottom left (y up), like world space
  std::uint64_t frame = 0;  // the frame the record arrived in; set by the input layer
};

class Input {
 public:
  static int TouchCount() { return static_cast<int>(S().touches.size()); }
  static const Touch& GetTouch(int i) { return S().touches[static_cast<std::size_t>(i)]; }
  // A recogniser calls this once per pass, so the engine knows the frame's touches were seen.
  static void NoteRecognitionPass() { S().seen = true; }

  static bool MouseEmulation() { return S().mouseEmulation; }
  static void SetMouseEmulation(bool on) { S().mouseEmulation = on; }
  static float VerticalAxis() { return S().verticalAxis; }  // -1..1, raw (no smoothing)
  static float HorizontalAxis() { return S().horizontalAxis; }  // -1..1, raw; interface navigation only
  // The interface's submit button (Enter) was pressed this frame.
  static bool SubmitPressed() { return S().submit; }
  // The interface's cancel button (Escape, Backspace) was pressed this frame: an open menu's BACK.
  static bool CancelPressed() { return S().cancel; }

  // Whether the player plays on a touch screen: set when a finger touches one, cleared when a key stands
  // for a gesture, so hints can name the gesture or the key the player actually uses.
  static bool TouchScreen() { return S().touchScreen; }
  static void SetTouchScreen(bool touchScreen) { S().touchScreen = touchScreen; }

  // Whether the user-interface layer has an element under this finger; false while no interface exists.
  static bool IsFingerOverUi(int fingerId) { return S().overUi ? S().overUi(fingerId) : false; }
  static void SetUiQuery(std::function<bool(int)> query) { S().overUi = std::move(query); }

  // Backend side.
  static void Push(const Touch& t) { S().incoming.push_back(t); }
  static void SetVerticalAxis(float v) { S().verticalAxis = v; }
  static void SetHorizontalAxis(float v) { S().horizontalAxis = v; }
  static void SetSubmit(bool pressed) { S().submit = pressed; }
  static void SetCancel(bool pressed) { S().cancel = pressed; }
  // timeRunning: whether the time scale lets physics steps run this frame.
  static void BeginFrame(std::uint64_t frame, bool timeRunning);
  static void Reset() { S() = State{}; }
  static const std::vector<Touch>& FrameEvents() { return S().frameEvents; }  // this frame's new records only

 private:
  struct State {
    // Room for a few fingers over a few frames, so that a first touch in play allocates nothing.
    static constexpr std::size_t TOUCHES_AHEAD = 16;
    State() {
      touches.reserve(TOUCHES_AHEAD);
      incoming.reserve(TOUCHES_AHEAD);
      frameEvents.reserve(TOUCHES_AHEAD);
    }
    std::vector<Touch> touches;
    std::vector<Touch> incoming;
    std::vector<Touch> frameEvents;
    bool seen = true;
    bool mouseEmulation = true;
    float verticalAxis = 0;
    float horizontalAxis = 0;
    bool submit = false;
    bool cancel = false;
    bool touchScreen = false;
    std::function<bool(int)> overUi;
  };
  static State& S() {
    static State s;
    return s;
  }
};

}  // namespace borvak
