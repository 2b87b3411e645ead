/*
 * Keeps two switches per effect: the component's enabled state and _enabled, which decides whether
 * a frame gets the material. A timed run is a coroutine that sets _enabled, waits and clears it,
 * with _co holding its handle so that a restart or DisableEffect can stop it. Derived classes make
 * their material first, then set parameters, then call this OnCreate.
 */
#include "effects/effect_module.h"

#include "effects/reduced_motion.h"
#include "platform/gfx/shader_registry.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

void EffectModule::OnPrepare() { ReserveRoutine(TimedEnable(0)); }

void EffectModule::OnCreate() {
  if (Enabled()) SetEnabled(false);
}

void EffectModule::MakeMaterial() {
  ImageEffect::OnCreate();
  SetMaterial(shader.empty() ? nullptr : &_material);
}

void EffectModule::SetMaterial(Material* material) {
  if (!material) {
    _supported = false;
    return;
  }
  _mat = material;
  _supported = ShaderRegistry::ImageEffectsSupported() && ShaderRegistry::IsSupported(material->Shader());
}

void EffectModule::SetEffectLength(float length) {
  if (length > 0) _effectLength = length;
}

float EffectModule::Elapsed() const { return static_cast<float>(Time::GameTime() - _timeEnabled); }

void EffectModule::TimedEffect() {
  SetEnabled(true);
  _timeEnabled = Time::GameTime();
  // With a length of 1 s, a second call at 0.6 s stops the first run, and the end comes at 1.6 s.
  if (_co) StopRoutine(_co);
  _co = StartRoutine(TimedEnable(_effectLength));
}

Routine EffectModule::TimedEnable(float seconds) {
  _enabled = true;
  effectStart.Raise();
  EffectStart();
  Started();
  co_await WaitSeconds{seconds};
  // Both are cleared before the end handlers run, so a handler that calls TimedEffect starts a
  // fresh run rather than stopping this one from within.
  _enabled = false;
  _co = {};
  effectEnd.Raise();
  EffectEnd();
  Ended();
  if (!_enabled) SetEnabled(false);  // unless an end handler started it again
}

void EffectModule::OnDisable() {
  // Switched off from outside while timed: the run is cut short without its end.
  if (_co) {
    _co = {};
    _enabled = false;
  }
}

void EffectModule::EnableEffect() {
  SetEnabled(true);
  effectStart.Raise();
  EffectStart();
  Started();
  _timeEnabled = Time::GameTime();
  if (_co) StopRoutine(_co);
  _co = {};
  _enabled = true;
}

void EffectModule::DisableEffect() {
  const bool wasRunning = _enabled;
  effectEnd.Raise();
  EffectEnd();
  // The end event is raised even for an idle module; only the trace depends on wasRunning.
  if (wasRunning) Ended();
  if (_co) StopRoutine(_co);
  _co = {};
  _enabled = false;
  SetEnabled(false);
}

const Material* EffectModule::EffectMaterial() {
  if (!_enabled || !_supported || !_mat) return nullptr;
  if (MovesThePicture() && ReducedMotion::Enabled()) return nullptr;
  // The clock is set before UpdateMaterial, which can rely on _mat not being null here.
  _mat->SetFloat(TIME_ID, Elapsed());
  UpdateMaterial();
  return _mat;
}

void EffectModule::Started() {
  if (Trace::Enabled()) Trace::Emit("effect", {{"module", TypeName()}, {"state", "start"}});
}

void EffectModule::Ended() {
  if (Trace::Enabled()) Trace::Emit("effect", {{"module", TypeName()}, {"state", "end"}});
}

}  // namespace borvak
