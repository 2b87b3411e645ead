#pragma once
// A plain-text summary of the statistics and high scores, for a text label.
#include <cstddef>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"

namespace borvak {

class LegacyScoreWriter : public Component {
 public:
  static constexpr std::size_t SB_DEFAULT_CAPACITY = 1024;
  Ref<UiText> textBox;
  bool upperCase = true;

  static std::string BuildText(bool upperCase);

  void OnCreate() override;
};

}  // namespace borvak
