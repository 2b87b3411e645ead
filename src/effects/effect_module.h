#pragma once
// A full-screen effect on the camera's entity: while it runs, every drawn frame goes through its material,
// whose parameters follow a curve of the time since the effect started. It runs for `_effectLength` seconds of
// game time (TimedEffect) or until switched off (EnableEffect / DisableEffect), and starts switched off.
//
// Every frame the module gives its material "_Time", the seconds of game time since the effect started, as
// shaders with motion need a clock. A module whose shader is not registered (or with image effects off) is not
// supported: frames pass unchanged, while its timers and events run as ever. With reduced motion on, a module
// that moves the picture passes frames unchanged too, and flashes are drawn at a quarter of their strength.
#include "platform/event.h"
#include "platform/gfx/material.h"
#include "platform/render/image_effect.h"
#include "platform/routine.h"

namespace borvak {

class EffectModule : public ImageEffect {
 public:
  static constexpr std::uint32_t TIME_ID = Fnv1a32("_Time");

  Event<> effectStart;
  Event<> effectEnd;

  // Runs for the effect length; a call while it runs starts the curve over, and the first run ends without
  // its end event.
  void TimedEffect();
  void EnableEffect();
  void DisableEffect();
  // Null keeps the material in force and marks the module unsupported.
  void SetMaterial(Material* material);
  // Lengths of 0 or less are ignored.
  void SetEffectLength(float length);

  bool Running() const { return _enabled; }
  bool Supported() const { return _supported; }
  float EffectLength() const { return _effectLength; }
  const Material* CurrentMaterial() const { return _mat; }
  // Seconds of game time since the effect last started.
  float Elapsed() const;

  // The rendering hook: the material to draw the frame through, or null to pass it unchanged.
  const Material* EffectMaterial() override;
  void OnPrepare() override;  // room for its timed run
  void OnCreate() override;
  void OnDisable() override;

 protected:
  virtual void EffectStart() {}
  virtual void UpdateMaterial() {}
  virtual void EffectEnd() {}
  // Shakes and zooms: reduced motion leaves them out.
  virtual bool MovesThePicture() const { return false; }

  // The material made from `shader`, or none when the scene leaves the shader empty.
  void MakeMaterial();
  // Marks the effect running without a start (a test tool that is always on).
  void KeepRunning() { _enabled = true; }
  Material* _mat = nullptr;

 private:
  Routine TimedEnable(float seconds);
  void Started();
  void Ended();

  bool _enabled = false;
  double _timeEnabled = 0;
  bool _supported = false;
  RoutineHandle _co;
  float _effectLength = 1;
};

}  // namespace borvak
