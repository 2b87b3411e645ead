#pragma once
// Ends its scene after `sceneTime` seconds of scaled time: it runs a bound callback, loads a named scene or
// advances the story, optionally after fading out through the Transition on its own entity. One that advances
// the story is a cutscene's ending: the trace hears of it (`cutscene`, step "TimedScene").
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ui/ui_binding.h"

namespace borvak {

class TimedScene : public Component {
 public:
  float sceneTime = 5.0f;
  bool useTransition = false;
  bool overrideGraph = true;
  std::string destinationScene;
  bool useCustomFunction = false;
  std::vector<UiBinding> sceneFunction;

  void NextSceneNow();
  // The time runs out now: the next frame ends the scene as the time would have, fade included.
  void EndNow();
  float TimeLeft() const { return _timeLeft; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  float _timeLeft = 0;
  bool _transNow = false;
};

}  // namespace borvak
