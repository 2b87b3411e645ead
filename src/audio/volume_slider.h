#pragma once
// A volume control: an image whose sprite shows the volume as one of a row of steps, set by touching or
// dragging across it. The effect slider plays a test sound at most once per waitPlaySFX while dragged.
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/gfx/sprite.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/ui_image.h"

namespace borvak {

class VolumeSlider : public Component {
 public:
  enum class VolumeType { MUSIC_VOLUME = 0, SFX_VOLUME = 1 };

  VolumeType volumeType = VolumeType::MUSIC_VOLUME;
  std::vector<AssetRef<Sprite>> sprites;
  float leftExtentBias = 0;
  float rightExtentBias = 0;
  std::vector<AssetRef<AudioClip>> testSFXs;
  float waitPlaySFX = 1.0f;

  static int SpriteIndex(float volume, int spriteCount);

  void UpdateSlider(Vec2 pointer);
  void UpdateSliderPosition();
  float LeftExtent() const { return _leftExtent; }
  float RightExtent() const { return _rightExtent; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  void ShowVolume(float volume);
  void OnClick(Vec2 pointer);
  void OnEndDrag(Vec2 pointer);
  Routine PlaySFX();

  Ref<UiImage> _img;
  float _leftExtent = 0;
  float _rightExtent = 0;
  int _testSFXs = 0;
};

}  // namespace borvak
