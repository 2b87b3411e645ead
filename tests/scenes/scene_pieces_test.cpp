/*
 * Tests the small components that scenes are put together from: timed scene changes with and
 * without a fade, objects that appear after a wait, the end of a story level at a given wave, and
 * pieces shown or locked by game mode or story progress. Most tests build an entity, set its
 * fields, run a number of frames and look at the result; about 60 frames make one second. A timed
 * scene's move is made visible by a callback that counts its calls. Where the story advances, the
 * graph's position is read instead, and the failing load leaves the entities in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "persistence/persistence_fixture.h"
#include "persistence/stat_manager.h"
#include "platform/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "scenes/hide_in_arcade.h"
#include "scenes/hide_in_story.h"
#include "scenes/mobile_only.h"
#include "scenes/progress_conditional_button.h"
#include "scenes/progress_conditional_sprite.h"
#include "scenes/scene_ender.h"
#include "scenes/scene_graph.h"
#include "scenes/timed_appearance.h"
#include "scenes/timed_scene.h"
#include "scenes/transition.h"
#include "process_temp_dir.h"

namespace borvak {
namespace {

// The target of a scene-bound callback: counts how often it was called.
class PingCounter : public Component {
 public:
  int pings = 0;
  void Ping() { ++pings; }
};

// A scene flow on a short story. The fixtures below find no scene files, so an advance requests a load that
// fails and the test's entities stay.
SceneGraph* MakeGraph(SceneGraph::Mode mode, int progression) {
  Entity* e = World::Get().CreateEntity("SceneGraph");
  // Kept inactive while the story is filled in, so the graph finds it complete when it is switched
  // on.
  e->SetActive(false);
  auto* g = e->AddComponent<SceneGraph>();
  const SceneGraph::StoryElement step{SceneGraph::StoryScene::ALIEN_DIALOGUE, SceneGraph::StoryMode::DIALOGUE, {}};
  // Four equal steps give the positions 0 to 3, so the single advances in these tests stay inside
  // the list.
  g->story.assign(4, step);
  e->SetActive(true);
  // Mode and position are set after activation, because the graph settles its own starting values
  // when it is created.
  g->set_mode(mode);
  g->set_progression(progression);
  return g;
}

// Adds to the level fixture an asset folder without scenes and a counter that scene callbacks can
// reach.
class ScenePiecesTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    const std::filesystem::path empty = borvak_test::ProcessTempDir() + "no_scenes";
    std::filesystem::create_directories(empty);
    Assets::SetRoot(empty);
    // Callbacks name their operation as text, so "Ping" has to be registered before a binding can
    // call it.
    Registry::Get().Component<PingCounter>("PingCounter").Op("Ping", &PingCounter::Ping);
    counter = Make("Counter")->AddComponent<PingCounter>();
  }
  void TearDown() override {
    LevelTest::TearDown();
    // The asset root is shared by the whole process, so it is put back for the tests that follow.
    Assets::SetRoot(BORVAK_ASSET_DIR);
  }

  // The fields are in place before the creation hook, as a scene sets them.
  TimedScene* MakeTimedScene(float sceneTime, bool useTransition, bool withTransition, float fadeSpeed = 4) {
    Entity* e = Make("TimedScene");
    e->SetActive(false);
    auto* ts = e->AddComponent<TimedScene>();
    ts->sceneTime = sceneTime;
    ts->useTransition = useTransition;
    // Each move to the next scene calls Ping instead of loading anything, so a test can count the
    // moves.
    ts->useCustomFunction = true;
    ts->sceneFunction.push_back(UiBinding{counter, "Ping", {}});
    // The fade sits on the same entity and is added before activation, so both parts exist when
    // the creation hooks run.
    if (withTransition) e->AddComponent<Transition>()->speed = fadeSpeed;
    e->SetActive(true);
    return ts;
  }

  PingCounter* counter = nullptr;
};

TEST_F(ScenePiecesTest, TimedSceneWithNoTimeActsOnItsFirstFrameAndOnceWithoutAFade) {
  MakeTimedScene(0, false, false);
  // Creation alone does nothing, even with a time of zero; the first frame does.
  EXPECT_EQ(counter->pings, 0);
  Frames(1);
  EXPECT_EQ(counter->pings, 1);
  Frames(10);
  EXPECT_EQ(counter->pings, 1);  // nothing to wait for afterwards
}

TEST_F(ScenePiecesTest, TimedSceneCountsScaledTimeThenFadesAndMovesOnEveryFrameAfterTheFade) {
  TimedScene* ts = MakeTimedScene(0.5f, true, true);
  auto* fade = ts->GetComponent<Transition>();
  Time::SetTimeScale(0);
  // Sixty frames would use up the half second twice over if the timer did not follow the time
  // scale.
  Frames(60);
  EXPECT_FLOAT_EQ(ts->TimeLeft(), 0.5f);  // a paused game stands still
  Time::SetTimeScale(1);
  // 29 frames fall just short of half a second and the three after them go past it, so the check
  // does not hang on the exact frame.
  Frames(29);
  EXPECT_FALSE(fade->IsTransitioning());
  Frames(3);
  ASSERT_TRUE(fade->IsTransitioning());
  EXPECT_EQ(counter->pings, 0);  // the fade runs first
  int frames = 0;
  // The limit of 100 ends the loop if the fade never finishes, and the assertion after it then
  // reports that.
  while (!fade->IsFinished() && frames < 100) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(fade->IsFinished());
  EXPECT_EQ(counter->pings, 0);  // the fade completes where it is drawn, after the frame hooks
  Frames(3);
  // One call for each frame after the fade. The timed scene goes on asking, so whatever it calls
  // has to bear being called again.
  EXPECT_EQ(counter->pings, 3);
}

TEST_F(ScenePiecesTest, TimedSceneAskedToFadeWithoutATransitionMovesOnAtOnce) {
  // The scene is told to use a transition but the entity has none, so it moves on as if no fade
  // had been asked for.
  MakeTimedScene(0, true, false);
  Frames(1);
  EXPECT_EQ(counter->pings, 1);
}

TEST_F(ScenePiecesTest, NextSceneNowRunsTheCallbackOrLoadsTheDestinationOrAdvancesTheStory) {
  struct Case {
    bool useCustomFunction;
    bool overrideGraph;
    int pings;
    bool load;
    int progression;
  } cases[] = {
      {true, true, 1, false, 1},   // the callback wins over both
      {false, true, 0, true, 1},   // the named scene, the story stays
      {false, false, 0, false, 2},  // the story moves on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.useCustomFunction << c.overrideGraph);
    // Everything is rebuilt for each row, the counter included, since the reset removes the one
    // made in SetUp.
    World::Reset();
    counter = Make("Counter")->AddComponent<PingCounter>();
    SceneGraph* graph = MakeGraph(SceneGraph::Mode::ARCADE, 1);
    std::string failed;
    // A load that was asked for shows itself by failing: the message then contains the name of the
    // scene.
    World::Get().sceneLoadFailed.Subscribe([&](const std::string& why) { failed = why; });
    // Ten seconds cannot run out in the single frame below, so NextSceneNow is the only thing that
    // can move the scene on.
    TimedScene* ts = MakeTimedScene(10, false, false);
    ts->useCustomFunction = c.useCustomFunction;
    ts->overrideGraph = c.overrideGraph;
    ts->destinationScene = "no_such_scene";
    ts->NextSceneNow();
    EXPECT_EQ(counter->pings, c.pings);
    EXPECT_EQ(graph->progression(), c.progression);
    Frames(1);
    // The name is searched for, not just any failure, because the row that advances the story also
    // asks for a scene that cannot be loaded.
    EXPECT_EQ(failed.find("no_such_scene") != std::string::npos, c.load) << failed;
  }
}

TEST_F(ScenePiecesTest, TimedSceneOnTheStoryAdvancesOnceThoughItAsksEveryFrameAfterTheFade) {
  SceneGraph* graph = MakeGraph(SceneGraph::Mode::ARCADE, 0);
  // A fast fade is over after a few of the ten frames, which leaves several in which the timed
  // scene asks again.
  TimedScene* ts = MakeTimedScene(0, true, true, 30);
  ts->useCustomFunction = false;
  ts->overrideGraph = false;
  Frames(10);
  EXPECT_TRUE(ts->GetComponent<Transition>()->IsFinished());
  EXPECT_EQ(graph->progression(), 1);
  // The graph was set to arcade mode, so the advance itself switched it to story mode.
  EXPECT_EQ(graph->mode(), SceneGraph::Mode::STORY);
}

TEST_F(ScenePiecesTest, SceneDataSetsThePiecesAndBindsResetTimerWithOrWithoutATime) {
  const std::string dir = borvak_test::ProcessTempDir();
  // Writes the scene file and loads it into an empty world. The text passed in is placed right
  // after the operation's name in the callback, so one file serves for a number, no argument and a
  // wrong one.
  auto load = [&](const std::string& argument) {
    World::Reset();
    const std::string file = dir + "pieces.json";
    std::ofstream(file) << R"({"entities": [
      {"name": "Hint", "active": false},
      {"name": "Appearance", "components": [{"type": "TimedAppearance", "appearanceTime": 2, "appearObjects": ["Hint"]}]},
      {"name": "Ender", "components": [{"type": "SceneEnder", "endSceneWave": 3}]},
      {"name": "Lock", "active": false},
      {"name": "Level2", "components": [{"type": "Button"},
        {"type": "ProgressConditionalButton", "progression": 4, "allowOnCompletion": false, "blocker": "Lock"}]},
      {"name": "Poster", "components": [{"type": "ProgressConditionalSprite", "minProgress": 2}]},
      {"name": "Timer", "components": [{"type": "TimedScene", "sceneTime": 0, "useTransition": true,
        "overrideGraph": false, "destinationScene": "Menu", "useCustomFunction": true,
        "sceneFunction": [{"target": "Appearance", "operation": "ResetTimer")" +
                                 argument + R"(}]}]}]})";
    return World::Get().LoadScene(file);
  };
  SceneLoadResult r = load(R"(, "argument": 0.25)");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Entity::Find("Ender")->GetComponent<SceneEnder>()->endSceneWave, 3);
  auto* button = Entity::Find("Level2")->GetComponent<ProgressConditionalButton>();
  EXPECT_EQ(button->progression, 4);
  EXPECT_FALSE(button->allowOnCompletion);
  // The blocker is given by name in the file and is found although that entity is inactive.
  EXPECT_EQ(button->blocker.Get(), Entity::Find("Lock"));
  EXPECT_EQ(Entity::Find("Poster")->GetComponent<ProgressConditionalSprite>()->minProgress, 2);
  auto* ts = Entity::Find("Timer")->GetComponent<TimedScene>();
  // The Timer entity asks for a transition but has none, so with a time of zero it calls
  // ResetTimer on its first frame.
  EXPECT_TRUE(ts->useTransition);
  EXPECT_FALSE(ts->overrideGraph);
  EXPECT_EQ(ts->destinationScene, "Menu");
  // The timed scene acts on its first frame and cuts the two-second wait short.
  Frames(20);
  // 20 frames are about a third of a second: past the quarter given as argument, well short of the
  // two seconds set on the appearance.
  EXPECT_TRUE(Entity::Find("Hint")->ActiveSelf());

  ASSERT_TRUE(load("").ok);  // without an argument: the appearance's own two seconds again
  Frames(60);
  EXPECT_FALSE(Entity::Find("Hint")->ActiveSelf());
  // 60 and 65 frames make 125, just over two seconds. The object was still hidden at the halfway
  // point.
  Frames(65);
  EXPECT_TRUE(Entity::Find("Hint")->ActiveSelf());

  // The argument is text where a time is needed. The load as a whole fails, and its message names
  // both the operation and the field that holds it.
  r = load(R"(, "argument": "soon")");
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("ResetTimer"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("sceneFunction"), std::string::npos) << r.error;
}

// Wins waves straight after one another; the controller counts each at once.
class SceneEnderTest : public ScenePiecesTest {
 protected:
  GameManager* MakeLongLevel() {
    MakePlayer(0);
    Entity* e = Make("GameManager");
    e->SetActive(false);
    auto* gm = e->AddComponent<GameManager>();
    gm->playerStart = 50;
    gm->isStationaryRSD = false;
    // The longest case wins ten waves, so thirty leave the level running throughout.
    gm->numWaves = 30;
    e->SetActive(true);
    return gm;
  }
};

TEST_F(SceneEnderTest, AdvancesTheStoryWhenAWonWaveBringsTheWaveNumberToTheThreshold) {
  struct Case {
    int endSceneWave;  // 0: the default
    int winsToAdvance;
  } cases[] = {{3, 2}, {0, 9}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endSceneWave);
    World::Reset();
    DynamicRegister::Forget();
    SceneGraph* graph = MakeGraph(SceneGraph::Mode::STORY, 0);
    GameManager* gm = MakeLongLevel();
    auto* ender = Make("SceneEnder")->AddComponent<SceneEnder>();
    if (c.endSceneWave > 0) ender->endSceneWave = c.endSceneWave;
    // The level must be in play before its waves can be won.
    Step();
    ASSERT_TRUE(gm->IsGamePlaying());
    // Stops one win short, so the check after it proves that the story has not moved too early.
    for (int win = 1; win < c.winsToAdvance; ++win) gm->PlayerWinWave();
    EXPECT_EQ(graph->progression(), 0);
    gm->PlayerWinWave();
    EXPECT_EQ(gm->GetCurrentWave(), c.winsToAdvance + 1);
    EXPECT_EQ(graph->progression(), 1);
    gm->PlayerWinWave();  // the story is already on its way: the scene flow does not advance twice
    EXPECT_EQ(graph->progression(), 1);
  }
}

TEST_F(SceneEnderTest, ADestroyedEnderNoLongerListens) {
  SceneGraph* graph = MakeGraph(SceneGraph::Mode::STORY, 0);
  GameManager* gm = MakeLongLevel();
  auto* ender = Make("SceneEnder")->AddComponent<SceneEnder>();
  ender->endSceneWave = 2;
  Step();
  Entity::Destroy(ender->GetEntity());
  // The destruction is carried out by the frame, so one has to pass before the win.
  Frames(1);
  // This win brings the wave number to 2, the ender's threshold, and would advance the story if it
  // were still listening.
  gm->PlayerWinWave();
  EXPECT_EQ(graph->progression(), 0);
}

class TimedAppearanceTest : public ScenePiecesTest {
 protected:
  // The fields are filled in after the component is added but before any frame runs, which is soon
  // enough for the wait to use them.
  TimedAppearance* MakeAppearance(float time) {
    shown = Make("Shown");
    shown->SetActive(false);
    auto* ta = Make("Appearance")->AddComponent<TimedAppearance>();
    ta->appearanceTime = time;
    ta->appearObjects.emplace_back(shown);
    ta->completeEvent.Subscribe([this] { ++completed; });
    return ta;
  }
  Entity* shown = nullptr;
  int completed = 0;
};

TEST_F(TimedAppearanceTest, WaitsRealTimeWhileThePauseHoldsScaledTime) {
  TimedAppearance* ta = MakeAppearance(0.5f);
  // Scaled time stands still from here on, so the wait can end only if it is measured in real
  // time.
  Time::SetTimeScale(0);
  Frames(29);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_TRUE(ta->IsWaiting());
  Frames(3);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(ta->IsWaiting());
  // Hides the objects again; it does not start a new wait.
  ta->Disappear();
  EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(TimedAppearanceTest, StoppingTheTimerShowsOnlyWhenAskedAndNeverCompletes) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger);
    // The appearance of the first round stays in the world, but its timer was stopped, so it adds
    // nothing to this round's count.
    completed = 0;
    TimedAppearance* ta = MakeAppearance(0.5f);
    Frames(10);
    ta->StopTimer(trigger);
    // With true the object is shown by the call itself. The 60 frames that follow would outlast
    // the half second and so reveal a timer that was still running.
    EXPECT_EQ(shown->ActiveSelf(), trigger);
    Frames(60);
    EXPECT_EQ(shown->ActiveSelf(), trigger);
    EXPECT_EQ(completed, 0);
    ta->StopTimer(false);  // nothing left to stop
  }
}

TEST_F(TimedAppearanceTest, ResetTimerRestartsTheWaitWithItsOwnTimeOrTheGivenOne) {
  TimedAppearance* ta = MakeAppearance(0.5f);
  Frames(20);
  // Scene bindings reach both overloads by one name.
  ASSERT_TRUE(ta->CallOperation("ResetTimer", OpArg::Float(1)));
  Frames(55);
  // 75 frames have passed since the start. The original half second would have ended near frame
  // 30, so the wait did begin again with the one second given.
  EXPECT_FALSE(shown->ActiveSelf());
  Frames(10);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(completed, 1);
  ta->Disappear();
  ASSERT_TRUE(ta->CallOperation("ResetTimer"));
  Frames(25);
  // The call without an argument is back at the component's own half second: hidden after 25
  // frames, shown after 35. The one second given earlier was used for that wait only.
  EXPECT_FALSE(shown->ActiveSelf());
  Frames(10);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(completed, 2);
}

TEST_F(TimedAppearanceTest, AListenerMayRestartTheTimerFromTheCompletion) {
  TimedAppearance* ta = MakeAppearance(0.1f);
  // The fixture's counter was subscribed first, so each completion is counted before the timer is
  // started again.
  ta->completeEvent.Subscribe([ta] { ta->ResetTimer(); });
  Frames(30);
  // A tenth of a second is about six frames, so 30 frames have room for four or five rounds; three
  // leaves some slack.
  EXPECT_GE(completed, 3);
  // The restart made inside the event holds: finishing the old wait does not cancel the new one.
  EXPECT_TRUE(ta->IsWaiting());
}

TEST_F(ScenePiecesTest, HidesByModeWheneverEnabledAndKeepsOnlyPhoneOrWebEntities) {
  struct Case {
    bool story;  // which component
    // The number is cast to the graph's mode, where 0 is story and 1 is arcade. With no scene flow
    // at all, both components leave their entity visible.
    int mode;    // -1: no scene flow
    bool shown;
  } cases[] = {{false, 1, false}, {false, 0, true}, {false, -1, true},
               {true, 0, false},  {true, 1, true},  {true, -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.story << " " << c.mode);
    World::Reset();
    if (c.mode >= 0) MakeGraph(static_cast<SceneGraph::Mode>(c.mode), 0);
    Entity* e = Make("Piece");
    if (c.story) e->AddComponent<HideInStory>();
    else e->AddComponent<HideInArcade>();
    // No frame runs before this check, because the component decides as soon as it is added to an
    // active entity.
    EXPECT_EQ(e->ActiveSelf(), c.shown);
  }
  // Judged again on every enable, not once.
  World::Reset();
  SceneGraph* graph = MakeGraph(SceneGraph::Mode::ARCADE, 0);
  Entity* e = Make("Piece");
  e->AddComponent<HideInStory>();
  ASSERT_TRUE(e->ActiveSelf());
  e->SetActive(false);
  graph->set_mode(SceneGraph::Mode::STORY);
  // Switching the entity on makes the component look at the mode again, and it switches the entity
  // off within the same call.
  e->SetActive(true);
  EXPECT_FALSE(e->ActiveSelf());

  Entity* phoneOnly = Make("ShareButton");
  phoneOnly->AddComponent<MobileOnly>();
  // An entity meant for phones is removed for good, unlike the pieces above, which are only
  // switched off and can come back.
  EXPECT_TRUE(phoneOnly->IsDestroyed());  // this is a desktop build
}

class ProgressConditionalTest : public persistence_test::PersistenceTest {
 protected:
  // A save service whose record holds the given story state; none when `withStats` is false.
  void Saved(int progression, bool completed, bool withStats = true) {
    World::Reset();
    // Leaves the world without a save service, so the components have to manage without a record.
    if (!withStats) return;
    StatManager* s = MakeStats();
    // The record must have been read first, as a read that finished later could replace the values
    // set below.
    ASSERT_TRUE(UntilIdle(s));
    s->storyProgression(progression);
    s->storyCompleted(completed);
  }
};

TEST_F(ProgressConditionalTest, ButtonWorksFromItsPositionOnOrOnceTheStoryIsCompleted) {
  struct Case {
    int threshold;
    bool allowOnCompletion;
    int saved;
    bool completed;
    bool withStats;
    // The expected result: the saved position has reached the threshold, or the story is completed
    // and completion counts. With threshold 4, a saved 3 is refused and a saved 0 passes only when
    // the story is completed and allowOnCompletion is set. Without a service the position counts
    // as 0, which is enough for threshold 0 and too little for 4.
    bool allowed;
  } cases[] = {
      {4, true, 4, false, true, true},   {4, true, 3, false, true, false}, {4, true, 0, true, true, true},
      {4, false, 0, true, true, false},  {4, true, 9, false, true, true},
      {4, true, 0, false, false, false},  // no save service: a fresh record
      {0, true, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.threshold << c.allowOnCompletion << " saved " << c.saved << c.completed
                                    << c.withStats);
    Saved(c.saved, c.completed, c.withStats);
    Entity* e = World::Get().CreateEntity("StoryLevelButton");
    auto* button = e->AddComponent<Button>();
    auto* p = e->AddComponent<ProgressConditionalButton>();
    p->progression = c.threshold;
    p->allowOnCompletion = c.allowOnCompletion;
    Entity* blocker = World::Get().CreateEntity("Lock");
    // Both start the wrong way round, so only the component can set them right.
    blocker->SetActive(c.allowed);
    button->interactable = !c.allowed;
    p->blocker = blocker;
    // The decision falls in the first frame, after all the fields above have been set.
    Frames(1);
    EXPECT_EQ(button->interactable, c.allowed);
    EXPECT_EQ(blocker->ActiveSelf(), !c.allowed);
  }
}

TEST_F(ProgressConditionalTest, ButtonDecidesOnceAndWithoutABlocker) {
  Saved(1, false);
  Entity* e = World::Get().CreateEntity("StoryLevelButton");
  auto* button = e->AddComponent<Button>();
  // Nothing is assigned as blocker here, so the button alone has to show the result.
  e->AddComponent<ProgressConditionalButton>()->progression = 2;
  Frames(1);
  EXPECT_FALSE(button->interactable);
  // The position now meets the threshold of 2, so the button would open if it were judged again.
  StatManager::instance()->storyProgression(2);
  Frames(5);
  EXPECT_FALSE(button->interactable);  // later progress waits for the next scene

  auto* alone = World::Get().CreateEntity("NoButton")->AddComponent<ProgressConditionalButton>();
  alone->progression = 9;
  Frames(1);  // neither button nor blocker: nothing to do, nothing breaks
}

TEST_F(ProgressConditionalTest, SpriteShowsFromItsMinimumOnAndIsLeftAloneWithoutTheSaveService) {
  struct Case {
    bool withStats;
    int saved;
    bool enabledBefore;
    bool enabledAfter;
  } cases[] = {{true, 1, true, false}, {true, 2, false, true}, {true, 5, true, true},
               {false, 0, true, true}, {false, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.withStats << " " << c.saved << " " << c.enabledBefore);
    Saved(c.saved, false, c.withStats);
    Entity* e = World::Get().CreateEntity("Poster");
    // The sprite's decision falls on activation, without a frame, so the minimum and the starting
    // state have to be set while the entity is inactive.
    e->SetActive(false);
    auto* sprite = e->AddComponent<SpriteRenderer>();
    // The first two rows start opposite to the expected result, so a component that did nothing
    // would fail them. The last two, without a service, must come out just as they went in.
    sprite->SetEnabled(c.enabledBefore);
    e->AddComponent<ProgressConditionalSprite>()->minProgress = 2;
    e->SetActive(true);
    EXPECT_EQ(sprite->Enabled(), c.enabledAfter);
  }
}

}  // namespace
}  // namespace borvak
