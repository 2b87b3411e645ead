/*
 * Drives the story flow through its public calls and checks where it stands, what it saves and
 * which scenes get loaded. A call such as StoryGraphResume or StoryGraphAdvance changes the
 * position at once, while the scene it asks for is loaded by a later frame, so the tests run
 * Frames() before they look at the list of loaded scenes. Two positions are watched side by side:
 * the graph's own in memory and the one in the save record, which can differ. Until a requested
 * scene has loaded, a further advance is dropped, and several tests depend on that.
 */
#include "scenes/scene_graph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/run_program.h"
#include "platform/trace.h"
#include "scenes/forwarder.h"
#include "story_fixture.h"

namespace borvak::scenes_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using StoryGraph = StoryTest;

TEST_F(StoryGraph, TwoAdvancesBeforeTheNextSceneHasLoadedAdvanceOnce) {
  SceneGraph* g = MakeGraph(Games(4));
  g->StoryGraphResume(0);
  Frames();
  ASSERT_THAT(loaded, ElementsAre(NameOf(Scene::PRE_PROLOGUE)));

  // No frame runs between the two calls, so the load asked for by the first is still pending when
  // the second arrives. The position goes from 0 to 1, not to 2, in the graph and in the record
  // alike.
  g->StoryGraphAdvance();
  g->StoryGraphAdvance();
  EXPECT_EQ(g->progression(), 1);
  EXPECT_EQ(stats->storyProgression(), 1);
  // Two frames rather than one: had the second advance been queued instead of dropped, its scene
  // would turn up in the list here.
  Frames(2);
  EXPECT_THAT(loaded, ElementsAre(NameOf(Scene::PRE_PROLOGUE), NameOf(Scene::PLANE_JUMP)));
  EXPECT_EQ(Saved().storyProgression, 1);

  // The load re-arms the next advance.
  g->StoryGraphAdvance();
  // Read without running a frame, because the position moves with the call and not with the load.
  EXPECT_EQ(g->progression(), 2);
}

TEST_F(StoryGraph, LeavingATutorialStepMarksTheTutorialCompletedWhoeverAsks) {
  // The tutorial scene passes the story on by itself, with no tutorial component involved.
  WriteScene(NameOf(Scene::JUNGLE_TUTORIAL), {{{"name", "Next"}, {"components", {{{"type", "Forwarder"}}}}}});
  // The first element carries the TUTORIAL story mode. Leaving an element of that mode is what
  // sets the completed flag, so the plain forwarding component is enough to set it.
  SceneGraph* g = MakeGraph({El(Scene::JUNGLE_TUTORIAL, StoryMode::TUTORIAL), El(Scene::JUNGLE_GAME), El(Scene::RIVER_GAME)});
  g->StoryGraphResume(0);
  Frames(3);
  EXPECT_THAT(loaded, ElementsAre("g_jungle_tutorial", "g_jungle"));
  EXPECT_TRUE(Saved().tutorialCompleted);
  EXPECT_EQ(Saved().storyProgression, 1);
}

// One row of the skip table: the story, the flag in the save record, how many advances are made,
// and where the graph must stand with which scene loaded.
struct SkipCase {
  const char* name;
  std::vector<SceneGraph::StoryElement> story;
  bool tutorialDone;
  int advances;  // after resuming at 0
  int position;  // where the graph stands
  const char* scene;
};

// Google Test finds this overload by argument lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class TutorialSkip : public StoryTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TutorialSkip, PassesOneCompletedTutorialStepAndCountsItInTheSave) {
  const SkipCase& c = GetParam();
  // Set before the resume, since resuming at 0 may already have to skip the tutorial step.
  stats->sd.tutorialCompleted = c.tutorialDone;
  SceneGraph* g = MakeGraph(c.story);
  g->StoryGraphResume(0);
  for (int i = 0; i < c.advances; ++i) {
    // The previous load has to finish first, or the advance would be dropped as a repeat.
    Frames();
    g->StoryGraphAdvance();
  }
  Frames();
  EXPECT_EQ(g->progression(), c.position);
  EXPECT_EQ(loaded.back(), c.scene);
  // Resuming at 0 saved nothing; every advance and every skip since then did.
  EXPECT_EQ(stats->storyProgression(), c.position);
  // A row that ends at 0 has written nothing, so there is a saved record to compare only for
  // positions above 0.
  if (c.position > 0) {
    EXPECT_EQ(Saved().storyProgression, c.position);
  }
}

const SceneGraph::StoryElement TUT = El(Scene::JUNGLE_TUTORIAL, StoryMode::TUTORIAL);
// In AdvanceOntoIt the story starts at 0, the advance lands on the tutorial at 1, and the
// completed flag carries it on to 2. TwoInARowSkipOnlyTheFirst resumes at 0 and moves to 1, then
// stays there although that step is a tutorial as well: one move skips at most one step.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialSkip,
    ::testing::Values(
        SkipCase{"ResumeOntoIt", {TUT, El(Scene::JUNGLE_GAME), El(Scene::RIVER_GAME)}, true, 0, 1, "g_jungle"},
        SkipCase{"TwoInARowSkipOnlyTheFirst", {TUT, El(Scene::CLIFF_GAME, StoryMode::TUTORIAL), El(Scene::RIVER_GAME)},
                 true, 0, 1, "g_cliff"},
        SkipCase{"AdvanceOntoIt", {El(Scene::PROLOGUE), TUT, El(Scene::GRASS_GAME)}, true, 1, 2, "g_grass"},
        SkipCase{"NotYetCompleted", {TUT, El(Scene::JUNGLE_GAME)}, false, 0, 0, "g_jungle_tutorial"}),
    [](const auto& info) { return std::string(info.param.name); });

// Four elements have the positions 0 to 3, so 4 is the first value past the end and 9 lies well
// beyond it. A resume with -1 means the saved position.
TEST_F(StoryGraph, ResumingAtOrPastTheEndRestartsAtZeroAndSaves) {
  SceneGraph* g = MakeGraph(Games(4));
  for (int saved : {4, 9}) {
    SCOPED_TRACE(saved);
    // Changed after the graph exists, so the resume itself has to read the record; a position
    // taken earlier would not show the restart.
    stats->sd.storyProgression = saved;
    g->StoryGraphResume(-1);
    Frames();
    EXPECT_EQ(g->progression(), 0);
    EXPECT_EQ(Saved().storyProgression, 0);
    EXPECT_EQ(loaded.back(), NameOf(Scene::PRE_PROLOGUE));
  }
}

TEST_F(StoryGraph, ANonNegativeResumeMovesOnlyThePositionInMemory) {
  stats->sd.storyProgression = 7;
  SceneGraph* g = MakeGraph(Games(10));
  g->StoryGraphResume(3);
  EXPECT_EQ(g->progression(), 3);
  EXPECT_EQ(stats->storyProgression(), 7);
  Frames();
  EXPECT_EQ(loaded.back(), NameOf(Scene::LOADING));

  g->StoryGraphAdvance();
  Frames();
  EXPECT_EQ(g->progression(), 4);
  EXPECT_EQ(loaded.back(), NameOf(Scene::PROLOGUE));
  // The advance adds one to each position separately: the graph goes from 3 to 4 and the record
  // from 7 to 8. The graph's position is not copied into the record.
  EXPECT_EQ(Saved().storyProgression, 8);
}

// With three elements the last position is 2, so one advance from the saved 1 reaches it.
TEST_F(StoryGraph, ReachingTheLastElementMarksTheStoryCompletedBeforeItIsPlayed) {
  stats->sd.storyProgression = 1;
  SceneGraph* g = MakeGraph(Games(3));
  g->StoryGraphResume(-1);
  Frames();
  EXPECT_FALSE(stats->storyCompleted());

  g->StoryGraphAdvance();
  // Checked before any frame runs: the flag is saved by the advance, ahead of the load of the last
  // scene.
  EXPECT_TRUE(Saved().storyCompleted);
  Frames();
  EXPECT_EQ(loaded.back(), NameOf(Scene::CREDITS));

  // Advancing from the last element saves the position past it and returns to the menu.
  g->StoryGraphAdvance();
  Frames();
  EXPECT_EQ(loaded.back(), SceneGraph::MENU_SCENE);
  // The saved 3 equals the length of the story, which a later resume with -1 treats as past the
  // end and turns into 0.
  EXPECT_EQ(Saved().storyProgression, 3);
  // One completion is reported for each of the two advances, and the return to the menu adds the
  // quit.
  EXPECT_EQ(Reported(), (std::vector<std::string>{"level_complete", "level_complete", "level_quit"}));
}

TEST_F(StoryGraph, AnElementWithoutASceneLoadsTheNextElementsScene) {
  // A value that names no scene, so its elements have nothing of their own to load.
  const auto none = static_cast<Scene>(99);
  SceneGraph* g = MakeGraph({El(Scene::JUNGLE_GAME), El(none), El(Scene::RIVER_GAME), El(none)});
  g->StoryGraphResume(1);
  Frames();
  EXPECT_EQ(loaded.back(), "g_river");
  // Only the scene is borrowed from element 2; the position stays on the element that was asked
  // for.
  EXPECT_EQ(g->progression(), 1);

  // With nothing after it, the list is over: back to the menu rather than past the end of the list.
  g->StoryGraphResume(3);
  Frames();
  EXPECT_EQ(loaded.back(), SceneGraph::MENU_SCENE);
  EXPECT_EQ(g->progression(), 3);
}

TEST_F(StoryGraph, ReportsQuitsAndRestartsOnlyInStoryModeAndWhenAsked) {
  struct Case {
    Mode mode;
    bool restart;
    bool sendAnalytics;
    std::vector<std::string> reported;
    const char* scene;
  };
  // The sendAnalytics column matters to the menu rows alone, since RestartCurrent takes no such
  // argument and reports a failed level whenever the mode is story.
  const Case cases[] = {
      {Mode::STORY, false, false, {}, "Menu"},
      {Mode::STORY, false, true, {"level_quit"}, "Menu"},
      {Mode::ARCADE, false, true, {}, "Menu"},
      {Mode::STORY, true, false, {"level_fail"}, "g_river"},
      {Mode::ARCADE, true, false, {}, "g_river"},
  };
  SceneGraph* g = MakeGraph(Games(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.restart ? "restart" : "menu") + (c.mode == Mode::STORY ? " story" : " arcade"));
    // Makes g_river the current scene for every row. The load is recorded too, which is why the
    // captured events and the list are cleared after it.
    ASSERT_TRUE(World::Get().LoadScene("g_river").ok);
    Analytics::ClearCaptured();
    loaded.clear();
    g->set_mode(c.mode);
    if (c.restart) g->RestartCurrent();
    else g->ReturnToMenu(c.sendAnalytics);
    Frames();
    EXPECT_EQ(Reported(), c.reported);
    EXPECT_THAT(loaded, ElementsAre(c.scene));
    EXPECT_EQ(g->mode(), c.mode);
  }
}

TEST_F(StoryGraph, RestartingASceneOutsideTheSceneListLoadsItByName) {
  SceneGraph* g = MakeGraph(Games(2));
  ASSERT_TRUE(World::Get().LoadScene("s_alien").ok);
  loaded.clear();
  g->RestartCurrent();
  Frames();
  EXPECT_THAT(loaded, ElementsAre("s_alien"));
}

TEST_F(StoryGraph, ALaterCopyRemovesItselfAndClearsTheSurvivorsLoadingFlag) {
  SceneGraph* g = MakeGraph(Games(3));
  g->StoryGraphResume(0);
  ASSERT_TRUE(g->loading());
  SceneGraph* copy = MakeGraph(Games(1));
  // The flag falls as soon as the copy is created, while the copy's own removal is checked after a
  // frame.
  EXPECT_FALSE(g->loading());
  Frames();
  EXPECT_EQ(SceneGraph::instance(), g);
  EXPECT_EQ(World::Get().Find("SceneGraph"), g->GetEntity());
  (void)copy;
}

TEST_F(StoryGraph, TakesTheSavedPositionAfterALoadUnlessAStepIsLoading) {
  // The record was read before the graph was created: its position is taken at once.
  stats->sd.storyProgression = 4;
  SceneGraph* g = MakeGraph(Games(6));
  EXPECT_EQ(g->progression(), 4);
  EXPECT_EQ(g->mode(), Mode::ARCADE);
  stats->sd.storyProgression = 5;
  // Announces that a record has been read, with no load of the graph's own pending, so the new 5
  // replaces the 4.
  StatManager::loadingCompleted.Raise();
  EXPECT_EQ(g->progression(), 5);

  g->StoryGraphResume(2);
  StatManager::loadingCompleted.Raise();
  // The resume at 2 is still waiting for its scene, so the announcement must not pull the position
  // back to the saved 5.
  EXPECT_EQ(g->progression(), 2);
}

TEST_F(StoryGraph, TracesEveryStoryStepAndEveryLoadRequest) {
  const std::string file = (root / "trace.jsonl").string();
  std::string error;
  ASSERT_TRUE(Trace::Open(file, error)) << error;
  SceneGraph* g = MakeGraph({El(Scene::JUNGLE_TUTORIAL, StoryMode::TUTORIAL), El(Scene::RIVER_GAME)});
  g->StoryGraphResume(0);
  World::Get().RequestLoad("g_cliff");  // too late: the first request of a frame wins
  World::Get().RequestLoadIndex(42);
  Frames();
  Trace::Close();

  using testing::Find;
  const auto trace = testing::ReadTrace(file);
  // Find gives the index of a matching record, or the size of the trace when there is none. The
  // searches below start at this index, which shows that the requests follow the story step.
  const std::size_t story = Find(trace, "story", 0, {{"progression", 0}, {"scene", "g_jungle_tutorial"}, {"mode", "TUTORIAL"}});
  ASSERT_LT(story, trace.size());
  EXPECT_LT(Find(trace, "scene_request", story, {{"scene", "g_jungle_tutorial"}, {"how", "name"}, {"taken", true}}),
            trace.size());
  EXPECT_LT(Find(trace, "scene_request", story, {{"scene", "g_cliff"}, {"taken", false}}), trace.size());
  EXPECT_LT(Find(trace, "scene_request", story, {{"scene", nullptr}, {"how", "index"}, {"index", 42}, {"taken", false}}),
            trace.size());
  EXPECT_THAT(loaded, ElementsAre("g_jungle_tutorial"));
}

}  // namespace
}  // namespace borvak::scenes_test
