// The whole story, played headless from the menu as a new player would: the input file taps STORY, skips the
// opening and answers the first conversation, the bot plays the levels and reads the rest, and every step
// shows in the trace as what it is, to the credits and back to the menu, with the save following. The story
// list is read from the boot scene, so the walk checks the list the game ships, whatever its order.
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
  std::string script;    // the script's asset name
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
      steps.push_back(
          {name ? *name : "", ModeName(e.mode), e.mode, e.dialogue ? e.dialogue->text : "", e.dialogue.Name()});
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

// The trace's events of one story step: from its `story` event to the next one (or the end).
struct StepEvents {
  std::size_t from, to;
  std::vector<std::string> Values(const Trace& tr, const std::string& event, const std::string& field) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < to; ++i)
      if (tr[i]["event"] == event)
        out.push_back(tr[i][field].is_string() ? tr[i][field].get<std::string>() : tr[i][field].dump());
    return out;
  }
  std::size_t Count(const Trace& tr, const std::string& event) const {
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i) n += tr[i]["event"] == event;
    return n;
  }
};

std::vector<StepEvents> SplitBySteps(const Trace& tr) {
  std::vector<StepEvents> out;
  for (std::size_t i = Find(tr, "story"); i < tr.size(); i = Find(tr, "story", i + 1)) {
    if (!out.empty()) out.back().to = i;
    out.push_back({i, tr.size()});
  }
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

  // STORY; a tap once the opening's first second is over skips it; the first conversation's question is
  // answered by the input (the bot, seeded, would pick the last answer a moment later). The first level
  // comes after these, so their times do not move with the bot's play.
  const std::string input =
      "2 tap-on ButtonStory\n"
      "3.5 tap 270 480\n"
      "13.5 tap-on ButtonOption1\n";
  const ProgramRun walk = Play(dir, input, 480, tr);
  ASSERT_EQ(walk.exitCode, 0) << walk.err;
  EXPECT_EQ(walk.Summary()["scene"], SG::MENU_SCENE);
  // The bot does not retry, so a story level it cannot win stops the walk here.
  for (std::size_t i = Find(tr, "game_over"); i < tr.size(); i = Find(tr, "game_over", i + 1))
    EXPECT_EQ(tr[i]["reason"], "glitch") << "a story level was lost: " << tr[i];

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
  ASSERT_EQ(positions, all) << "the first play skips nothing, the tutorial included";

  // From the first step on, the story asks for its scenes in order, then for the menu.
  std::vector<std::string> expected;
  for (const Step& s : story) expected.push_back(s.scene);
  expected.push_back(SG::MENU_SCENE);
  EXPECT_EQ(NamedRequests(tr, Find(tr, "story")), expected);

  // Each step is played as what it is, not passed over.
  const std::vector<StepEvents> steps = SplitBySteps(tr);
  bool glitchEnding = false;
  for (std::size_t p = 0; p < story.size(); ++p) {
    const Step& s = story[p];
    const StepEvents& ev = steps[p];
    SCOPED_TRACE(s.scene);
    const std::vector<std::string> cutscene = ev.Values(tr, "cutscene", "step");
    EXPECT_GT(ev.Count(tr, "music") + ev.Count(tr, "sfx"), 0u) << "no scene of the story is silent";
    switch (s.storyMode) {
      case SG::StoryMode::DIALOGUE:
        if (s.scene == *SG::SceneName(SG::StoryScene::WORKSHOP_DIALOGUE)) {
          // The hub's first-visit tour talks, and the way on is its door.
          EXPECT_GT(ev.Count(tr, "dialogue_line"), 0u);
          EXPECT_EQ(ev.Values(tr, "workshop_tap", "object"), std::vector<std::string>{"Door"});
          break;
        }
        EXPECT_EQ(ev.Values(tr, "dialogue_start", "script"), std::vector<std::string>{s.script});
        EXPECT_GE(ev.Count(tr, "dialogue_line"), 5u);
        EXPECT_EQ(ev.Count(tr, "dialogue_choice"), 1u);
        {
          // `>> end` moves the story on first; the conversation's end is told in that same frame.
          const std::size_t end = Find(tr, "dialogue_end", ev.from);
          ASSERT_LT(end, tr.size());
          ASSERT_LT(ev.to, tr.size());
          EXPECT_LE(tr[end]["frame"].get<int>(), tr[ev.to]["frame"].get<int>());
          EXPECT_EQ(tr[end]["reason"], "complete");
        }
        break;
      case SG::StoryMode::TUTORIAL:
      case SG::StoryMode::GAME: {
        if (s.storyMode == SG::StoryMode::TUTORIAL) {
          std::vector<std::string> lessons = ev.Values(tr, "tutorial_step", "step");
          lessons.erase(std::unique(lessons.begin(), lessons.end()), lessons.end());  // one a swipe
          EXPECT_EQ(lessons, (std::vector<std::string>{"SWIPE", "TAP", "MULTITAP", "PICKUP", "COMPLETE"}));
        }
        const std::vector<std::string> started = ev.Values(tr, "wave_started", "wave");
        ASSERT_FALSE(started.empty());
        for (std::size_t w = 0; w < started.size(); ++w) EXPECT_EQ(started[w], std::to_string(w + 1));
        const std::vector<std::string> overlays = ev.Values(tr, "sequence", "name");
        const bool victory = std::find(overlays.begin(), overlays.end(), "victory") != overlays.end();
        if (ev.Count(tr, "game_over") > 0) {
          // The glitch ends its level at its height, through the fade and the black screen.
          glitchEnding = true;
          EXPECT_EQ(cutscene, (std::vector<std::string>{"SceneEnd", "TransitionEnd"}));
          EXPECT_FALSE(victory);
        } else {
          EXPECT_TRUE(victory) << "the level is won";
          if (s.storyMode == SG::StoryMode::GAME) {
            EXPECT_EQ(ev.Count(tr, "wave_won"), started.size());
          }
        }
        break;
      }
      case SG::StoryMode::CUTSCENE:
      case SG::StoryMode::LOADING:
        if (s.scene == SG::CREDITS_SCENE) {
          EXPECT_EQ(ev.Count(tr, "credits_end"), 1u);
          EXPECT_EQ(ev.Values(tr, "music", "clip"), (std::vector<std::string>{"credits_music", "menu_music"}));
          EXPECT_EQ(ev.Values(tr, "scene_loaded", "scene"), (std::vector<std::string>{s.scene, SG::MENU_SCENE}));
        } else {
          ASSERT_FALSE(cutscene.empty()) << "a cutscene ends by its own steps";
          EXPECT_EQ(cutscene.back(), "TimedScene");
        }
        break;
    }
  }
  EXPECT_TRUE(glitchEnding) << "the take-off run ends in its glitch";

  // The input's own gestures counted: the opening was skipped, the prologue answered with the first answer,
  // and the prologue ended in its own closing sequence, title and all.
  EXPECT_EQ(steps[0].Values(tr, "cutscene", "step"), (std::vector<std::string>{"skip", "TimedScene"}));
  EXPECT_EQ(steps[1].Values(tr, "dialogue_choice", "index"), std::vector<std::string>{"0"});
  const std::vector<std::string> ending = steps[1].Values(tr, "cutscene", "step");
  ASSERT_FALSE(ending.empty());
  EXPECT_EQ(ending.front(), "TriggerPrologueEnding");
  EXPECT_EQ(ending.back(), "EndScene");
  EXPECT_NE(std::find(ending.begin(), ending.end(), "PerformLogoDisplay"), ending.end());

  nlohmann::json record = SavedRecord(data, dir);
  // The story counts as completed from the moment the credits begin; they return to the menu without
  // moving the story on, so the save stands on the credits.
  EXPECT_EQ(record["storyProgression"], static_cast<int>(story.size()) - 1);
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
