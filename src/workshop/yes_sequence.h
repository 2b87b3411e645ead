#pragma once
// The shop's confirm sequence. Yes buys the page's costume at its price and saves; the unlock animation
// plays, then the costume's own, while the resource counters roll; when both have ended the counters settle,
// the button works again and the page's back navigation runs. A costume already owned, or one the record
// cannot pay for, is refused (traced, nothing changes and nothing plays). Leaving the page midway lets the
// button work again.
#include <vector>

#include "platform/component.h"
#include "platform/entity.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace borvak {

class Button;
class CostumeAnimator;
class CostumeData;
class Enabler;
class ResourceWriter;
class UnlockAnimator;

class YesSequence : public Component {
 public:
  Ref<CostumeData> costumeData;
  Ref<CostumeAnimator> costumeAnimator;
  Ref<Entity> unlockObject;  // carries an UnlockAnimator
  std::vector<Ref<ResourceWriter>> resourceWriters;
  Ref<Button> disableButton;
  Ref<Enabler> backEnabler;

  void YesPressed();
  void UnlockAnimator_animationComplete();
  void CostumeAnimator_animationComplete();
  bool IsRunning() const { return _running; }

  void OnDisable() override;

 private:
  Routine EndChecking();
  void Unsubscribe();

  Ref<UnlockAnimator> _unlockAnimator;
  bool isCostumeAnimatorComplete = true;
  bool isUnlockAnimatorComplete = true;
  bool _running = false;
};

}  // namespace borvak
