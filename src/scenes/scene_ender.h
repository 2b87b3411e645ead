#pragma once
// Advances the story once the level has won enough waves: when a won wave brings the wave number to
// `endSceneWave`.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class LevelLink;

class SceneEnder : public Component {
 public:
  int endSceneWave = 10;

  void WaveComplete();

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  // The level subscribed to, so the subscription can be taken back while its controller lives.
  Ref<Component> _levelOwner;
  LevelLink* _level = nullptr;
};

}  // namespace borvak
