#pragma once
// The on-screen score: the label on its own entity shows the score the level controller hands it, while
// counting is on. One per level scene, registered on its first frame.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;

class ScoreHandler : public Component {
 public:
  static constexpr std::string_view DefaultString = "000,000";
  static constexpr std::string_view ScoreFormatString = "{0:000,000}";

  static void UpdateScore(float score);
  static void FreezeScore() { _countScore = false; }
  static void ThawScore() { _countScore = true; }
  static bool IsCounting() { return _countScore; }
  // The score as "{0:000,000}" prints it: rounded, at least six digits, a separator every three.
  static std::string Format(float score);
  static void AppendFormatted(std::string& out, float score);

  void OnFirstFrame() override;

 private:
  static Ref<ScoreHandler> _us;
  static bool _countScore;
  Ref<UiText> _scoreText;
};

}  // namespace borvak
