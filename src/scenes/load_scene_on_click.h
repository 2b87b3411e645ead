#pragma once
// Menu buttons: load a scene by name or index, enter the story or an arcade level, open a web page.
// The game's social pages are settings: the static addresses below, which a button may override in its
// scene data. Only http and https addresses ever reach the system browser (Device::OpenUrl).
#include <string>

#include "platform/anim/anim_controller.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "scenes/scene_graph.h"

namespace borvak {

class LoadSceneOnClick : public Component {
 public:
  static constexpr const char* Twitter = "Twitter";
  static constexpr const char* Instagram = "Instagram";
  static constexpr const char* Facebook = "Facebook";
  static inline std::string TWITTER_URL = "https://twitter.com/BorvakGame";
  static inline std::string INSTAGRAM_URL = "https://www.instagram.com/borvakgame/";
  static inline std::string FACEBOOK_URL = "https://www.facebook.com/BorvakGame";

  SceneGraph::ArcadeScene arcadeScene = SceneGraph::ArcadeScene::JUNGLE;
  AssetRef<AnimController> character;
  // Empty: the static address of that network.
  std::string twitterUrl;
  std::string instagramUrl;
  std::string facebookUrl;

  void LoadByName(std::string sceneName);
  void LoadByIndex(int index);
  void OpenSocialMedia(std::string destination);
  void OpenUrl(std::string url);
  void StoryLoad();
  void ArcadeLoad();
};

}  // namespace borvak
