/*
 * Turns the first accepted tap into a single departure: TapReceived sets _leaving, plays the clip,
 * then either calls Leave directly or lets the Transition's completion event call it. Leave
 * chooses the destination from the story graph's mode, and both it and OnDestroyed take the
 * subscription back through _fade.
 */
#include "workshop/workshop_door.h"

#include "audio/sound_manager.h"
#include "platform/entity.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

// Without a scene flow there is nowhere to go, and the screen is not faded out for nothing.
void WorkshopDoor::TapReceived() {
  if (_leaving || !SceneGraph::instance()) return;
  _leaving = true;
  if (leaveSound)
    if (SoundManager* sound = SoundManager::instance()) sound->PlayMenuClip(leaveSound);
  Transition* fade = GetComponent<Transition>();
  if (!fade) {
    Leave();
    return;
  }
  _fade = fade;
  fade->transitionTo = true;
  fade->immediately = false;
  // Subscribed before the start, so a fade that completes immediately still reaches Leave.
  fade->transitionComplete.Subscribe(this, &WorkshopDoor::Leave);
  fade->StartTransition();
}

void WorkshopDoor::Leave() {
  if (Transition* fade = _fade.Get()) fade->transitionComplete.Unsubscribe(this, &WorkshopDoor::Leave);
  SceneGraph* flow = SceneGraph::instance();
  if (!flow) return;
  if (flow->mode() == SceneGraph::Mode::STORY) flow->StoryGraphAdvance();
  else flow->ReturnToMenu(false);
}

void WorkshopDoor::OnDestroyed() {
  if (Transition* fade = _fade.Get()) fade->transitionComplete.Unsubscribe(this, &WorkshopDoor::Leave);
  WorkshopComponent::OnDestroyed();
}

}  // namespace borvak
