#pragma once
// The pause button: stops time and the sounds, shows the pause menu, and on resume either runs again at
// once or after a three-two-one counted in real time (scaled time stands still meanwhile). While the
// countdown runs the level still counts as paused, so the button, a forced pause and ImmediateUnpause
// are all ignored until it ends.
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/gfx/sprite.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "level/unpause_countdown.h"
#include "platform/ui/ui_image.h"

namespace borvak {

class Entity;

class PauseHandler : public Component {
 public:
  static PauseHandler* instance() { return _us.Get(); }

  AssetRef<Sprite> pauseSprite;
  AssetRef<Sprite> playSprite;
  bool isPauseInvisible = false;
  Ref<UnpauseCountdown> unpauseCountdown;
  float numberTime = 0.5f;

  static void ForcePause();
  void TogglePause();
  void ImmediateUnpause();
  bool IsPaused() const { return _paused; }
  bool IsCountingDown() const { return static_cast<bool>(_unpausingRoutine); }

  void OnFirstFrame() override;

 private:
  void ShowPauseDisplay(bool show);
  void SetButtonLook(bool paused);
  void ResumeTime();
  Routine ResumeGameCountdown();

  static Ref<PauseHandler> _us;
  float _savedTimeScale = 1;
  Ref<UiImage> _renderer;
  Ref<Entity> _pauseDisplay;
  bool _paused = false;
  RoutineHandle _unpausingRoutine;
};

}  // namespace borvak
