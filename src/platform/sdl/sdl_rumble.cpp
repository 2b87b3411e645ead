/*
 * Holds one rumble-capable controller in a function-local state that Play and Close share. Play
 * starts SDL's controller subsystem on first use, keeps the held controller while it stays
 * attached and otherwise scans the devices again. Close drops both, so a later Play starts over.
 */
#include "platform/sdl/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace borvak {
namespace {

struct State {
  bool subsystem = false;
  SDL_GameController* controller = nullptr;
};

State& S() {
  static State s;
  return s;
}

void Forget(State& s) {
  if (s.controller) SDL_GameControllerClose(s.controller);
  s.controller = nullptr;
}

// The controller kept from last time while it is still attached, else the first one that can rumble.
SDL_GameController* Controller() {
  State& s = S();
  if (!s.subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    s.subsystem = true;
  }
  // An unplugged controller still has a non-null handle, so attachment is asked each time before
  // reusing it.
  if (s.controller && SDL_GameControllerGetAttached(s.controller) == SDL_TRUE) return s.controller;
  Forget(s);
  for (int i = 0; i < SDL_NumJoysticks() && !s.controller; ++i) {
    if (SDL_IsGameController(i) != SDL_TRUE) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c) == SDL_TRUE) s.controller = c;
    else SDL_GameControllerClose(c);
  }
  return s.controller;
}

}  // namespace

bool SdlRumble::Play(int milliseconds, float strength) {
  if (milliseconds <= 0) return false;
  SDL_GameController* c = Controller();
  if (!c) return false;
  // Clamped first so the product fits 16 bits: 0.5 gives 32767, 1 or more gives 65535.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  return SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(milliseconds)) == 0;
}

void SdlRumble::Close() {
  State& s = S();
  Forget(s);
  if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  s.subsystem = false;
}

}  // namespace borvak
