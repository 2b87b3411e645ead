/*
 * Builds the wave label as text with line breaks and refreshes it whenever the GameManager
 * announces a new wave. ConfigureForStoryMode stores the wave count and switches the layout;
 * UpdateWaveNumber asks the manager for the current wave, falling back to 1 without a manager.
 * Until the first update the label keeps the text it has.
 */
#include "level/wave_num.h"

#include "level/game_manager.h"
#include "platform/entity.h"
#include "platform/ui/ui_text.h"

namespace borvak {

std::string WaveNum::Layout(int wave, bool isStoryMode, char dividingChar, int waveCount) {
  std::string s(WAVE_NUM_BASE_FORMAT);
  if (wave >= 100) {
    s += std::to_string(wave / 100);
    s += '\n';
    // Dividing drops the last digit and the remainder keeps the one before it: 127 gives 12, then
    // 2, so the lines read 1, 2, 7.
    s += std::to_string(wave / 10 % 10);
    s += '\n';
    s += std::to_string(wave % 10);
  } else if (wave >= 10) {
    s += std::to_string(wave / 10);
    s += '\n';
    s += std::to_string(wave % 10);
  } else {
    s += std::to_string(wave);
  }
  if (isStoryMode) {
    s += '\n';
    s += dividingChar;
    s += '\n';
    s += std::to_string(waveCount);
  }
  return s;
}

void WaveNum::ConfigureForStoryMode(int waves) {
  _waveCount = waves;
  _isStoryMode = true;
  UpdateWaveNumber();
}

void WaveNum::UpdateWaveNumber() {
  UiText* text = waveNumText.Get();
  if (!text) return;
  GameManager* gm = GameManager::instance();
  bool isStory = false;
  int storyWaves = 0;
  int wave = 1;
  if (gm) {
    gm->GetStoryState(isStory, storyWaves);
    wave = gm->GetCurrentWave();
  }
  // After the last story wave is won the count has moved one beyond it.
  const int shown = isStory && wave > storyWaves ? storyWaves : wave;
  // The manager's story state only limits the number; whether the count is printed depends on
  // ConfigureForStoryMode having been called.
  text->SetText(Layout(shown, _isStoryMode, dividingChar, _waveCount));
}

void WaveNum::OnFirstFrame() {
  // A label assigned beforehand takes precedence over the one on this entity.
  if (!waveNumText) waveNumText = GetComponent<UiText>();
  if (GameManager* gm = GameManager::instance()) {
    gm->newWaveBeginning.Subscribe(this, &WaveNum::UpdateWaveNumber);
    _subscribed = true;
    // A level started at a later wave (--start-wave) shows that wave from the start.
    if (gm->GetCurrentWave() > 1) UpdateWaveNumber();
  }
}

void WaveNum::OnDestroyed() {
  if (!_subscribed) return;
  if (GameManager* gm = GameManager::instance()) gm->newWaveBeginning.Unsubscribe(this, &WaveNum::UpdateWaveNumber);
}

}  // namespace borvak
