#pragma once
// The vertical wave label: the word WAVE and the wave's digits one per line, and in story mode the wave count.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;

class WaveNum : public Component {
 public:
  static constexpr std::string_view WAVE_NUM_BASE_FORMAT = "W\nA\nV\nE\n\n";
  Ref<UiText> waveNumText;
  char dividingChar = '/';

  void ConfigureForStoryMode(int waves);
  void UpdateWaveNumber();
  static std::string Layout(int wave, bool isStoryMode, char dividingChar, int waveCount);

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  bool _isStoryMode = false;
  int _waveCount = -1;
  bool _subscribed = false;
};

}  // namespace borvak
