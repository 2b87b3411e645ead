/*
 * Makes the widgets known by name, along with the fields and operations that can be reached
 * through a string. Components go into the shared registry; RandomAnimation goes into the
 * animator's own table as a factory, since it is a sub-machine behaviour and needs its description
 * when it is constructed.
 */
#include "widgets/widgets_components.h"

#include <memory>

#include "platform/anim/animator_behaviours.h"
#include "platform/registry.h"
#include "widgets/anim_button.h"
#include "widgets/enable_validator.h"
#include "widgets/prob_sprite.h"
#include "widgets/quick_disabler.h"
#include "widgets/quit_on_click.h"
#include "widgets/random_animation.h"
#include "widgets/select_on_input.h"
#include "widgets/signaled_animation.h"
#include "widgets/single_animation.h"
#include "widgets/sliding_object.h"
#include "widgets/triggered_animation.h"

namespace borvak {

// Each string is a key separate from the C++ identifier, so renaming a member leaves its key
// unchanged until the string is edited too.
void RegisterWidgetsComponents() {
  Registry& r = Registry::Get();
  r.Component<AnimButton>("AnimButton").Op("OnClick", &AnimButton::OnClick);
  r.Component<QuitOnClick>("QuitOnClick").Op("Quit", &QuitOnClick::Quit);
  r.Component<EnableValidator>("EnableValidator")
      .Field("mustBeActive", &EnableValidator::mustBeActive)
      .Field("mustBeInactive", &EnableValidator::mustBeInactive);
  // Nothing to set or call: its whole work is done in OnFirstFrame.
  r.Component<QuickDisabler>("QuickDisabler");
  // The check for 0 to 1 sits in the SetRenderProb operation, not in the renderProb field itself.
  r.Component<ProbSprite>("ProbSprite")
      .Field("renderProb", &ProbSprite::renderProb)
      .Field("framesInState", &ProbSprite::framesInState)
      .Field("framesOffset", &ProbSprite::framesOffset)
      .Op("SetRenderProb", &ProbSprite::SetRenderProb);
  r.Component<SignaledAnimation>("SignaledAnimation").Op("PerformAnimation", &SignaledAnimation::PerformAnimation);
  r.Component<SingleAnimation>("SingleAnimation").Op("AnimationEnd", &SingleAnimation::AnimationEnd);
  // PerformAnimation can be called by name as well as by the height check in OnFrame.
  r.Component<TriggeredAnimation>("TriggeredAnimation")
      .Field("triggerY", &TriggeredAnimation::triggerY)
      .Field("animationScale", &TriggeredAnimation::animationScale)
      .Field("sound", &TriggeredAnimation::sound)
      .Op("TriggerShake", &TriggeredAnimation::TriggerShake)
      .Op("PerformAnimation", &TriggeredAnimation::PerformAnimation);
  using SO = SlidingObject;
  // The names for the values of slideDir, which is registered just below with this enum type.
  r.Enum<SO::SlideDirection>("SlideDirection", {{"UP", SO::SlideDirection::UP},
                                                {"DOWN", SO::SlideDirection::DOWN},
                                                {"RIGHT", SO::SlideDirection::RIGHT},
                                                {"LEFT", SO::SlideDirection::LEFT}});
  r.Component<SO>("SlidingObject")
      .Field("slideDir", &SO::slideDir)
      .Field("slideSpeed", &SO::slideSpeed)
      .Field("usePhysicsUpdate", &SO::usePhysicsUpdate);
  // btnSelected is not registered because it is run-time state, set in OnFrame and cleared in
  // OnDisable.
  r.Component<SelectOnInput>("SelectOnInput")
      .Field("eventSystem", &SelectOnInput::eventSystem)
      .Field("selectedObject", &SelectOnInput::selectedObject);
  // Each call builds a new RandomAnimation owned by the caller, so each has its own numStates.
  AnimatorBehaviours::Register("RandomAnimation", [](const AnimBehaviourDesc& d) -> std::unique_ptr<SubMachineBehaviour> {
    return std::make_unique<RandomAnimation>(d);
  });
}

}  // namespace borvak
