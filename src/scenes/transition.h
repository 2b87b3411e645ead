#pragma once
// The full-screen fade: a texture over the whole screen whose opacity runs 0 -> 1 (transitionTo) or 1 -> 0 at
// `speed` per second of scaled time, advanced where it is drawn, once a frame, on top of everything.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/gfx/image.h"

namespace borvak {

class Transition : public Component {
 public:
  using TransitionEvent = Event<>;

  TransitionEvent transitionComplete;
  AssetRef<Image> texture;
  float speed = 0.5f;
  bool transitionTo = true;
  bool immediately = false;

  bool IsTransitioning() const { return _active; }
  bool IsFinished() const { return _completed; }
  float Alpha() const { return _alpha; }
  void StartTransition();
  void DisableTransition() { _active = false; }
  void SetSpeed(float inSpeed) { speed = inSpeed; }

  void OnCreate() override;
  void OnOverlay() override;
  // The drawing step without the drawing, for callers (and tests) that advance the fade themselves.
  void Advance(float deltaTime);

 private:
  float StartValue() const { return transitionTo ? 0.0f : 1.0f; }

  bool _active = false;
  bool _completed = false;
  bool _notified = false;
  float _alpha = 0;
};

}  // namespace borvak
