// The menu's ways into the scene flow, and the level controller's ways out of a story level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/run_program.h"
#include "level/game_manager.h"
#include "persistence/options_manager.h"
#include "platform/trace.h"
#include "scenes/arcade_loader.h"
#include "scenes/load_scene_on_click.h"
#include "scenes/reset_options.h"
#include "scenes/story_button.h"
#include "scenes/tutorial_loader.h"
#include "story_fixture.h"

namespace borvak::scenes_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Arcade = SceneGraph::ArcadeScene;

// Builds a controller with nothing but a name, which is all the tests compare.
AssetRef<AnimController> Look(const std::string& name) {
  auto c = std::make_shared<AnimController>();
  c->name = name;
  return AssetRef<AnimController>(name, c);
}

// The choice is class-wide; this puts it back to its start, footsteps on.
void FootstepsOn() {
  ArcadeLoader loader;
  // The look is listed for the level chosen at this moment, so that it matches. A look taken
  // merely as a fallback leaves the footsteps setting as it was.
  loader.characterControllers = {{ArcadeLoader::ChosenLevel(), Look("any"), true}};
  // Must come before Reset: this call turns footsteps on, and Reset then clears the level and the
  // character but keeps that setting.
  loader.SetCharacter();
  ArcadeLoader::Reset();
}

using ArcadeChoice = StoryTest;

TEST_F(ArcadeChoice, SetCharacterTakesTheLastLookForTheLevelElseTheFirstOne) {
  struct Case {
    const char* name;
    Arcade level;
    std::vector<CharacterAnimationController> looks;
    const char* character;  // empty: none
    bool footsteps;         // with footsteps on beforehand
  };
  const auto look = [](Arcade l, const char* n, bool steps) { return CharacterAnimationController{l, Look(n), steps}; };
  // In the second row two looks fit RIVER, and the later one, "c", wins together with its
  // footsteps flag. In the third none fits GRASS, so the first look "a" is taken, but its false
  // flag is not applied and footsteps stay on.
  const Case cases[] = {
      {"one for the level", Arcade::RIVER, {look(Arcade::JUNGLE, "a", true), look(Arcade::RIVER, "b", false)}, "b", false},
      {"last match wins",
       Arcade::RIVER,
       {look(Arcade::RIVER, "a", false), look(Arcade::CLIFF, "b", true), look(Arcade::RIVER, "c", true)},
       "c",
       true},
      {"none for the level", Arcade::GRASS, {look(Arcade::JUNGLE, "a", false), look(Arcade::RIVER, "b", false)}, "a", true},
      {"no looks at all", Arcade::GRASS, {}, "", true},
  };
  Entity* e = Make("Buttons");
  // Two loaders on purpose: the level is set through one and the character through the other,
  // which works only because the choice belongs to the class and not to the object.
  auto* levelButton = e->AddComponent<ArcadeLoader>();
  auto* characterButton = e->AddComponent<ArcadeLoader>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with footsteps on and no character; otherwise the row without looks would
    // still show the character of the row before.
    FootstepsOn();
    levelButton->level = c.level;
    levelButton->SetLevel();
    characterButton->characterControllers = c.looks;
    characterButton->SetCharacter();
    // The name is read only when a character was chosen; the row with no looks compares an empty
    // text instead.
    EXPECT_EQ(ArcadeLoader::ChosenCharacter() ? ArcadeLoader::ChosenCharacter().Name() : "", c.character);
    EXPECT_EQ(ArcadeLoader::UseFootsteps(), c.footsteps);
  }
  // The choice is static and outlives this test's entities, so it is cleared for whatever runs
  // next in the same process.
  ArcadeLoader::Reset();
}

TEST_F(ArcadeChoice, LoadingWithStateHandsTheChoiceToTheOptionsAndOpensTheLevel) {
  auto* options = Make("Options")->AddComponent<OptionsManager>();
  SceneGraph* g = MakeGraph(Games(3));
  // Puts the flow into story mode first, so that the switch to arcade further down is a real
  // change.
  g->StoryGraphResume(0);
  Frames();
  ASSERT_EQ(g->mode(), Mode::STORY);

  auto* button = Make("Cliff")->AddComponent<ArcadeLoader>();
  button->level = Arcade::CLIFF;
  button->characterControllers = {{Arcade::CLIFF, Look("mech"), false}};
  button->SetLevel();
  button->SetCharacter();
  // The call that hands the choice over. Setting the level and the character before it matters,
  // since it passes on what is chosen at that moment.
  button->AnimationComplete();
  EXPECT_TRUE(options->applyCharacter);
  EXPECT_EQ(options->newCharacter.Name(), "mech");
  EXPECT_FALSE(options->applyMusix);  // no music was chosen
  // The look was listed with footsteps off, and that flag reaches the options along with the
  // character.
  EXPECT_FALSE(OptionsManager::useAdvanceSFX());
  // The mode changes with the call itself; the scene follows in the next frame.
  EXPECT_EQ(g->mode(), Mode::ARCADE);
  Frames();
  EXPECT_EQ(loaded.back(), "g_cliff");

  // Entering the story drops the arcade look again.
  g->StoryGraphResume(0);
  // Dropped by the resume at once, with no frame in between.
  EXPECT_FALSE(options->applyCharacter);
  FootstepsOn();
}

TEST_F(ArcadeChoice, TheMenusResetForgetsTheChoiceButKeepsTheFootstepsSetting) {
  auto* options = Make("Options")->AddComponent<OptionsManager>();
  auto* button = Make("Cliff")->AddComponent<ArcadeLoader>();
  button->level = Arcade::CLIFF;
  button->characterControllers = {{Arcade::CLIFF, Look("mech"), false}};
  button->SetLevel();
  button->SetCharacter();
  // Gives the options a character directly, so the reset has something to undo there as well as in
  // the loader's own choice.
  options->SetCharacter(Look("mech"));
  // Adding the component to an active entity is enough: the reset happens during creation, and no
  // frame is run before the checks.
  Make("Reset")->AddComponent<ResetOptions>();
  EXPECT_EQ(ArcadeLoader::ChosenLevel(), Arcade::JUNGLE);
  EXPECT_FALSE(ArcadeLoader::ChosenCharacter());
  EXPECT_FALSE(options->applyCharacter);
  // Still off from the look chosen above. A reset that restored the setting would give true here.
  EXPECT_FALSE(ArcadeLoader::UseFootsteps());
  FootstepsOn();
}

TEST_F(ArcadeChoice, AnArcadeValueOutsideTheListOpensTheJungle) {
  SceneGraph* g = MakeGraph({});
  // The graph has an empty story, which does not matter: arcade scenes are opened without looking
  // at the story list.
  g->ArcadeSceneOpen(static_cast<Arcade>(7));
  Frames();
  EXPECT_THAT(loaded, ElementsAre("g_jungle"));
}

using TutorialExit = StoryTest;

TEST_F(TutorialExit, TwoCallsInOneSceneAdvanceOnceAndANewSceneRearmsIt) {
  // Both scene files hold the same single entity, so each loaded scene brings a fresh loader with
  // it.
  const nlohmann::json loader = {{{"name", "TutorialLoader"}, {"components", {{{"type", "TutorialLoader"}}}}}};
  WriteScene("g_jungle_tutorial", loader);
  WriteScene("g_jungle", loader);
  SceneGraph* g = MakeGraph({El(Scene::JUNGLE_TUTORIAL, StoryMode::TUTORIAL), El(Scene::JUNGLE_GAME), El(Scene::RIVER_GAME)});
  g->StoryGraphResume(0);
  Frames(2);  // loaded, then the loader's first frame
  // The loader is looked up anew for each call, because a scene load replaces the entities and a
  // kept pointer would refer to the old scene.
  const auto selector = [] { return World::Get().Find("TutorialLoader")->GetComponent<TutorialLoader>(); };
  selector()->NextSceneSelector();
  Frames();  // the next scene loads at the end of this frame; its loader has not had a first frame yet
  selector()->NextSceneSelector();
  // The call on the new loader did nothing, as it came before that loader's first frame; the
  // position is still the 1 reached by the first call.
  EXPECT_EQ(g->progression(), 1);
  // Gives the new loader its first frame, after which the third call counts and moves the story to
  // 2.
  Frames();
  selector()->NextSceneSelector();
  Frames();
  EXPECT_EQ(g->progression(), 2);
  EXPECT_THAT(loaded, ElementsAre("g_jungle_tutorial", "g_jungle", "g_river"));
}

using MenuButtons = StoryTest;

TEST_F(MenuButtons, SocialPagesOpenOnlyAsWebAddressesAndOnlyThoseAreReported) {
  const std::string file = (root / "trace.jsonl").string();
  std::string error;
  ASSERT_TRUE(Trace::Open(file, error)) << error;
  auto* button = Make("Social")->AddComponent<LoadSceneOnClick>();
  // The address is a field of the button and can be replaced, so it is checked when it is opened
  // and not taken on trust.
  button->facebookUrl = "javascript:alert(1)";
  button->OpenSocialMedia("Twitter");
  button->OpenSocialMedia("twitter");  // names are exact
  button->OpenSocialMedia("Facebook");
  button->OpenUrl("file:///etc/passwd");
  Trace::Close();

  const auto& urls = Device::UrlLog();
  // Four calls leave three entries: the lower-case "twitter" matches no network and asks for no
  // address, while the two refused addresses are logged like the accepted one.
  ASSERT_EQ(urls.size(), 3u);
  EXPECT_EQ(urls[0].url, LoadSceneOnClick::TWITTER_URL);
  EXPECT_TRUE(urls[0].accepted);
  EXPECT_FALSE(urls[0].opened);  // headless: never a real browser
  for (std::size_t i : {1u, 2u}) {
    EXPECT_FALSE(urls[i].accepted) << urls[i].url;
    EXPECT_FALSE(urls[i].opened) << urls[i].url;
  }
  // The event is sent for the accepted page alone, and it carries the network's name in lower case
  // although the button was asked for "Twitter".
  ASSERT_EQ(Analytics::Captured().size(), 1u);
  EXPECT_EQ(Analytics::Captured()[0].name, "social_share");
  EXPECT_EQ(Analytics::Captured()[0].params["network"], "twitter");

  const auto trace = testing::ReadTrace(file);
  EXPECT_LT(testing::Find(trace, "url_open", 0, {{"url", LoadSceneOnClick::TWITTER_URL}, {"browser", false}}), trace.size());
  EXPECT_LT(testing::Find(trace, "url_refused", 0, {{"url", "javascript:alert(1)"}}), trace.size());
  EXPECT_LT(testing::Find(trace, "url_refused", 0, {{"url", "file:///etc/passwd"}}), trace.size());
}

TEST_F(MenuButtons, TheDefaultSocialPagesAreWebAddressesOfTheirNetworks) {
  for (const std::string* url :
       {&LoadSceneOnClick::TWITTER_URL, &LoadSceneOnClick::INSTAGRAM_URL, &LoadSceneOnClick::FACEBOOK_URL})
    EXPECT_TRUE(Device::IsOpenableUrl(*url)) << *url;
  auto* button = Make("Social")->AddComponent<LoadSceneOnClick>();
  for (const char* network : {"Instagram", "Facebook"}) button->OpenSocialMedia(network);
  ASSERT_EQ(Analytics::Captured().size(), 2u);
  EXPECT_EQ(Analytics::Captured()[0].params["network"], "instagram");
  EXPECT_EQ(Analytics::Captured()[1].params["network"], "facebook");
}

TEST_F(MenuButtons, TheStoryButtonOpensItsMenuOnceTheStoryIsCompletedAndLoadsNothing) {
  SceneGraph* g = MakeGraph(Games(3));
  Entity* chooser = Make("Chooser");
  chooser->SetActive(false);
  auto* button = Make("Story")->AddComponent<StoryButton>();
  button->enableObjects = {chooser};

  // With the story completed the click only switches the listed objects on. The mode is still
  // arcade afterwards, which shows that no story step was started.
  stats->sd.storyCompleted = true;
  button->StoryClicked();
  Frames();
  EXPECT_TRUE(chooser->ActiveSelf());
  EXPECT_THAT(loaded, IsEmpty());
  EXPECT_EQ(g->mode(), Mode::ARCADE);

  // With the story open again the click resumes at the saved position, and element 2 of this story
  // is the credits scene.
  stats->sd.storyCompleted = false;
  stats->sd.storyProgression = 2;
  button->StoryClicked();
  Frames();
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::CREDITS)));
}

using LevelOfTheStory = StoryTest;

TEST_F(LevelOfTheStory, IsArcadeModeFollowsTheSceneFlow) {
  EXPECT_TRUE(GameManager::IsArcadeMode());  // no scene flow: every level is arcade
  SceneGraph* g = MakeGraph(Games(3));
  // A newly created graph is in arcade mode until a story step is started.
  EXPECT_TRUE(GameManager::IsArcadeMode());
  g->StoryGraphResume(1);
  EXPECT_FALSE(GameManager::IsArcadeMode());
  Frames();
  g->ReturnToMenu(true);  // the menu keeps the mode
  EXPECT_FALSE(GameManager::IsArcadeMode());
  g->ArcadeSceneOpen(Arcade::RIVER);
  EXPECT_TRUE(GameManager::IsArcadeMode());
}

TEST_F(LevelOfTheStory, ReportsItsStartAndLeavesThroughTheSceneFlow) {
  SceneGraph* g = MakeGraph(Games(4));
  g->StoryGraphResume(2);
  // The scene has to load before the player and the level are made, since a load replaces the
  // entities of the scene before it.
  Frames();
  ASSERT_EQ(loaded.back(), NameOf(Scene::CREDITS));
  MakePlayer(0);
  GameManager* gm = MakeLevel();
  Step();
  ASSERT_TRUE(gm->IsGamePlaying());
  ASSERT_FALSE(Analytics::Captured().empty());
  EXPECT_EQ(Analytics::Captured()[0].name, "level_start");
  // The index in the event is the story position, which the resume set to 2.
  EXPECT_EQ(Analytics::Captured()[0].params["index"], 2);

  gm->PlayerLeaveLevel();  // no fade in this scene: straight to the menu
  Frames();
  EXPECT_EQ(loaded.back(), SceneGraph::MENU_SCENE);
  EXPECT_EQ(Reported().back(), "level_quit");
  // Quitting leaves the position alone, so the same level comes up when the story is resumed.
  EXPECT_EQ(g->progression(), 2);
}

TEST_F(LevelOfTheStory, AWonStoryLevelAdvancesTheStoryAndARestartReloadsIt) {
  SceneGraph* g = MakeGraph(Games(4));
  g->StoryGraphResume(1);
  Frames();
  ASSERT_TRUE(World::Get().LoadScene("g_river").ok);  // a listed scene, so the restart goes by index
  MakePlayer(0);
  GameManager* gm = MakeLevel();
  Step();
  loaded.clear();
  gm->PlayerRestartLevel();
  Frames();
  EXPECT_THAT(loaded, ElementsAre("g_river"));
  EXPECT_EQ(Reported().back(), "level_fail");

  // The restart reloaded the scene, so the player and the level made before it are gone and both
  // are built again.
  MakePlayer(0);
  gm = MakeLevel();
  Step();
  gm->StatDisplayEnd();  // the statistics sheet is left, and there is no fade
  Frames();
  // The restart left the position at 1, and the won level moves it on by one.
  EXPECT_EQ(g->progression(), 2);
  EXPECT_EQ(loaded.back(), NameOf(Scene::CREDITS));
}

}  // namespace
}  // namespace borvak::scenes_test
