#pragma once
// A hub as the workshop scene builds one, for the objects to be tapped the way a player taps them: the main
// camera, the scene's "InputManager", the dialogue entity of the conversations (from the dialogue tests), the
// statistics service on a scratch data folder, and builders for tappable objects with a collider.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_fixture.h"
#include "platform/save/scratch_dir.h"
#include "persistence/save_data_codec.h"
#include "persistence/save_password.h"
#include "persistence/stat_manager.h"
#include "platform/data_dir.h"
#include "platform/file_reader.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/settings_file.h"
#include "workshop/workshop_component.h"

namespace borvak::workshop_test {

using dialogue_test::Tone;

class WorkshopTest : public dialogue_test::DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    ASSERT_TRUE(_dir.Ok());
    DataDir::Set(_dir.Path().string());
    SavePassword::Set(std::string(SavePassword::FILE_SAVE_PASSWORD));
    SettingsFile::Reset();
    WorkshopComponent::ComponentsActive = true;
    Entity* camera = Make("Main Camera", "MainCamera");
    camera->transform.SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 10;
    hubInput = Make("InputManager")->AddComponent<InputManager>();
  }
  void TearDown() override {
    WorkshopComponent::ComponentsActive = true;
    SettingsFile::Reset();
    DialogueTest::TearDown();
  }

  // The service reads the data folder's save (none: the defaults) before the test goes on.
  StatManager* MakeStats() {
    Entity* e = Make("Stats");
    e->SetActive(false);
    auto* s = e->AddComponent<StatManager>();
    s->isInitialLoading = true;
    e->SetActive(true);
    for (int i = 0; i < 600 && s->IsDiskBusy(); ++i) Frames();
    return s;
  }
  static bool UntilIdle(StatManager* s) {
    for (int i = 0; i < 2000; ++i) {
      if (!s->IsDiskBusy()) return true;
      Frames();
    }
    return false;
  }

  // A tappable object of type T at `at` with a collider of `size`; `setup` fills its fields before its
  // creation hook runs, as a scene does.
  template <class T, class Setup>
  T* MakeObject(const std::string& name, Vec2 at, Vec2 size, Setup&& setup) {
    Entity* e = Make(name);
    e->SetActive(false);
    e->transform.SetPosition({at.x, at.y, 0});
    e->AddComponent<BoxCollider>()->size = size;
    T* t = e->AddComponent<T>();
    setup(*t);
    e->SetActive(true);
    return t;
  }
  template <class T>
  T* MakeObject(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
    return MakeObject<T>(name, at, size, [](T&) {});
  }

  // A finger down and up at the screen point over world point `at`, and the frames for the touch input to
  // see it.
  void TapWorld(Vec2 at) {
    const Vec3 s = Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
    Input::Push({3, TouchPhase::BEGAN, {s.x, s.y}});
    Frames(2);
    Input::Push({3, TouchPhase::ENDED, {s.x, s.y}});
    Frames(3);
  }

  std::string Music() const {
    const AudioSource* m = sound->MusicPlayer();
    return m && m->IsPlaying() ? m->clip.Name() : "";
  }
  std::filesystem::path Data() const { return _dir.Path() / "data.borvak"; }
  SaveData OnDisk() const {
    return SaveDataCodec::ReadFile(SavePassword::FILE_SAVE_PASSWORD, ReadWholeFile(Data()).bytes).sd;
  }

  InputManager* hubInput = nullptr;

 private:
  test::ScratchDir _dir;
};

}  // namespace borvak::workshop_test
