#pragma once
// A fresh world per test with a main camera, image effects on, reduced motion off and an empty vibration log;
// builders that set a component's fields before its creation hook, as a scene load does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/registration.h"
#include "effects/reduced_motion.h"
#include "platform/device.h"
#include "platform/entity.h"
#include "platform/gfx/shader_registry.h"
#include "platform/render/camera.h"
#include "platform/settings_file.h"
#include "platform/time.h"
#include "platform/world.h"

namespace borvak::effects_test {

inline constexpr float FRAME = 1.0f / 60;

class EffectsTest : public ::testing::Test {
 public:  // the builders are used from tables of cases
  void SetUp() override {
    RegisterEverything();
    Clean();
    _camera = World::Get().CreateEntity("Main Camera");
    _camera->tag = "MainCamera";
    _camera->transform.SetPosition({0, 0, -10});
    _camera->AddComponent<Camera>();
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    World::Reset();
    ShaderRegistry::Reset();
    ReducedMotion::SetForRun(false);
    SettingsFile::Reset();
    Device::Reset();
  }

  Entity* CameraEntity() const { return _camera; }
  static Entity* Make(const std::string& name) { return World::Get().CreateEntity(name); }

  // T added to e (the camera when null) with its fields set by `setup` before its creation hook.
  template <class T>
  T* Add(Entity* e = nullptr, const std::function<void(T&)>& setup = {}) {
    if (!e) e = _camera;
    const bool wasActive = e->ActiveSelf();
    e->SetActive(false);
    T* c = e->template AddComponent<T>();
    if (setup) setup(*c);
    e->SetActive(wasActive);
    return c;
  }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(FRAME);
  }
  // One frame of exactly this much time (game time moves with it at time scale 1).
  static void Advance(float seconds) { World::Get().RunFrame(seconds); }

 private:
  Entity* _camera = nullptr;
};

}  // namespace borvak::effects_test
