/*
 * Turns button clicks into scene load requests, story or arcade starts through the scene graph,
 * and web pages. A social page is picked by network name, and the button's own address wins over
 * the shared static one.
 */
#include "scenes/load_scene_on_click.h"

#include "analytics/analytics_manager.h"
#include "persistence/options_manager.h"
#include "platform/device.h"
#include "platform/world.h"

namespace borvak {

void LoadSceneOnClick::LoadByName(std::string sceneName) { World::Get().RequestLoad(sceneName); }

void LoadSceneOnClick::LoadByIndex(int index) { World::Get().RequestLoadIndex(index); }

void LoadSceneOnClick::OpenSocialMedia(std::string destination) {
  const std::string* url = nullptr;
  if (destination == Twitter) url = twitterUrl.empty() ? &TWITTER_URL : &twitterUrl;
  else if (destination == Instagram) url = instagramUrl.empty() ? &INSTAGRAM_URL : &instagramUrl;
  else if (destination == Facebook) url = facebookUrl.empty() ? &FACEBOOK_URL : &facebookUrl;
  // A name that matches none of the three networks opens nothing and reports nothing.
  if (!url) return;
  // A refused address was never visited, so it is not reported as a visit.
  if (Device::OpenUrl(*url)) AnalyticsManager::ReportSocialMediaVisit(*url);
}

void LoadSceneOnClick::OpenUrl(std::string url) { Device::OpenUrl(std::move(url)); }

void LoadSceneOnClick::StoryLoad() {
  if (SceneGraph* sg = SceneGraph::instance()) sg->StoryGraphResume(-1);
}

void LoadSceneOnClick::ArcadeLoad() {
  // The look is stored before the level is opened; a button without one leaves the options
  // manager's character as it was.
  if (character)
    if (OptionsManager* om = OptionsManager::instance()) om->SetCharacter(character);
  if (SceneGraph* sg = SceneGraph::instance()) sg->ArcadeSceneOpen(arcadeScene);
}

}  // namespace borvak
