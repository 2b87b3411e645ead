/*
 * Shows frame images in an SDL window and turns SDL's events into WindowEvents. Open builds
 * window, renderer and streaming texture in that order, each needing the one before. Present
 * uploads a frame and draws it letterboxed into `dest`; Poll maps pointer positions back through
 * the same `dest`, so the two must agree. Pace spaces the frames by the time of its own last wait.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_gamepads.h"

namespace borvak {

// Owns the SDL handles. Null ones are skipped on destruction, so an Open that fails halfway only
// has to drop the object.
struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int frameW = 0, frameH = 0;
  // Set by a left press and cleared by its release; motion counts only in between, so hovering
  // gives no events.
  bool mouseDown = false;
  // Performance-counter ticks, first set at the end of Open and then by Pace.
  Uint64 lastFrame = 0;
  SDL_Rect dest{};  // where the frame lands in the window, for mapping pointer positions back
  WindowPlacement normal;  // the last place the window had while neither maximised nor full screen

  // Leaves the record alone while the window is maximised, full screen or minimised, so the
  // earlier normal place survives those states.
  void NoteNormalPlace() {
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window, &normal.x, &normal.y);
    SDL_GetWindowSize(window, &normal.width, &normal.height);
  }

  ~Impl() {
    SdlGamepads::Close();
    // The texture goes before its renderer, and the renderer before its window: destroying a
    // renderer also frees its textures, which would leave this handle dangling.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void UpdateDest() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The smaller ratio makes the whole frame fit. A 540x960 frame on a 1920x1080 output gets
    // scale 1.125, so `dest` is 607x1080 at x 656, with bars left and right.
    const float scale = std::min(static_cast<float>(w) / frameW, static_cast<float>(h) / frameH);
    dest.w = static_cast<int>(frameW * scale);
    dest.h = static_cast<int>(frameH * scale);
    dest.x = (w - dest.w) / 2;
    dest.y = (h - dest.h) / 2;
  }

  // Window pixels (the mouse) to frame-buffer pixels with the origin at the bottom left.
  Vec2 FromWindow(int x, int y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // The mouse is reported in window units but `dest` is in output pixels, and these differ on
    // high-DPI displays: a window 400 wide with 800 pixels of output gives sx 2.
    const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1, sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
    // The divisor is at least 1 because `dest` can shrink to nothing with a tiny output.
    const float fx = (x * sx - dest.x) * frameW / std::max(1, dest.w);
    const float fy = (y * sy - dest.y) * frameH / std::max(1, dest.h);
    // A pointer over the bars is held at the frame's nearest edge. y is flipped here, so the top
    // row of a 960-high frame gives 960.
    return {std::clamp(fx, 0.0f, static_cast<float>(frameW)), std::clamp(frameH - fy, 0.0f, static_cast<float>(frameH))};
  }
  // Touch positions come normalised to the window.
  Vec2 FromNormalised(float nx, float ny) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    return FromWindow(static_cast<int>(nx * ww), static_cast<int>(ny * wh));
  }
};

// Defined here because deleting `_impl` needs the complete Impl, which the header only declares.
SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::Open(int frameWidth, int frameHeight, const std::string& title,
                                           const WindowPlacement& placement, std::string& error) {
  const std::string headlessHint =
      "; run it headless instead, for example: ./play --headless --seconds 10 --screenshot shot.png";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as not asking.
  const bool asked = requested && *requested;
  if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" + headlessHint;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")" + headlessHint;
    return nullptr;
  }
  // Without a real display SDL falls back to drivers that show nothing; only take them when asked to.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!asked && (driver == "offscreen" || driver == "dummy")) {
    // No Impl exists yet to quit the subsystem in its destructor, so it is done by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display to open a window on (only the '" + driver + "' video driver is available)" + headlessHint;
    return nullptr;
  }
  auto w = std::unique_ptr<SdlWindow>(new SdlWindow());
  // From here on a failing return destroys this Impl, which releases whatever was made and the
  // video subsystem.
  w->_impl = std::make_unique<Impl>();
  Impl& d = *w->_impl;
  d.frameW = frameWidth;
  d.frameH = frameHeight;
  // Fit a portrait window on the display: at most 90 % of its height.
  SDL_DisplayMode mode;
  int winH = frameHeight, winW = frameWidth;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && winH > mode.h * 9 / 10) {
    // On a display 1080 high the limit is 972, so a 1080x1920 frame opens at 546x972. Multiplying
    // before dividing keeps the integer ratio.
    winH = mode.h * 9 / 10;
    winW = winH * frameWidth / frameHeight;
  }
  int winX = SDL_WINDOWPOS_CENTERED, winY = SDL_WINDOWPOS_CENTERED;
  std::vector<DisplayArea> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  // A usable placement replaces both the default size and the centring; if no display reports its
  // bounds, the defaults stand.
  if (placement.width > 0 && placement.height > 0 && !displays.empty()) {
    const WindowPlacement fit = FitOnDisplays(placement, displays, MIN_WIDTH, MIN_HEIGHT);
    winX = fit.x;
    winY = fit.y;
    winW = fit.width;
    winH = fit.height;
  }
  d.window = SDL_CreateWindow(title.c_str(), winX, winY, winW, winH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is the fallback when none with vertical sync can be made; Pace then does
  // the spacing alone.
  if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
  if (!d.renderer) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameWidth,
                                frameHeight);
  if (!d.texture) {
    error = std::string("cannot make the frame texture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(d.window, MIN_WIDTH, MIN_HEIGHT);
  // Recorded before any event, so Placement has a real size even if the window is maximised
  // straight away.
  d.NoteNormalPlace();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // real touches arrive as touches, not also as a mouse
  // The reverse also holds: otherwise one click could arrive both as finger 0 and as a numbered
  // finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  d.UpdateDest();
  d.lastFrame = SDL_GetPerformanceCounter();
  SdlGamepads::Open();  // without a controller subsystem the keyboard and mouse still play
  return w;
}

std::string SdlWindow::GraphicsName() const {
  SDL_RendererInfo info{};
  std::string name = SDL_GetRendererInfo(_impl->renderer, &info) == 0 && info.name ? info.name : "unknown renderer";
  if (const char* video = SDL_GetCurrentVideoDriver()) name += std::string(" on ") + video;
  return name;
}

// Hands over one event a call, so the caller repeats it until it returns false. Events with no
// meaning here are consumed inside the loop, with any window bookkeeping done on the way.
bool SdlWindow::Poll(WindowEvent& out) {
  Impl& d = *_impl;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Cleared for each SDL event, so nothing set for a skipped one carries over.
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT: out.kind = WindowEvent::Kind::QUIT; return true;
      case SDL_KEYDOWN: {
        // This break leaves only the switch: the auto-repeat of a held key is dropped and the next
        // event fetched.
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        const char* name = k == SDLK_LEFT     ? "left"
                           : k == SDLK_RIGHT  ? "right"
                           : k == SDLK_UP     ? "up"
                           : k == SDLK_DOWN   ? "down"
                           : k == SDLK_SPACE  ? "space"
                           : k == SDLK_ESCAPE ? "escape"
                           : k == SDLK_RETURN ? "return"
                           : k == SDLK_KP_ENTER ? "return"
                           : k == SDLK_BACKSPACE ? "backspace"
                           : k == SDLK_F12    ? "f12"
                                              : nullptr;
        if (!name) break;
        out.kind = WindowEvent::Kind::KEY;
        out.key = name;
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        d.mouseDown = true;
        out.kind = WindowEvent::Kind::POINTER_DOWN;
        out.position = d.FromWindow(e.button.x, e.button.y);
        return true;
      case SDL_MOUSEMOTION:
        if (!d.mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.kind = WindowEvent::Kind::POINTER_MOVE;
        out.position = d.FromWindow(e.motion.x, e.motion.y);
        return true;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so each POINTER_UP from the mouse has its
        // POINTER_DOWN.
        if (e.button.button != SDL_BUTTON_LEFT || !d.mouseDown || e.button.which == SDL_TOUCH_MOUSEID) break;
        d.mouseDown = false;
        out.kind = WindowEvent::Kind::POINTER_UP;
        out.position = d.FromWindow(e.button.x, e.button.y);
        return true;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.kind = e.type == SDL_FINGERDOWN     ? WindowEvent::Kind::POINTER_DOWN
                   : e.type == SDL_FINGERMOTION ? WindowEvent::Kind::POINTER_MOVE
                                                : WindowEvent::Kind::POINTER_UP;
        // Finger 0 is the mouse's; real fingers count from 1.
        out.finger = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        out.position = d.FromNormalised(e.tfinger.x, e.tfinger.y);
        return true;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERAXISMOTION:
        // Plugs and unplugs must reach Handle too, though only an event that stands for a key is
        // passed on.
        if (!SdlGamepads::Handle(e, out.key)) break;
        out.kind = WindowEvent::Kind::KEY;
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = WindowEvent::Kind::FOCUS_GAINED; return true;
          case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = WindowEvent::Kind::FOCUS_LOST; return true;
          case SDL_WINDOWEVENT_MINIMIZED: out.kind = WindowEvent::Kind::HIDDEN; return true;
          case SDL_WINDOWEVENT_RESTORED: out.kind = WindowEvent::Kind::SHOWN; return true;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Updated at once, so pointer events polled before the next Present already map
            // through the new size.
            d.UpdateDest();
            d.NoteNormalPlace();
            break;
          case SDL_WINDOWEVENT_MOVED: d.NoteNormalPlace(); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return false;
}

// The frame must have the size given to Open: the null rectangle updates the whole texture,
// reading that many rows and pixels.
void SdlWindow::Present(const Image& frame) {
  Impl& d = *_impl;
  // Image rows are R, G, B, A bytes: SDL calls that RGBA32 whatever the byte order.
  SDL_UpdateTexture(d.texture, nullptr, frame.Row(0), frame.Width() * 4);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  // Clearing the whole output paints the bars black; the copy covers only `dest`.
  SDL_RenderClear(d.renderer);
  d.UpdateDest();
  SDL_RenderCopy(d.renderer, d.texture, nullptr, &d.dest);
  SDL_RenderPresent(d.renderer);
}

void SdlWindow::SetIcon(const Image& icon) {
  if (icon.Empty()) return;
  // Image rows are R, G, B, A bytes, as the frame's.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(icon.Data()), icon.Width(), icon.Height(), 32,
                                                      icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(_impl->window, s);
  // SDL has its own copy of the icon by now, and the surface merely borrowed the image's pixels,
  // so the image is untouched.
  SDL_FreeSurface(s);
}

WindowPlacement SdlWindow::Placement() const {
  // Read afresh, in case the window moved since events were last polled.
  _impl->NoteNormalPlace();
  return _impl->normal;
}

void SdlWindow::Pace(int fps) {
  Impl& d = *_impl;
  if (fps <= 0) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 frameTicks = freq / static_cast<Uint64>(fps);
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 elapsed = now - d.lastFrame;
  // With a billion ticks a second and 60 fps a frame is 16666666 ticks; after 10 ms of work the
  // wait comes to 6 ms, rounded down.
  if (elapsed < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - elapsed) * 1000 / freq));
  // Read again after the wait, so the next frame counts from here and a late one is not made up by
  // shorter ones.
  d.lastFrame = SDL_GetPerformanceCounter();
}

}  // namespace borvak
