#pragma once
// The desktop window: shows the frame buffer scaled to fit (letterboxed, portrait, resizable) and turns the
// window's events into the engine's terms; game controllers arrive as the keys they stand for
// (sdl_gamepads.h). SDL stays behind this header.
#include <memory>
#include <string>

#include "platform/gfx/image.h"
#include "platform/math.h"
#include "platform/sdl/window_fit.h"

namespace borvak {

struct WindowEvent {
  enum class Kind {
    NONE,
    QUIT,
    KEY,           // key: "left", "right", "up", "down", "space", "escape", "backspace", "return", "f12"
    POINTER_DOWN,  // finger: 0 for the mouse; position in frame-buffer pixels, origin bottom-left
    POINTER_MOVE,
    POINTER_UP,
    FOCUS_GAINED,
    FOCUS_LOST,
    HIDDEN,   // minimised: the application goes to the background
    SHOWN,
  };
  Kind kind = Kind::NONE;
  std::string key;
  int finger = 0;
  Vec2 position;
};

class SdlWindow {
 public:
  ~SdlWindow();
  // Fails with a one-line reason when there is no display. A remembered placement (width above 0) is used as
  // far as it still fits the desktop (window_fit.h); without one the window is centred, portrait, at most 90 %
  // of the display's height.
  static std::unique_ptr<SdlWindow> Open(int frameWidth, int frameHeight, const std::string& title,
                                         const WindowPlacement& placement, std::string& error);
  // The picture beside the title and in the task switcher.
  void SetIcon(const Image& icon);
  // The window's normal place now: while it is maximised or full screen, the place it had before.
  WindowPlacement Placement() const;
  static constexpr int MIN_WIDTH = 135, MIN_HEIGHT = 240;
  bool Poll(WindowEvent& event);
  void Present(const Image& frame);
  // Waits so frames come at most `fps` a second (vertical sync does it where the display offers it).
  void Pace(int fps);
  // What draws the window: the renderer and the video driver, e.g. "opengl on x11".
  std::string GraphicsName() const;

 private:
  SdlWindow() = default;
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace borvak
