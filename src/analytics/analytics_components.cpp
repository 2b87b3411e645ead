/*
 * Tells the registry about the analytics components, giving each its name, and binds their
 * settable fields through member pointers. ProgressionType is registered too, since
 * ReportProgression has a field of that type.
 */
#include "analytics/analytics_components.h"

#include "analytics/analytics_manager.h"
#include "analytics/report_first_interaction.h"
#include "analytics/report_menu.h"
#include "analytics/report_progression.h"
#include "analytics/social_manager.h"
#include "platform/registry.h"

namespace borvak {

void RegisterAnalyticsComponents() {
  Registry& r = Registry::Get();
  using P = AnalyticsManager::ProgressionType;
  // Each name is paired with its enumerator by hand, so a new ProgressionType value needs its own
  // entry here to be known by name.
  r.Enum<P>("ProgressionType", {{"GAME_START", P::GAME_START},
                                {"GAME_OVER", P::GAME_OVER},
                                {"LEVEL_START", P::LEVEL_START},
                                {"LEVEL_COMPLETE", P::LEVEL_COMPLETE},
                                {"LEVEL_FAIL", P::LEVEL_FAIL},
                                {"LEVEL_QUIT", P::LEVEL_QUIT}});

  // No fields: this component has nothing to configure.
  r.Component<ReportFirstInteraction>("ReportFirstInteraction");
  r.Component<ReportMenu>("ReportMenu").Field("menuName", &ReportMenu::menuName);
  r.Component<ReportProgression>("ReportProgression").Field("progressionType", &ReportProgression::progressionType);
  r.Component<SocialManager>("SocialManager")
      .Field("authenticationScene", &SocialManager::authenticationScene)
      .Field("authenticationFinishScene", &SocialManager::authenticationFinishScene);
}

}  // namespace borvak
