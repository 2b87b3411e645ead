#pragma once
// The hub's way out. A story visit goes on to the next step (the hub's own conversations end in the room, so
// leaving is the player's choice); outside the story it returns to the menu. With a Transition on its entity
// the screen fades out first.
#include "platform/assets.h"
#include "platform/audio/audio_clip.h"
#include "workshop/workshop_component.h"

namespace borvak {

class Transition;

class WorkshopDoor : public WorkshopComponent {
 public:
  AssetRef<AudioClip> leaveSound;  // optional

  void TapReceived() override;
  bool IsLeaving() const { return _leaving; }

  void OnDestroyed() override;

 private:
  void Leave();
  Ref<Transition> _fade;
  bool _leaving = false;
};

}  // namespace borvak
