/*
 * Turns the first announcement of the maximum glitch into a chain of callbacks: SceneEnd starts
 * the fade, the fade's completion calls TransitionEnd, and a timed routine then advances the
 * story. The subscriptions are dropped when the component is destroyed.
 */
#include "dialogue/glitch_end.h"

#include "audio/sound_manager.h"
#include "core/level_link.h"
#include "effects/glitch_manager.h"
#include "platform/entity.h"
#include "platform/render/camera.h"
#include "scenes/cutscene_trace.h"
#include "scenes/scene_graph.h"
#include "scenes/transition.h"

namespace borvak {

void GlitchEnd::OnFirstFrame() {
  _glitch = GetComponent<GlitchManager>();
  if (GlitchManager* g = _glitch.Get()) g->maxGlitchAttained.Subscribe(this, &GlitchEnd::SceneEnd);
}

// Both events hold a pointer to this component, so it must leave them before it goes; _fade is
// empty if no fade was started.
void GlitchEnd::OnDestroyed() {
  if (GlitchManager* g = _glitch.Get()) g->maxGlitchAttained.Unsubscribe(this, &GlitchEnd::SceneEnd);
  if (Transition* t = _fade.Get()) t->transitionComplete.Unsubscribe(this, &GlitchEnd::TransitionEnd);
}

void GlitchEnd::Advance() {
  if (SceneGraph* flow = SceneGraph::instance()) flow->StoryGraphAdvance();
}

// A second announcement would start the fade over from clear and play the audio again.
void GlitchEnd::SceneEnd() {
  if (_ended) return;
  _ended = true;
  TraceCutsceneStep("SceneEnd");
  if (LevelLink* level = LevelLink::Current()) level->PlayerGlitchLevel();
  const Camera* cam = Camera::Main();
  Transition* fade = cam ? cam->GetComponent<Transition>() : nullptr;
  if (!fade) return Advance();
  _fade = fade;
  fade->SetSpeed(transitionSpeed);
  // Subscribed before the start, so a completion cannot be missed.
  fade->transitionComplete.Subscribe(this, &GlitchEnd::TransitionEnd);
  fade->StartTransition();
}

void GlitchEnd::TransitionEnd() {
  // Leaving the event here keeps a later completion of the same fade from starting a second wait
  // and a second advance.
  if (Transition* t = _fade.Get()) t->transitionComplete.Unsubscribe(this, &GlitchEnd::TransitionEnd);
  TraceCutsceneStep("TransitionEnd");
  if (SoundManager* sm = SoundManager::instance()) sm->PlayGameOverSound(blackedAudio);
  StartRoutine(AudioPlaying());
}

Routine GlitchEnd::AudioPlaying() {
  co_await WaitRealSeconds{postTransitionDelay};
  Advance();
}

}  // namespace borvak
