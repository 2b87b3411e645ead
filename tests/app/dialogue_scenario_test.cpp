// Each conversation of the story, played headless from its story position as a player would: taps on the
// text box complete and leave the lines, one tap on an option button makes the choice, and the script's
// ending moves the story on. The trace must show the lines of the chosen path in script order.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/registration.h"
#include "dialogue/line_parts.h"
#include "persistence/save_data.h"
#include "platform/dialogue/dialogue_script.h"
#include "platform/world.h"
#include "prepared_save.h"
#include "run_program.h"
#include "scenes/scene_graph.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

struct Step {
  int position = -1;
  std::string next;  // the scene of the step after it
  AssetRef<TextAsset> script;
};

Step StoryStepOf(const std::string& scene) {
  RegisterEverything();
  World::Reset();
  const SceneLoadResult r = World::Get().LoadScene("Boot");
  EXPECT_TRUE(r.ok) << r.error;
  Step step;
  if (const SceneGraph* sg = SceneGraph::instance())
    for (std::size_t i = 0; i < sg->story.size(); ++i)
      if (const std::string* name = SceneGraph::SceneName(sg->story[i].scene); name && *name == scene) {
        step.position = static_cast<int>(i);
        step.script = sg->story[i].dialogue;
        if (i + 1 < sg->story.size()) step.next = *SceneGraph::SceneName(sg->story[i + 1].scene);
      }
  World::Reset();
  return step;
}

// The texts of the lines a player meets, taking option `pick` wherever options are offered.
std::vector<std::string> LinesOnPath(const DialogueScript& script, int pick) {
  std::vector<std::string> out;
  const DialogueNode* node = script.FindNode("Start");
  for (std::size_t at = 0, guard = 0; node && at < node->steps.size() && guard < 1000; ++guard) {
    const DialogueStep& s = node->steps[at];
    if (s.kind == DialogueStep::Kind::LINE) out.emplace_back(LineParts::Split(s.text, '(', ')', ':').text);
    if (s.kind == DialogueStep::Kind::GOTO) {
      at = static_cast<std::size_t>(s.target);
    } else if (s.kind == DialogueStep::Kind::JUMP) {
      node = script.FindNode(s.text);
      at = 0;
    } else if (s.kind == DialogueStep::Kind::OPTIONS) {
      at = static_cast<std::size_t>(node->optionSets[static_cast<std::size_t>(s.target)].branches[static_cast<std::size_t>(pick)]);
    } else if (s.kind == DialogueStep::Kind::COMMAND && (s.text == "end" || s.text == "prologue")) {
      break;
    } else {
      ++at;
    }
  }
  return out;
}

// Opens the story from the menu, taps the text box every 0.3 s, and taps one option button when given.
Trace Play(const std::string& dir, double seconds, const std::string& choice, double choiceAt, ProgramRun& run) {
  std::ostringstream in;
  in << "2 tap-on ButtonStory\n";
  bool chose = choice.empty();
  for (double t = 3.0; t < seconds; t += 0.3) {
    if (!chose && t >= choiceAt) {
      in << choiceAt << " tap-on " << choice << "\n";
      chose = true;
    }
    in << t << " tap 270 150\n";
  }
  std::ofstream(dir + "/input.txt") << in.str();
  const std::string traceFile = dir + "/trace.jsonl";
  std::remove(traceFile.c_str());
  run = RunBorvak("--headless --no-render --seconds " + std::to_string(seconds) + " --data-dir " + dir +
                      "/data --input " + dir + "/input.txt --trace " + traceFile,
                  dir);
  return ReadTrace(traceFile);
}

struct Case {
  const char* scene;
  int option;  // the button tapped, from 1
};

class DialogueScenario : public ::testing::TestWithParam<Case> {};

TEST_P(DialogueScenario, TapsAndOneChoiceReachTheEndingAndTheStoryMovesOn) {
  const Case& c = GetParam();
  const Step step = StoryStepOf(c.scene);
  ASSERT_GE(step.position, 0) << c.scene << " is not in the story";
  ASSERT_TRUE(step.script);
  const DialogueParseResult parsed = ParseDialogueScript(step.script->text, step.script->name, step.script->file);
  ASSERT_TRUE(parsed.ok) << parsed.error;

  const std::string dir = ScratchDir(std::string("dialogue_") + c.scene);
  SaveData sd;
  sd.storyProgression = step.position;  // the tutorial not yet played: no step is skipped
  WriteSave(dir + "/data", sd);

  // First without a choice, to learn when the options come up; the run is the same up to there.
  ProgramRun run;
  Trace tr = Play(dir, 50, "", 0, run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t offer = Find(tr, "dialogue_options");
  ASSERT_LT(offer, tr.size()) << "no options came up";
  EXPECT_EQ(Find(tr, "dialogue_end"), tr.size()) << "the conversation waits for the choice";
  const double choiceAt = tr[offer]["t"].get<double>() + 0.5;

  const std::string button = "ButtonOption" + std::to_string(c.option);
  tr = Play(dir, choiceAt + 45, button, choiceAt, run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t start = Find(tr, "dialogue_start", 0, {{"script", step.script->name}});
  ASSERT_LT(start, tr.size());
  EXPECT_LT(Find(tr, "dialogue_choice", offer, {{"index", c.option - 1}}), tr.size());
  EXPECT_EQ(Find(tr, "dialogue_error"), tr.size());

  // The taps go on into the next scene; its lines are not this conversation's.
  const std::size_t over = Find(tr, "dialogue_end", start);
  std::vector<std::string> shown;
  for (std::size_t i = Find(tr, "dialogue_line", start); i < over; i = Find(tr, "dialogue_line", i + 1))
    shown.push_back(tr[i]["text"].get<std::string>());
  EXPECT_EQ(shown, LinesOnPath(*parsed.script, c.option - 1));

  std::size_t ending = Find(tr, "script_command", start, {{"name", "end"}});
  if (ending == tr.size()) ending = Find(tr, "script_command", start, {{"name", "prologue"}});
  ASSERT_LT(ending, tr.size()) << "the conversation never reached its ending";
  EXPECT_LT(Find(tr, "story", ending, {{"progression", step.position + 1}, {"scene", step.next}}), tr.size());
}

INSTANTIATE_TEST_SUITE_P(Story, DialogueScenario,
                         ::testing::Values(Case{"s_prologue", 4}, Case{"s_jungle_plane", 3}, Case{"s_workshop", 5},
                                           Case{"s_cave_dialogue", 1}, Case{"s_alien", 1}, Case{"s_plane_dialogue", 3},
                                           Case{"s_plane_epilogue", 2}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace borvak::testing
