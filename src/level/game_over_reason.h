#pragma once
// The line under GAME OVER that says why the level was lost, from the cause the level controller knows. The
// words are scene data; a cause without words leaves the line empty. Cleared when the sequence ends.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;

class GameOverReason : public Component {
 public:
  std::string timeText = "Time ran out";
  std::string edgeText = "Knocked off the bottom edge";
  std::string gooText = "Caught by the goo";
  std::string bossText = "Struck down by the goo boss";

  // The words for a traced cause of loss; empty for any other.
  const std::string& TextFor(std::string_view reason) const;

  void OnPrepare() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Show();
  void Clear();
  Ref<UiText> _text;
  bool _subscribed = false;
};

}  // namespace borvak
