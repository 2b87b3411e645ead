// The whole story, played headless from the menu: the bot plays the levels, the stub scenes pass the story
// on, and the save follows. The story list is read from the boot scene, so the walk checks the list the
// game ships, whatever its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/registration.h"
#include "persistence/save_data.h"
#include "platform/assets.h"
#include "platform/registry.h"
#include "platform/world.h"
#include "prepared_save.h"
#include "run_program.h"
#include "scenes/scene_graph.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;
using SG = SceneGraph;

struct Step {
  std::string scene, mode;
  SG::StoryMode storyMode;
  std::string dialogue;  // the script's text; empty when the step carries none
};

const char* ModeName(SG::StoryMode m) {
  switch (m) {
    case SG::StoryMode::TUTORIAL: return "TUTORIAL";
    case SG::StoryMode::LOADING: return "LOADING";
    case SG::StoryMode::CUTSCENE: return "CUTSCENE";
    case SG::StoryMode::DIALOGUE: return "DIALOGUE";
    case SG::StoryMode::GAME: return "GAME";
  }
  return "?";
}

// The story list as the game reads it: the boot scene's SceneGraph after loading.
std::vector<Step> ShippedStory() {
  RegisterEverything();
  World::Reset();
  const SceneLoadResult r = World::Get().LoadScene("Boot");
  EXPECT_TRUE(r.ok) << r.error;
  std::vector<Step> steps;
  if (const SG* sg = SG::instance())
    for (const SG::StoryElement& e : sg->story) {
      const std::string* name = SG::SceneName(e.scene);
      steps.push_back({name ? *name : "", ModeName(e.mode), e.mode, e.dialogue ? e.dialogue->text : ""});
    }
  World::Reset();
  return steps;
}

std::size_t TutorialIndex(const std::vector<Step>& story) {
  for (std::size_t i = 0; i < story.size(); ++i)
    if (story[i].storyMode == SG::StoryMode::TUTORIAL) return i;
  return story.size();
}

nlohmann::json SavedRecord(const std::string& data, const std::string& dir) {
  const ProgramRun dump = RunBorvak("--dump-save " + data + "/data.borvak", dir);
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  const auto j = nlohmann::json::parse(dump.out, nullptr, false);
  return j.is_object() ? j["record"] : nlohmann::json::object();
}

// Starts with no --scene, so the run goes Boot -> Menu as a player's would.
ProgramRun Play(const std::string& dir, const std::string& input, double seconds, Trace& trace) {
  std::ofstream(dir + "/input.txt") << input;
  const std::string traceFile = dir + "/trace.jsonl";
  std::filesystem::remove(traceFile);
  const ProgramRun run = RunBorvak("--headless --autoplay --no-render --seconds " + std::to_string(seconds) +
                                       " --data-dir " + dir + "/data --input " + dir + "/input.txt --trace " + traceFile,
                                   dir);
  trace = ReadTrace(traceFile);
  return run;
}

// The scenes asked for by name from `from` on; a restart asks by index and is left out.
std::vector<std::string> NamedRequests(const Trace& trace, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < trace.size(); ++i)
    if (trace[i]["event"] == "scene_request" && trace[i].value("how", "") == "name")
      out.push_back(trace[i]["scene"].get<std::string>());
  return out;
}

TEST(StoryList, NamesEveryStorySceneOnceAndEndsWithTheCredits) {
  const std::vector<Step> story = ShippedStory();
  ASSERT_FALSE(story.empty());

  std::set<std::string> scenes;
  for (const Step& s : story) {
    EXPECT_FALSE(s.scene.empty()) << "a step names no story scene";
    EXPECT_TRUE(scenes.insert(s.scene).second) << s.scene << " is in the story twice";
  }
  const EnumType* all = Registry::Get().FindEnum(typeid(SG::StoryScene));
  ASSERT_NE(all, nullptr);
  for (const auto& [name, value] : all->values)
    EXPECT_TRUE(scenes.count(*SG::SceneName(static_cast<SG::StoryScene>(value)))) << name << " is not in the story";
  EXPECT_EQ(story.back().scene, SG::CREDITS_SCENE);
  EXPECT_EQ(story.back().mode, "CUTSCENE");
  const std::size_t tutorial = TutorialIndex(story);
  ASSERT_LT(tutorial, story.size());
  EXPECT_EQ(story[tutorial].scene, SG::JUNGLE_TUTORIAL_SCENE);

  // A story step restarts by its index in the scene list, so every one must be listed there.
  std::ifstream in(Assets::Root() / "scenes" / "scene_list.json");
  const auto list = nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
  for (const Step& s : story) EXPECT_NE(std::find(list.begin(), list.end(), s.scene), list.end()) << s.scene;

  // Dialogue steps carry a script with something to say.
  for (const Step& s : story) {
    if (s.storyMode != SG::StoryMode::DIALOGUE) continue;
    EXPECT_NE(s.dialogue.find_first_not_of(" \t\r\n"), std::string::npos) << s.scene << " has nothing to say";
  }
}

TEST(StoryWalk, TheWholeStoryPlaysFromTheMenuToTheCreditsAndBackAndThenOpensTheChapters) {
  const std::vector<Step> story = ShippedStory();
  ASSERT_FALSE(story.empty());
  const std::string dir = ScratchDir("story_walk");
  const std::string data = dir + "/data";
  Trace tr;

  // The tutorial, seven story levels, the bot playing, the conversations and stub scenes in between.
  const ProgramRun walk = Play(dir, "2 tap-on ButtonStory\n", 400, tr);
  ASSERT_EQ(walk.exitCode, 0) << walk.err;
  EXPECT_EQ(walk.Summary()["scene"], SG::MENU_SCENE);
  // The bot does not retry, so a story level it cannot win stops the walk here. The glitch's game over is
  // the plane's escape ending as written, not a loss.
  std::size_t lost = Find(tr, "game_over");
  while (lost < tr.size() && tr[lost].value("reason", "") == "glitch") lost = Find(tr, "game_over", lost + 1);
  EXPECT_EQ(lost, tr.size()) << "a story level was lost: " << (lost < tr.size() ? tr[lost].dump() : "");

  std::vector<int> positions;
  for (std::size_t i = Find(tr, "story"); i < tr.size(); i = Find(tr, "story", i + 1)) {
    const int p = tr[i]["progression"].get<int>();
    positions.push_back(p);
    ASSERT_TRUE(p >= 0 && p < static_cast<int>(story.size())) << tr[i];
    EXPECT_EQ(tr[i]["scene"], story[static_cast<std::size_t>(p)].scene) << tr[i];
    EXPECT_EQ(tr[i]["mode"], story[static_cast<std::size_t>(p)].mode) << tr[i];
  }
  std::vector<int> all(story.size());
  for (std::size_t p = 0; p < all.size(); ++p) all[p] = static_cast<int>(p);
  EXPECT_EQ(positions, all) << "the first play skips nothing, the tutorial included";

  // From the first step on, the story asks for its scenes in order, then for the menu.
  std::vector<std::string> expected;
  for (const Step& s : story) expected.push_back(s.scene);
  expected.push_back(SG::MENU_SCENE);
  EXPECT_EQ(NamedRequests(tr, Find(tr, "story")), expected);
  const std::size_t credits = Find(tr, "scene_loaded", 0, {{"scene", SG::CREDITS_SCENE}});
  EXPECT_LT(Find(tr, "scene_loaded", credits, {{"scene", SG::MENU_SCENE}}), tr.size());

  nlohmann::json record = SavedRecord(data, dir);
  EXPECT_EQ(record["storyProgression"], static_cast<int>(story.size()));
  EXPECT_EQ(record["storyCompleted"], true);
  EXPECT_EQ(record["tutorialCompleted"], true);

  // With the story completed the story button opens the chapter list and loads nothing by itself; the
  // chapter tapped two seconds later is what starts the story again.
  const ProgramRun again = Play(dir, "2 tap-on ButtonStory\n4 tap-on ButtonChapter1\n", 5, tr);
  ASSERT_EQ(again.exitCode, 0) << again.err << "\n(the chapter list did not show)";
  for (const auto& e : tr) {
    if (e["event"] == "story" || (e["event"] == "scene_request" && e["scene"] != SG::MENU_SCENE)) {
      EXPECT_GE(e["t"].get<double>(), 4.0) << e;
    }
  }
  EXPECT_LT(Find(tr, "story"), tr.size()) << "the chapter button resumes the story";
}

TEST(StoryWalk, ResumingOnTheTutorialStepOnceItIsCompletedGoesOnToTheNextStep) {
  const std::vector<Step> story = ShippedStory();
  const std::size_t tutorial = TutorialIndex(story);
  ASSERT_LT(tutorial + 1, story.size());
  const std::string dir = ScratchDir("story_tutorial_skip");
  SaveData sd;
  sd.tutorialCompleted = true;
  sd.storyProgression = static_cast<int32_t>(tutorial);
  WriteSave(dir + "/data", sd);

  Trace tr;
  const ProgramRun run = Play(dir, "2 tap-on ButtonStory\n", 4, tr);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t first = Find(tr, "story");
  ASSERT_LT(first, tr.size());
  EXPECT_EQ(tr[first]["progression"], static_cast<int>(tutorial + 1));
  EXPECT_EQ(tr[first]["scene"], story[tutorial + 1].scene);
  EXPECT_EQ(Find(tr, "scene_request", 0, {{"scene", story[tutorial].scene}}), tr.size());
  // The skipped step counts in the save as well.
  EXPECT_EQ(SavedRecord(dir + "/data", dir)["storyProgression"], static_cast<int>(tutorial + 1));
}

}  // namespace
}  // namespace borvak::testing
