#pragma once
// A story under way (the scene flow on a short list, standing on its second step, its scene loaded) with the
// sound service, so a cutscene's ending shows as the story moving on, and taps made of touch records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "dialogue_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/input.h"
#include "platform/time.h"
#include "scenes/story_fixture.h"

namespace borvak::cutscene_test {

using level_test::FRAME;
using scenes_test::Scene;

using dialogue_test::Picture;
using dialogue_test::Tone;

class CutsceneTest : public scenes_test::StoryTest {
 protected:
  static constexpr int START = 1;  // the story step the test's scene stands for

  void SetUp() override {
    StoryTest::SetUp();
    graph = MakeGraph(Games(4));
    graph->StoryGraphResume(START);
    Frames();
    loaded.clear();
    Entity* e = Make("SoundManager");
    e->SetActive(false);
    sound = e->AddComponent<SoundManager>();
    e->SetActive(true);
  }
  void TearDown() override {
    Input::Reset();
    StoryTest::TearDown();
  }

  // A root entity that outlives the load the story's advance asks for, so the test can look at it after.
  static Entity* Keep(const std::string& name, const std::string& tag = "") {
    Entity* e = Make(name, tag);
    e->SetSurvivesSceneLoad(true);
    return e;
  }

  // The effects playing now, by clip name.
  std::vector<std::string> Effects() const {
    std::vector<std::string> out;
    for (const auto& r : sound->EffectPlayers())
      if (const AudioSource* s = r.Get(); s && s->IsPlaying()) out.push_back(s->clip.Name());
    return out;
  }
  bool Playing(const std::string& clip) const {
    for (const std::string& c : Effects())
      if (c == clip) return true;
    return false;
  }
  // The story moved on from the test's step.
  bool Advanced() const { return graph->progression() == START + 1; }

  // A finger put down in one frame and lifted in the next (Enter arrives the same way).
  static void Tap(int finger = 1) {
    Input::Push({finger, TouchPhase::BEGAN, {270, 480}});
    Frames();
    Input::Push({finger, TouchPhase::ENDED, {270, 480}});
    Frames();
  }

  SceneGraph* graph = nullptr;
  SoundManager* sound = nullptr;
};

}  // namespace borvak::cutscene_test
