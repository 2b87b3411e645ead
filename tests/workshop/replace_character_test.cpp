// The player's look in a story level: the look worn from the shop when it is owned, the story's own
// replacement at its listed steps, nothing in arcade play.
#include "workshop/replace_character.h"

#include "core/flow_link.h"
#include "platform/anim/anim_controller_loader.h"
#include "platform/anim/animator.h"
#include "workshop/costume_data.h"
#include "workshop/story_look.h"
#include "workshop/wear_costume.h"
#include "workshop_fixture.h"

namespace borvak::workshop_test {
namespace {

using Costume = Definitions::Costume;

AssetRef<AnimController> Look(const std::string& name) {
  AnimLoadResult r = AnimControllerLoader::Parse(R"({"layers": [{"states": [{"name": "Jog"}]}]})", name + ".json");
  EXPECT_TRUE(r.ok) << r.error;
  return {name, r.controller};
}

// The scene flow at a story position or in arcade play.
class Flow : public Component, public FlowLink {
 public:
  bool story = true;
  int position = 7;
  bool IsStory() const override { return story; }
  int StoryPosition() const override { return position; }
  void ReturnToMenu(bool) override {}
  void OnCreate() override { FlowLink::Register(this, this); }
  void OnDestroyed() override { FlowLink::Unregister(this); }
};

class PlayerLook : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    Open();
    stats = MakeStats();
    flow = Make("Flow")->AddComponent<Flow>();
  }
  // A level's player in its own look and the level's replacer; returns the look after the first frame.
  std::string LevelLook(const std::vector<int>& positions) {
    Entity* player = Make("Player", "Player");
    player->AddComponent<Animator>()->controller = Look("player_ace");
    Entity* e = Make("Replacer");
    e->SetActive(false);
    auto* r = e->AddComponent<ReplaceCharacter>();
    r->looks = {{Costume::ACE, Look("player_ace"), "Ace"}, {Costume::MECH, Look("player_mech"), "Mech"}};
    r->replaceController = Look("player_story");
    r->progressionsToReplace = positions;
    e->SetActive(true);
    Frames();
    const std::string look = player->GetComponent<Animator>()->controller.Name();
    Entity::Destroy(player);
    Entity::Destroy(e);
    Frames();
    return look;
  }
  StatManager* stats = nullptr;
  Flow* flow = nullptr;
};

TEST_F(PlayerLook, AStoryLevelWearsTheOwnedLookChosenInTheShopAndTheStoryHasTheLastWord) {
  std::string error;
  EXPECT_EQ(LevelLook({}), "player_ace");  // nothing chosen
  ASSERT_TRUE(StoryLook::Choose(Costume::MECH, error)) << error;
  EXPECT_EQ(LevelLook({}), "player_ace") << "not owned: the choice does not count";
  stats->unlockCostume(Costume::MECH, {}, false);
  EXPECT_EQ(LevelLook({}), "player_mech");
  EXPECT_EQ(LevelLook({3, 7}), "player_story");
  EXPECT_EQ(LevelLook({3, 8}), "player_mech");
  flow->story = false;
  EXPECT_EQ(LevelLook({7}), "player_ace") << "arcade play keeps the menu's look";
}

TEST_F(PlayerLook, WearChoosesAnOwnedLookForGoodAndSaysSo) {
  Entity* page = Make("Page");
  page->SetActive(false);
  auto* data = page->AddComponent<CostumeData>();
  data->costume = Costume::MECH;
  auto* wear = page->AddComponent<WearCostume>();
  wear->costumeData = data;
  wear->label = Make("Label", "", page)->AddComponent<UiText>();
  page->SetActive(true);
  EXPECT_EQ(wear->label->text, "WEAR");
  wear->Wear();  // not owned: nothing
  Costume worn;
  EXPECT_FALSE(StoryLook::Chosen(worn));
  stats->unlockCostume(Costume::MECH, {}, false);
  wear->Wear();
  EXPECT_EQ(wear->label->text, "WEARING");
  SettingsFile::Reset();  // as the next run finds it
  std::string error;
  ASSERT_TRUE(SettingsFile::Load(error)) << error;
  ASSERT_TRUE(StoryLook::Chosen(worn));
  EXPECT_EQ(worn, Costume::MECH);
}

TEST_F(PlayerLook, ASettingThatNamesNoCostumeIsNoChoice) {
  std::string error;
  for (const nlohmann::json& bad : {nlohmann::json("CAPE"), nlohmann::json(3), nlohmann::json("COSTUME_COUNT")}) {
    ASSERT_TRUE(SettingsFile::Set(StoryLook::SETTING, bad, error)) << error;
    Costume worn;
    EXPECT_FALSE(StoryLook::Chosen(worn)) << bad.dump();
  }
}

}  // namespace
}  // namespace borvak::workshop_test
