/*
 * Keeps the list of open controllers in step with SDL's device events and turns button and left
 * stick events into key names. All functions share the one State behind S(). Open must succeed
 * before Handle does anything, and Close releases every controller.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/gamepad_mapper.h"

namespace borvak {

namespace {

// Three quarters of SDL's full motor strength of 0xFFFF.
constexpr Uint16 RUMBLE_STRENGTH = 0xC000;

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  float stickX = 0, stickY = 0;
  GamepadMapper mapper;
};

struct State {
  bool open = false;
  std::vector<Pad> pads;
};

State& S() {
  static State s;
  return s;
}

// The pointer is good only until the next Add or Remove, which may move the pads.
Pad* Find(SDL_JoystickID id) {
  for (Pad& p : S().pads)
    if (p.id == id) return &p;
  return nullptr;
}

// SDL announces a new controller by device index, but later events carry the instance id, so that
// id is what gets stored.
void Add(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (Find(id)) {  // already open: SDL hands out one more reference, give it back
    SDL_GameControllerClose(c);
    return;
  }
  Pad pad;
  pad.controller = c;
  pad.id = id;
  S().pads.push_back(pad);
}

void Remove(SDL_JoystickID id) {
  auto& pads = S().pads;
  auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
  if (it == pads.end()) return;
  SDL_GameControllerClose(it->controller);
  pads.erase(it);
}

GamepadButton ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::START;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPAD_RIGHT;
    default: return GamepadButton::OTHER;
  }
}

}  // namespace

bool SdlGamepads::Open() {
  if (S().open) return true;
  // A and B by position (bottom and right face buttons), whatever the labels on the controller say.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  S().open = true;
  return true;
}

void SdlGamepads::Close() {
  if (!S().open) return;
  // Controllers are closed while the subsystem that owns them is still running.
  for (Pad& p : S().pads) SDL_GameControllerClose(p.controller);
  S().pads.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  S().open = false;
}

int SdlGamepads::Count() { return static_cast<int>(S().pads.size()); }

// Returns true only when the event presses a key; otherwise key is left untouched. Adding and
// removing controllers is handled here too, so device events must also be passed in.
bool SdlGamepads::Handle(const SDL_Event& e, std::string& key) {
  if (!S().open) return false;
  const char* name = nullptr;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: Add(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Find(e.cbutton.which)) name = GamepadMapper::ButtonKey(ButtonOf(e.cbutton.button));
      break;
    // An event carries one axis, so the pad remembers the other and the mapper sees the full
    // position. The clamp is for -32768, which divided by 32767 falls just below -1.
    case SDL_CONTROLLERAXISMOTION: {
      Pad* p = Find(e.caxis.which);
      if (!p) break;
      // SDL's stick runs -32768..32767 with y growing downwards.
      const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p->stickX = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p->stickY = -v;
      else break;
      name = p->mapper.Stick(p->stickX, p->stickY);
      break;
    }
    default: break;
  }
  if (!name) return false;
  key = name;
  return true;
}

bool SdlGamepads::Rumble(int milliseconds) {
  if (milliseconds <= 0) return false;
  bool any = false;
  // The call stands before "|| any" so that every pad rumbles, even after one has succeeded.
  for (Pad& p : S().pads)
    any = SDL_GameControllerRumble(p.controller, RUMBLE_STRENGTH, RUMBLE_STRENGTH, static_cast<Uint32>(milliseconds)) == 0 || any;
  return any;
}

}  // namespace borvak
