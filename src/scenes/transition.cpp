#include "scenes/transition.h"

#include <algorithm>

#include "platform/entity.h"
#include "platform/render/screen.h"
#include "platform/time.h"

namespace borvak {

void Transition::OnCreate() {
  _alpha = StartValue();
  if (immediately) StartTransition();
}

void Transition::StartTransition() {
  _completed = false;
  _notified = false;
  _active = true;
  _alpha = StartValue();
}

void Transition::Advance(float deltaTime) {
  if (!_active) return;
  const float raw = _alpha + (transitionTo ? 1.0f : -1.0f) * speed * deltaTime;
  // The unclamped value decides, so a fade that lands exactly on its end completes one frame later.
  _completed = transitionTo ? raw > 1.0f : raw < 0.0f;
  _alpha = std::clamp(raw, 0.0f, 1.0f);
  if (_completed && !_notified) {
    _notified = true;
    transitionComplete.Raise();
  }
}

void Transition::OnOverlay() {
  if (!_active) return;
  Advance(Time::DeltaTime());
  if (texture) Screen::DrawOverlay(texture.Get(), Color::White(), _alpha);
}

}  // namespace borvak
