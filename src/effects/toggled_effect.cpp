/*
 * Ties one gesture to an on/off state and hands out the material through EffectMaterial while that
 * state is on. Shader support is decided once, in OnCreate, from the material that ToggledMaterial
 * gives at that moment.
 */
#include "effects/toggled_effect.h"

#include "core/input_manager.h"
#include "platform/entity.h"
#include "platform/gfx/shader_registry.h"

namespace borvak {

void ToggledEffect::OnCreate() {
  _running = m_initial;
  SetEnabled(m_initial);
  const Material* m = ToggledMaterial();
  _supported = m && ShaderRegistry::ImageEffectsSupported() && ShaderRegistry::IsSupported(m->Shader());
  InputManager* input = GetComponent<InputManager>();
  if (!input) return;
  Event<>& gesture = m_input == EnableType::RIGHT  ? input->rightEvent
                     : m_input == EnableType::LEFT ? input->leftEvent
                                                   : input->tapEvent;
  gesture.Subscribe(this, &ToggledEffect::ToggleEnable);
  _input = input;
}

void ToggledEffect::OnDestroyed() {
  if (InputManager* input = _input.Get()) {
    // `m_input` is public and may have changed since OnCreate, so the handler is taken off all
    // three events.
    for (Event<>* e : {&input->rightEvent, &input->leftEvent, &input->tapEvent}) e->Unsubscribe(this, &ToggledEffect::ToggleEnable);
  }
}

void ToggledEffect::ToggleEnable() {
  _running = !_running;
  SetEnabled(!Enabled());
}

const Material* ToggledEffect::EffectMaterial() { return _supported && _running ? ToggledMaterial() : nullptr; }

}  // namespace borvak
