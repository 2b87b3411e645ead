/*
 * Connects the gesture events of the InputManager on its own entity to the effect service's hit
 * and dodge effects. The subscriptions are made on the first frame and undone on destruction;
 * without an InputManager the gestures do nothing.
 */
#include "effects/test_manager.h"

#include "core/input_manager.h"
#include "platform/entity.h"
#include "effects/effect_manager.h"

namespace borvak {

void TestManager::OnFirstFrame() {
  InputManager* input = GetComponent<InputManager>();
  if (!input) return;
  input->tapEvent.Subscribe(this, &TestManager::Hit);
  input->rightEvent.Subscribe(this, &TestManager::Right);
  input->leftEvent.Subscribe(this, &TestManager::Left);
  _subscribed = true;
}

void TestManager::OnDestroyed() {
  // An entity destroyed before its first frame has subscribed to nothing, so there is nothing to
  // undo.
  InputManager* input = _subscribed ? GetComponent<InputManager>() : nullptr;
  if (!input) return;
  input->tapEvent.Unsubscribe(this, &TestManager::Hit);
  input->rightEvent.Unsubscribe(this, &TestManager::Right);
  input->leftEvent.Unsubscribe(this, &TestManager::Left);
}

void TestManager::Hit() {
  if (EffectManager* fx = EffectManager::instance()) fx->TriggerHitEffect();
}
void TestManager::Right() {
  if (EffectManager* fx = EffectManager::instance()) fx->TriggerRightDodge();
}
void TestManager::Left() {
  if (EffectManager* fx = EffectManager::instance()) fx->TriggerLeftDodge();
}

}  // namespace borvak
