#pragma once
// The leaderboard and sharing front. No social service is wired up yet: posting a score is accepted and
// dropped, so callers never wait on it. One instance survives scene loads; a later one removes its entity.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class SocialManager : public Component {
 public:
  static SocialManager* instance() { return _instance.Get(); }

  // Kept for the scenes that set them; nothing reads them while there is no service to sign in to.
  bool authenticationScene = false;
  std::string authenticationFinishScene = "Menu";

  // Always true: there is no service to refuse the score.
  bool PostScoreToLeaderboard(std::string_view name, bool arcade, int score, bool show);

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  static Ref<SocialManager> _instance;
};

}  // namespace borvak
