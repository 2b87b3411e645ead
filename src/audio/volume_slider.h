#pragma once
// A volume control: an image whose sprite shows the volume as one of a row of steps, set by touching or
// dragging across it, or, selected in a menu that keys navigate, by a tenth per sideways key. The effect
// slider plays a test sound at most once per waitPlaySFX while it changes.
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/gfx/sprite.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_image.h"

namespace borvak {

class VolumeSlider : public Selectable {
 public:
  enum class VolumeType { MUSIC_VOLUME = 0, SFX_VOLUME = 1 };

  VolumeType volumeType = VolumeType::MUSIC_VOLUME;
  std::vector<AssetRef<Sprite>> sprites;
  float leftExtentBias = 0;
  float rightExtentBias = 0;
  std::vector<AssetRef<AudioClip>> testSFXs;
  float waitPlaySFX = 1.0f;

  static int SpriteIndex(float volume, int spriteCount);
  // The volume after one sideways key from `volume`: a tenth up or down, on the tenths, within 0..1.
  static float SteppedVolume(float volume, int direction);

  // The volume this slider stands for now: the record's, or the sound service's without a record.
  float CurrentVolume() const;
  // One sideways key: applies the next tenth and saves, as a lifted touch does.
  bool StepValue(int direction) override;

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
  void ApplyVolume(float volume);
  void OnClick(Vec2 pointer);
  void OnEndDrag(Vec2 pointer);
  Routine PlaySFX();

  Ref<UiImage> _img;
  float _leftExtent = 0;
  float _rightExtent = 0;
  int _testSFXs = 0;
};

}  // namespace borvak
