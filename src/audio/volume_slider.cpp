/*
 * Turns pointer positions and key steps into a volume between 0 and 1 and shows it as a sprite.
 * Both inputs end in ApplyVolume, which passes the value to the sound service and the save record
 * and then redraws. Dragging only applies values; the record is saved on a click, at the end of a
 * drag or after a key step. When a record finishes loading, the sprite is refreshed from it.
 */
#include "audio/volume_slider.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/render/screen.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace borvak {

// Splits 0..1 into equal bands, one per sprite. With 10 sprites 0.55 gives 5, and 1.0 gives 10,
// which is clamped to 9. Without sprites the result is -1, which ShowVolume skips.
int VolumeSlider::SpriteIndex(float volume, int spriteCount) {
  if (spriteCount <= 0) return -1;
  const int index = static_cast<int>(std::floor(volume * static_cast<float>(spriteCount)));
  return std::clamp(index, 0, spriteCount - 1);
}

void VolumeSlider::OnCreate() {
  _img = GetComponent<UiImage>();
  if (UiRect* rect = GetComponent<UiRect>()) {
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    float lo = corners[0].x, hi = corners[0].x;
    // Takes the smallest and largest x over the four corners, so the result does not depend on
    // their order.
    for (const Vec3& c : corners) {
      lo = std::min(lo, c.x);
      hi = std::max(hi, c.x);
    }
    _leftExtent = lo + leftExtentBias;
    _rightExtent = hi + rightExtentBias;
  }
  // The ends are cut to the screen, so that silence and full volume stay within reach of a pointer
  // when the image runs past an edge.
  const float width = static_cast<float>(Screen::Width());
  if (_rightExtent > width) _rightExtent = width;
  if (_leftExtent < 0) _leftExtent = 0;
  PointerEvents* events = GetComponent<PointerEvents>();
  if (!events) events = GetEntity()->AddComponent<PointerEvents>();
  events->drag.Subscribe(this, &VolumeSlider::UpdateSlider);
  events->click.Subscribe(this, &VolumeSlider::OnClick);
  events->endDrag.Subscribe(this, &VolumeSlider::OnEndDrag);
}

void VolumeSlider::OnEnable() { StatManager::loadingCompleted.Subscribe(this, &VolumeSlider::UpdateSliderPosition); }
void VolumeSlider::OnDisable() { StatManager::loadingCompleted.Unsubscribe(this, &VolumeSlider::UpdateSliderPosition); }
// Covers a record that was loaded before this slider subscribed.
void VolumeSlider::OnFirstFrame() { UpdateSliderPosition(); }

void VolumeSlider::ShowVolume(float volume) {
  const int index = SpriteIndex(volume, static_cast<int>(sprites.size()));
  if (UiImage* img = _img.Get(); img && index >= 0) img->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

void VolumeSlider::UpdateSliderPosition() {
  StatManager* stats = StatManager::instance();
  if (!stats) return;
  const float v = volumeType == VolumeType::SFX_VOLUME ? stats->sfxVolume() : stats->musixVolume();
  ShowVolume(std::clamp(v, 0.0f, 1.0f));
}

void VolumeSlider::UpdateSlider(Vec2 pointer) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const float x = std::clamp(pointer.x, _leftExtent, std::max(_leftExtent, _rightExtent));
  const float span = _rightExtent - _leftExtent;
  // With extents 100 and 500, a pointer at 300 gives 0.5. An empty or reversed span gives 0
  // instead of a division by zero.
  ApplyVolume(std::clamp(span > 0 ? (x - _leftExtent) / span : 0.0f, 0.0f, 1.0f));
}

float VolumeSlider::SteppedVolume(float volume, int direction) {
  // On the tenths, so that ten steps from silence reach full exactly and a touched 0.37 steps to 0.4 or 0.3.
  const float tenths = std::clamp(volume, 0.0f, 1.0f) * 10;
  // The small slack absorbs float error: a volume meant as 0.3 may come out as 2.9999 tenths, and
  // a plain floor plus one would give 3 again, so the key would seem dead. With the slack it steps
  // to 4, that is 0.4.
  const float next = direction > 0 ? std::floor(tenths + 1e-3f) + 1 : std::ceil(tenths - 1e-3f) - 1;
  return std::clamp(next / 10, 0.0f, 1.0f);
}

float VolumeSlider::CurrentVolume() const {
  const bool sfx = volumeType == VolumeType::SFX_VOLUME;
  if (const StatManager* stats = StatManager::instance()) return sfx ? stats->sfxVolume() : stats->musixVolume();
  return sfx ? SoundManager::sfxVolume : SoundManager::musicVolume;
}

bool VolumeSlider::StepValue(int direction) {
  if (direction == 0) return true;
  // Applied before saving, so the record already holds the new value when Save runs.
  ApplyVolume(SteppedVolume(CurrentVolume(), direction));
  if (StatManager* stats = StatManager::instance()) stats->Save(StatManager::DATA_FILE_NAME);
  return true;
}

void VolumeSlider::ApplyVolume(float v) {
  SoundManager* sm = SoundManager::instance();
  StatManager* stats = StatManager::instance();
  if (volumeType == VolumeType::SFX_VOLUME) {
    if (sm) sm->SetSFXVolume(v);
    if (stats) stats->setSFXVolume(v);
    // A positive count means PlaySFX is still running, so a drag that calls this many times starts
    // only one routine. The count is raised first because the routine's loop tests it.
    if (_testSFXs <= 0) {
      _testSFXs = 1;
      StartRoutine(PlaySFX());
    }
  } else if (volumeType == VolumeType::MUSIC_VOLUME) {
    if (sm) sm->SetMusicVolume(v);
    if (stats) stats->setMusicVolume(v);
  }
  ShowVolume(v);
}

void VolumeSlider::OnClick(Vec2 pointer) {
  UpdateSlider(pointer);
  if (StatManager* stats = StatManager::instance()) stats->Save(StatManager::DATA_FILE_NAME);
}

void VolumeSlider::OnEndDrag(Vec2 /*pointer*/) {
  if (StatManager* stats = StatManager::instance()) stats->Save(StatManager::DATA_FILE_NAME);
}

Routine VolumeSlider::PlaySFX() {
  while (_testSFXs > 0) {
    if (SoundManager* sm = SoundManager::instance(); sm && !testSFXs.empty())
      sm->PlayTestSound(testSFXs[static_cast<std::size_t>(Random::Range(0, static_cast<int>(testSFXs.size())))]);
    // Waits in real time, then lowers the count; at zero the loop ends and the next change can
    // start a new test sound.
    co_await WaitRealSeconds{waitPlaySFX};
    --_testSFXs;
  }
}

}  // namespace borvak
