#pragma once
// The base of every tappable object of the workshop hub. Each object listens to the scene's touch input
// itself: a tap's screen point becomes a world point through the main camera, the first collider found there
// is asked for, and only the object that owns it reacts, and only while ComponentsActive holds. Overlays that
// must keep the room from reacting switch ComponentsActive off (WorkshopActivator). Buttons of the hub's
// interface (the keyboard's way in) call Tap(), which passes the same switch.
#include <string_view>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class InputManager;

class WorkshopComponent : public Component {
 public:
  // While false no workshop object reacts to taps; it keeps its value across scenes.
  static inline bool ComponentsActive = true;

  Ref<InputManager> inputManager;  // else the scene entity named "InputManager"
  Event<> tapped;                  // raised before TapReceived, for the object's highlight

  virtual void TapReceived() = 0;
  // A tap that found no collider but this object's: what an interface button over the object does.
  void Tap();
  // The routed tap of a screen point (bottom-left origin).
  void TapAt(Vec2 screen);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Received();
  Ref<InputManager> _subscribed;
};

}  // namespace borvak
