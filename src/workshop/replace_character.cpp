/*
 * Chooses the player's animation controller in two steps, each setting it directly, so the later
 * step wins when both apply. It leaves the player alone when there is no story flow or no tagged
 * player with an Animator.
 */
#include "workshop/replace_character.h"

#include <algorithm>

#include "core/flow_link.h"
#include "persistence/stat_manager.h"
#include "platform/anim/animator.h"
#include "platform/entity.h"
#include "platform/trace.h"
#include "workshop/costume_trace.h"
#include "workshop/story_look.h"

namespace borvak {

namespace {
void Replace(Animator& player, const AssetRef<AnimController>& controller, const nlohmann::json& costume) {
  player.SetController(controller);
  Trace::Emit("player_look", {{"costume", costume}, {"controller", controller.Name()}});
}
}  // namespace

void ReplaceCharacter::OnFirstFrame() {
  const FlowLink* flow = FlowLink::Current();
  if (!flow || !flow->IsStory()) return;
  Entity* player = Entity::FindWithTag("Player");
  Animator* anim = player ? player->GetComponent<Animator>() : nullptr;
  if (!anim) return;
  Definitions::Costume worn;
  const StatManager* stats = StatManager::instance();
  // The choice comes from the settings file and ownership from the record, so the two can
  // disagree; a look not owned is passed over.
  if (StoryLook::Chosen(worn) && stats && stats->isCostumeUnlocked(worn))
    for (const CostumeEntry& e : looks)
      if (e.costume == worn && e.controller) {
        Replace(*anim, e.controller, CostumeTrace::Name(worn));
        break;
      }
  const int at = flow->StoryPosition();
  // With positions 5 and 12 listed, a level at 12 gets the override, traced with a null costume.
  if (replaceController && std::find(progressionsToReplace.begin(), progressionsToReplace.end(), at) != progressionsToReplace.end())
    Replace(*anim, replaceController, nullptr);
}

}  // namespace borvak
